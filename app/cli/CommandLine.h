#pragma once
// The game's command line: what to open, where data lives, and how to run (window or headless).
#include <optional>
#include <string>
#include <vector>

namespace rubble {

struct CommandLine {
    std::optional<std::string> scene;
    std::optional<int> level;
    std::optional<std::string> dataDir;
    std::optional<std::string> prefsFile;
    std::optional<std::string> picturesDir;  // where photos go (a "rubble" folder is made inside)
    std::optional<unsigned> seed;
    std::optional<int> physicsThreads;  // instead of one a core (physics_threads::defaultCount)
    int width = 1280;
    int height = 720;
    std::optional<float> uiScale;  // screen pixels per dp, instead of what the display reports
    bool headless = false;
    std::optional<std::string> script;
    std::optional<std::string> screenshot;
    std::optional<std::string> record;
    std::optional<long> frames;
    std::optional<std::string> server;    // the game server's base address instead of the built-in one
    std::optional<std::string> serverCa;  // PEM file of the authorities the HTTP client trusts
    std::optional<std::string> ads;       // "fill", "none" or "fail"
    bool help = false;
    bool version = false;
};

struct ParseResult {
    CommandLine options;
    std::string error;  // empty when the line was understood
};

ParseResult parseCommandLine(const std::vector<std::string>& args);
const char* usageText();

}  // namespace rubble
