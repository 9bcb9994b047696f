#pragma once
// A whole game whose online screens talk to a scripted TLS server on loopback. Frames pass with a little real
// time between them, so that replies can arrive while the game clock runs.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/services/HttpService.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Online/OnlineServer.h"
#include "tests/game/GameFixture.h"
#include "tests/support/ScriptedTlsServer.h"

namespace rubble::testing {

class OnlineFixture : public GameFixture {
  public:
    OnlineFixture() {
        HttpSettings settings;
        settings.caFile = testing_support::TestCerts::main().ca().string();
        HttpService::install(engine, settings);
        pointAt(server.url());
    }
    ~OnlineFixture() override { OnlineServer::baseAddressOverride.reset(); }

    void pointAt(const std::string& url) { OnlineServer::baseAddressOverride = url; }

    void open(const std::string& scene) {
        engine.scenes().loadScene(scene);
        engine.applyPendingSceneSwitch();
        frames(1);
    }
    // Frames (each with 1 ms of real time after it) until the object is active; false after `limit` seconds.
    bool frameUntilActive(const std::string& name, double limit = 5) {
        for (int i = 0; i < int(limit / kFrame); ++i) {
            if (active(name)) return true;
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return active(name);
    }
    bool active(const std::string& name) const { return engine.find(name) != nullptr; }
    GameObject& object(const std::string& name) const {
        for (GameObject* o : engine.allObjects())
            if (o->name() == name) return *o;
        throw std::runtime_error("no object named " + name);
    }
    std::string text(const std::string& name) const { return object(name).getComponent<Text>()->text; }
    bool logged(const std::string& line) {
        for (const auto& l : engine.log().lines())
            if (l.text == line) return true;
        return false;
    }

    testing_support::ScriptedTlsServer server;
};

// A loopback address where nothing listens: a port that was free a moment ago.
inline std::string nothingListening() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof a;
    ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &size);
    ::close(s);
    return "https://127.0.0.1:" + std::to_string(ntohs(a.sin_port));
}

}  // namespace rubble::testing
