#pragma once
// Where the game server is: a fixed base address (an HTTPS address without path) that the online components
// take as their setting. `--server URL` replaces it for development and tests.
#include <optional>
#include <string>

namespace rubble {

struct OnlineServer {
    // A rubble-server on this machine's default port (see README: running the server).
    static constexpr const char* kDefaultBaseAddress = "https://localhost:8443";
    // Set from --server; none in a normal run.
    static std::optional<std::string> baseAddressOverride;

    static std::string baseAddress() { return baseAddressOverride.value_or(kDefaultBaseAddress); }
};

}  // namespace rubble
