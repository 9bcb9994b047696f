#pragma once
// Plays a scenario script against a running engine, as a player would, and writes state dumps.
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "app/scenario/ScenarioCommands.h"
#include "app/scenario/ScenarioScript.h"
#include "game/state/StateDump.h"

namespace rubble {

class Engine;

class ScenarioRunner {
  public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;
    static constexpr int kScriptFinger = 0;
    explicit ScenarioRunner(Engine& engine) : engine_(engine) {}

    // Writes a PNG of the current frame; absent when headless.
    std::function<bool(const std::string& path, std::string& error)> screenshot;
    // Makes the window's drawable `w`x`h` pixels (a rotation); absent when headless, where the engine's
    // screen is set directly.
    std::function<void(int w, int h)> resize;
    // Called after every frame the script plays (the window draws it).
    std::function<void()> afterFrame;

    // Runs the whole script; on the first bad line returns 2 with `error` naming the line. 0 otherwise.
    int run(const std::string& scriptText, std::string& error);
    // Reads and runs a script file, reporting a failure on standard error; the exit status (2 also when the
    // file cannot be read).
    int runFile(const std::string& path);
    // One command; false with `error` set when it cannot be carried out.
    bool execute(const ScenarioCommand& command, std::string& error);

    // Every command a script can give, one row per `ScenarioVerb` in its order.
    static std::span<const ScenarioCommandKind> commands();

  private:
    using Args = std::vector<std::string>;
    // The commands' handlers: the arguments are counted already; false with `error` set on a bad one.
    bool scene(const Args& a, std::string& error);
    bool set(const Args& a, std::string& error);
    bool frames(const Args& a, std::string& error);
    bool seconds(const Args& a, std::string& error);
    bool until(const Args& a, std::string& error);
    bool click(const Args& a, std::string& error);
    bool slider(const Args& a, std::string& error);
    bool toggle(const Args& a, std::string& error);
    bool type(const Args& a, std::string& error);
    bool joystick(const Args& a, std::string& error);
    bool touch(const Args& a, std::string& error);
    bool mouse(const Args& a, std::string& error);
    bool wheel(const Args& a, std::string& error);
    bool dump(const Args& a, std::string& error);
    bool takeScreenshot(const Args& a, std::string& error);
    bool screen(const Args& a, std::string& error);
    bool audit(const Args& a, std::string& error);

    void step(long frames);
    void act(std::function<void()> action);
    Engine& engine_;
    StateDump dump_;
    int auditProblems_ = 0;  // broken layout rules over the run's audits: the run fails with them
};

}  // namespace rubble
