#pragma once
// Names of the scenes that the start-up sequence opens, below the scene list and the game's entry point
// alike.

namespace rubble {

// Name of the scene the game opens first; it loads the preferences and then opens the next scene.
inline constexpr const char* kFirstScene = "Startup";

// The scene opened after the first one when the command line names none.
inline constexpr const char* kDefaultScene = "MainMenu";

}  // namespace rubble
