#pragma once
// The game's sound clips in the resource store, as "Sounds/<name>".

namespace rubble {

class Engine;

// Clip names, in the order of the sound player's sources.
inline constexpr const char* kSoundClipNames[] = {"menu_click",   "small_bomb",     "energy", "tnt_bip",
                                                  "on_fire",      "flint",          "seisme", "menu_music",
                                                  "fire_crackle", "bulldozer_motor"};

// Loads every clip from the resources folder; a clip that cannot be read is logged and left out.
void registerSoundClips(Engine& engine);

}  // namespace rubble
