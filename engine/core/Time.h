#pragma once
// The engine's clocks. Game logic reads game time from here, never the wall clock.
#include <cstdint>

namespace rubble {

struct Time {
    // Longest frame the engine accepts; a longer real frame (a stall, a debugger) counts as this long.
    static constexpr float kMaxFrameTime = 1.0f / 3.0f;
    static constexpr float kFixedDeltaTime = 0.02f;

    float deltaTime = 0;          // scaled seconds of this frame (the fixed step inside fixed updates)
    float unscaledDeltaTime = 0;  // real seconds of this frame, capped
    double time = 0;          // game clock: scaled seconds since start (the fixed clock inside fixed updates)
    double unscaledTime = 0;  // real seconds since start
    double fixedTime = 0;     // game seconds covered by fixed steps
    float timeScale = 1;
    // The player's own slow motion, on top of timeScale: the game's pauses and resumes leave it alone.
    float playerSpeed = 1;
    float fixedDeltaTime = kFixedDeltaTime;
    uint64_t frameCount = 0;
    bool inFixedStep = false;
    int targetFrameRate = -1;  // -1: as fast as the display allows
    int sleepTimeout = -2;     // -1: never dim the screen; -2: the system's setting
};

}  // namespace rubble
