#pragma once
// Hands the window's input to the engine's Input, with SDL's 64-bit finger ids turned into small ones
// (the lowest free number, as phones number their fingers).
#include <map>

#include "app/window/InputTranslator.h"

namespace rubble {

class Input;

class EngineInputSink : public InputSink {
  public:
    explicit EngineInputSink(Input& input) : input_(input) {}

    void fingerDown(int64_t id, Vec2 pixel) override;
    void fingerMove(int64_t id, Vec2 pixel) override;
    void fingerUp(int64_t id, Vec2 pixel) override;
    void mouseMove(Vec2 pixel) override;
    void mouseButton(int button, bool down, Vec2 pixel) override;
    void mouseWheel(Vec2 turns) override;
    void typeText(const std::string& utf8) override;
    void pressKey(const std::string& keyName) override;

  private:
    Input& input_;
    std::map<int64_t, int> fingerIds_;
};

}  // namespace rubble
