/*
 * Registers the HTTP client with the engine as a system and looks it up again; install() has to
 * come before of(), which requires the system.
 */
#include "engine/services/HttpService.h"

namespace rubble {

HttpService& HttpService::of(Engine& engine) {
    return engine.requireSystem<HttpService>("HttpService");
}

HttpService& HttpService::install(Engine& engine, const HttpSettings& settings) {
    return install(engine, makeHttpClient(settings));
}

HttpService& HttpService::install(Engine& engine, std::unique_ptr<HttpClient> client) {
    return engine.addSystem<HttpService>(std::move(client));
}

}  // namespace rubble
