/*
 * Keeps in fingerIds_ the small number given to each held finger: fingerDown adds it, fingerMove
 * looks it up and fingerUp removes it. Mouse, wheel and text pass through without stored state.
 */
#include "app/window/EngineInputSink.h"

#include "engine/input/Input.h"

namespace rubble {

void EngineInputSink::fingerDown(int64_t id, Vec2 pixel) {
    auto inUse = [&](int n) {
        for (const auto& entry : fingerIds_)
            if (entry.second == n) return true;
        return false;
    };
    // With 0 and 1 held, lifting 0 lets the next finger take 0 while the other stays 1.
    int small = 0;
    while (inUse(small)) ++small;
    fingerIds_[id] = small;
    input_.fingerDown(small, pixel.x, pixel.y);
}

void EngineInputSink::fingerMove(int64_t id, Vec2 pixel) {
    auto it = fingerIds_.find(id);
    if (it != fingerIds_.end()) input_.fingerMove(it->second, pixel.x, pixel.y);
}

void EngineInputSink::fingerUp(int64_t id, Vec2 pixel) {
    auto it = fingerIds_.find(id);
    // A lift with no recorded press is dropped, since there is no number to report.
    if (it == fingerIds_.end()) return;
    input_.fingerUp(it->second, pixel.x, pixel.y);
    fingerIds_.erase(it);
}

void EngineInputSink::mouseMove(Vec2 pixel) {
    input_.mouseMove(pixel.x, pixel.y);
}

void EngineInputSink::mouseButton(int button, bool down, Vec2 pixel) {
    if (button != 0) return;  // the game knows one button
    // Moves the pointer first, so that the button changes at the event's own position.
    input_.mouseMove(pixel.x, pixel.y);
    input_.mouseButton(down);
}

void EngineInputSink::mouseWheel(Vec2 turns) {
    input_.mouseWheel(turns.x, turns.y);
}

void EngineInputSink::typeText(const std::string& utf8) {
    input_.typeText(utf8);
}

void EngineInputSink::pressKey(const std::string& keyName) {
    if (keyName == "Backspace")
        input_.pressKey(Key::Backspace);
    else if (keyName == "Return" || keyName == "Keypad Enter")
        input_.pressKey(Key::Enter);
}

}  // namespace rubble
