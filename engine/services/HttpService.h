#pragma once
// The engine's HTTP client as a system: it polls the client at the start of every frame, so routines that
// wait on a request see it done in the frame its reply arrived.
#include <memory>

#include "engine/core/Engine.h"
#include "engine/services/HttpClient.h"

namespace rubble {

class HttpService : public EngineSystem {
  public:
    explicit HttpService(std::unique_ptr<HttpClient> client) : client_(std::move(client)) {}

    // The engine's service, which the program installs with its settings (or a client) when it sets itself
    // up.
    static HttpService& of(Engine& engine);
    static HttpService& install(Engine& engine, const HttpSettings& settings);
    static HttpService& install(Engine& engine, std::unique_ptr<HttpClient> client);

    HttpClient& client() { return *client_; }
    void beginFrame() override { client_->poll(); }

  private:
    std::unique_ptr<HttpClient> client_;
};

}  // namespace rubble
