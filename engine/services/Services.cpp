/*
 * Adds and looks up the engine system that pairs the preference store with the data folder, both
 * writing to the engine's log.
 */
#include "engine/services/Services.h"

namespace rubble {

Services& Services::of(Engine& engine) {
    return engine.requireSystem<Services>("Services");
}

Services& Services::install(Engine& engine, std::optional<std::filesystem::path> prefsFile,
                            std::optional<std::filesystem::path> dataDir) {
    return engine.addSystem<Services>(engine.log(), std::move(prefsFile), std::move(dataDir));
}

}  // namespace rubble
