/*
 * Times the built-in level under the earthquake in an engine of its own: level and weapon are
 * chosen through statics before the scene starts, the quake is switched on through its toggle, and
 * the timed frames are averaged.
 */
#include "bench/web/QuakeWorkload.h"

#include "bench/BenchUtil.h"
#include "engine/core/Engine.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/Game.h"
#include "game/Scripts/PlayScene/LevelLoader.h"
#include "game/Scripts/PlayScene/Weapons/SeismicVibration.h"
#include "game/Scripts/PlayScene/Weapons/Weapon.h"
#include "game/Scripts/SceneLoader.h"
#include "game/Scripts/SettingsPreferences.h"

namespace rubble::bench {

double quakeFrameMs(const std::filesystem::path& folder, int frames) {
    constexpr float kFrame = 1.0f / 60.0f;
    constexpr int kEarthquake = 11;
    Engine engine;
    installGame(engine, folder / "prefs.json", folder / "data");
    engine.random().seed(1234);
    // The built-in level, whatever an earlier workload chose (the stress scene plays a level file).
    LevelLoader::playSaved = false;
    LevelLoader::levelFileName.reset();
    LevelLoader::levelText.reset();
    SceneLoader::levelToLoad = 8;
    Weapon::selectedWeapon = kEarthquake;
    if (!startGame(engine, "PlayScene")) return -1;
    SettingsPreferences::sounds = 0;
    // Half a second of game time (30 frames of 1/60 s) runs untimed, so loading and the first
    // frames stay out of the mean.
    for (int i = 0; i < 30; ++i) engine.frame(kFrame);
    auto* quake = engine.findObjectOfType<SeismicVibration>();
    if (!quake || !quake->buttonDeclencher || engine.findGameObjectsWithTag("element").empty()) return -1;
    quake->buttonDeclencher->setIsOn(true);
    const auto t0 = Clock::now();
    for (int i = 0; i < frames; ++i) engine.frame(kFrame);
    // One clock reading spans the whole loop, so 480 ms over 240 frames gives 2 ms; `frames` must
    // be above zero.
    return elapsedMs(t0) / frames;
}

}  // namespace rubble::bench
