#pragma once
// The game's side of the page's hidden text input (keyboard.js), which makes a phone open its on-screen
// keyboard: exported functions say whether a text field lies under a point and whether one is being edited,
// and hand the text and keys typed into the page's input to the engine's `Input`.
namespace rubble {

class Engine;

class PhoneKeyboard {
  public:
    // The engine whose text fields the page's input feeds.
    static void attach(Engine& engine);
};

}  // namespace rubble
