#pragma once
// Writes what the player does as a scenario script: scene touches and clicks, button presses, slider,
// toggle and text changes and joystick positions, each at its frame, so that the scenario runner plays
// the session back to the same end state (same command line and seed, frames of 1/60 s).
#include <map>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/math/Math.h"

namespace rubble {

class Recorder : public EngineSystem {
  public:
    // `arguments`: the game options the replay needs ("--scene PlayScene --level 3 --seed 1").
    Recorder(Engine& engine, std::string arguments);

    void beginFrame() override;
    void processInput() override;  // after the UI system's, so it sees what the player's input did

    // The script so far, ending with the frames played since the last action.
    std::string script() const;

  private:
    struct WidgetState {
        GameObject* object = nullptr;  // alive in the frame the snapshot is compared in
        uint64_t clicks = 0;
        float value = 0;
        bool isOn = false;
        std::string text;
        bool editing = false;
        Vec2 axes{0, 0};
    };
    std::map<uint64_t, WidgetState> snapshot() const;
    void emit(uint64_t frame, const std::string& command, int framesTaken = 1);

    Engine& engine_;
    std::string arguments_;
    std::map<uint64_t, WidgetState> before_;
    std::vector<std::string> lines_;
    uint64_t startFrame_;
    uint64_t replayed_ = 0;  // frames the replay has run after the lines so far
};

}  // namespace rubble
