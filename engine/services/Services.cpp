#include "engine/services/Services.h"

namespace rubble {

Services& Services::of(Engine& engine) {
    if (auto* s = engine.system<Services>()) return *s;
    return install(engine, std::nullopt, std::nullopt);
}

Services& Services::install(Engine& engine, std::optional<std::filesystem::path> prefsFile,
                            std::optional<std::filesystem::path> dataDir) {
    return engine.addSystem<Services>(engine.log(), std::move(prefsFile), std::move(dataDir));
}

}  // namespace rubble
