#include "engine/services/HttpService.h"

namespace rubble {

HttpService& HttpService::of(Engine& engine) {
    if (auto* s = engine.system<HttpService>()) return *s;
    return install(engine, HttpSettings{});
}

HttpService& HttpService::install(Engine& engine, const HttpSettings& settings) {
    return install(engine, makeHttpClient(settings));
}

HttpService& HttpService::install(Engine& engine, std::unique_ptr<HttpClient> client) {
    return engine.addSystem<HttpService>(std::move(client));
}

}  // namespace rubble
