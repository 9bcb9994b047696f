/*
 * Loads each name in kSoundClipNames from "sounds/<name>.wav" and stores it as "Sounds/<name>"; a
 * null clip is skipped, so nothing is added under its key.
 */
#include "game/templates/SoundClips.h"

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/ResourcePaths.h"

namespace rubble {

void registerSoundClips(Engine& engine) {
    for (const char* name : kSoundClipNames) {
        auto clip = loadWav(resourceFile(std::string("sounds/") + name + ".wav"), engine.log());
        if (clip) engine.resources().add<AudioClip>(std::string("Sounds/") + name, clip);
    }
}

}  // namespace rubble
