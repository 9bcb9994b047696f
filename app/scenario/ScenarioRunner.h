#pragma once
// Plays a scenario script against a running engine, as a player would, and writes state dumps.
#include <functional>
#include <string>

#include "app/scenario/ScenarioScript.h"
#include "state/StateDump.h"

namespace rubble {

class Engine;

class ScenarioRunner {
  public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;
    static constexpr int kScriptFinger = 0;
    explicit ScenarioRunner(Engine& engine) : engine_(engine) {}

    // Writes a PNG of the current frame; absent when headless.
    std::function<bool(const std::string& path, std::string& error)> screenshot;
    // Called after every frame the script plays (the window draws it).
    std::function<void()> afterFrame;

    // Runs the whole script; on the first bad line returns 2 with `error` naming the line. 0 otherwise.
    int run(const std::string& scriptText, std::string& error);
    // Reads and runs a script file, reporting a failure on standard error; the exit status (2 also when the
    // file cannot be read).
    int runFile(const std::string& path);
    // One command; false with `error` set when it cannot be carried out.
    bool execute(const ScenarioCommand& command, std::string& error);

  private:
    void step(long frames);
    void act(std::function<void()> action);
    Engine& engine_;
    StateDump dump_;
};

}  // namespace rubble
