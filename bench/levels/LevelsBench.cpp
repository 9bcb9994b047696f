// Every built-in level played as a player plays it, headless: with no weapon, and with each weapon in turn
// (a thrown one launched 9 times at three points of the screen, the bombs set off, the earthquake and the
// pivot run), for 480 frames of 1/60 s after the level has loaded. Measures the 99th percentile of a frame's
// work (the wall time of its game logic and physics steps).
//
// The unit is measured in the same run, once per level: bare Bullet at its defaults stepping the 600-cube
// block while it settles (bench/BlockScene.h), about what a phone's core spends in one 60 Hz frame on 4x
// slower hardware. A level is within when its worst p99 is at most one unit.
//
// Last line: the worst level and weapon, its p99 in units, how many of the 24 levels are within, and the
// mean frame of all the plays in units (the whole work, which sleeping saves even where the worst frames
// stay).
// Level numbers given as arguments play those levels alone (to look into one).
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/BlockScene.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/Game.h"
#include "game/Scripts/PlayScene/Weapons/Weapon.h"
#include "game/Scripts/PlayScene/Weapons/detonateRemoteBomb.h"
#include "game/Scripts/SceneLoader.h"
#include "game/Scripts/SettingsPreferences.h"
#include "game/state/CrossSceneState.h"

using namespace rubble;
using namespace rubble::bench;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFrames = 480;
constexpr int kLevels = 24;
constexpr int kNoWeapon = -1;
constexpr int kQuake = 11, kPivot = 12;
constexpr int kLaunches = 9, kLaunchEvery = 30;  // frames between launches, from frame 30
constexpr int kDetonateFrame = 300;

// Where a weapon is launched, as shares of the screen: left, middle and right of the level.
constexpr float kPoints[3][2] = {{0.3f, 0.45f}, {0.5f, 0.5f}, {0.7f, 0.45f}};

const char* weaponName(int weapon) {
    static const char* kNames[] = {"small_ball", "medium_ball",   "big_ball", "small_bomb", "medium_bomb",
                                   "big_bomb",   "bouncing_ball", "capsule",  "rocket",     "fire_ball",
                                   "shuriken",   "earthquake",    "pivot"};
    return weapon == kNoWeapon ? "none" : kNames[weapon];
}

struct Play {
    double p99 = -1;  // ms; negative when the play scene did not open
    double sum = 0;   // ms of all its frames
};

// The frames' milliseconds on `level` with `weapon`.
Play playLevel(int level, int weapon, const std::filesystem::path& folder) {
    resetCrossSceneStatics();
    Engine engine;
    installGame(engine, folder / "prefs.json", folder / "data");
    engine.random().seed(1234);
    SceneLoader::levelToLoad = level;
    Weapon::selectedWeapon = weapon == kNoWeapon ? 0 : weapon;
    if (!startGame(engine, "PlayScene")) return {};
    SettingsPreferences::sounds = 0;
    engine.frame(kFrame);  // the level loads
    Weapon* launcher = engine.findObjectOfType<Weapon>();
    std::vector<double> ms;
    for (int f = 0; f < kFrames; ++f) {
        if (weapon == kQuake && f == kLaunchEvery)
            if (GameObject* o = engine.find("buttonDeclencher"))
                if (auto* t = o->getComponent<Toggle>()) t->setIsOn(true);
        if (weapon == kPivot && f == kLaunchEvery)
            if (GameObject* o = engine.find("rotationXSlider"))
                if (auto* s = o->getComponent<Slider>()) s->setValue(20);
        if (weapon != kNoWeapon && weapon != kQuake && weapon != kPivot && launcher && f >= kLaunchEvery &&
            f % kLaunchEvery == 0 && f / kLaunchEvery <= kLaunches) {
            const float* p = kPoints[(f / kLaunchEvery - 1) % 3];
            launcher->launchObject(
                Vec3(p[0] * float(engine.screenWidth()), p[1] * float(engine.screenHeight()), 0));
        }
        if (f == kDetonateFrame)
            if (auto* d = engine.findObjectOfType<detonateRemoteBomb>()) d->IgniteRemoteBombs();
        const auto t0 = Clock::now();
        engine.frame(kFrame);
        ms.push_back(elapsedMs(t0));
    }
    double sum = 0;
    for (double m : ms) sum += m;
    return {percentile(ms, 0.99), sum};
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> levels;
    for (int i = 1; i < argc; ++i) levels.push_back(std::atoi(argv[i]));
    if (levels.empty())
        for (int level = 1; level <= kLevels; ++level) levels.push_back(level);
    const auto folder =
        std::filesystem::temp_directory_path() / ("rubble-bench-levels-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::vector<double> units;
    double worst = 0;
    int worstLevel = 0, worstWeapon = kNoWeapon, within = 0;
    std::vector<double> levelWorst;
    double allMs = 0;
    int allFrames = 0;
    for (int level : levels) {
        units.push_back(median(runBlockBare(600, false, kBlockSettleSteps).settle));
        double levelMs = 0;
        int levelWeapon = kNoWeapon;
        std::string line = "level=" + std::to_string(level);
        for (int weapon = kNoWeapon; weapon < Weapon::kWeaponCount; ++weapon) {
            const Play play = playLevel(level, weapon, folder);
            const double p99 = play.p99;
            allMs += play.sum;
            allFrames += kFrames;
            if (p99 < 0) {
                std::fprintf(stderr, "levels: the play scene did not open on level %d\n", level);
                return 1;
            }
            char part[64];
            std::snprintf(part, sizeof part, " %s=%.2f", weaponName(weapon), p99);
            line += part;
            if (p99 > levelMs) levelMs = p99, levelWeapon = weapon;
        }
        levelWorst.push_back(levelMs);
        std::printf("%s unit_ms=%.2f (p99 ms)\n", line.c_str(), units.back());
        std::fflush(stdout);
        if (levelMs > worst) worst = levelMs, worstLevel = level, worstWeapon = levelWeapon;
    }
    std::filesystem::remove_all(folder);
    const double unit = median(units);
    for (double ms : levelWorst) within += ms <= unit;
    std::printf("unit_ms=%.3f\n", unit);
    std::printf("worst_level=%d worst_weapon=%s worst_p99_units=%.3f levels_within=%d/%d mean_units=%.3f\n",
                worstLevel, weaponName(worstWeapon), worst / unit, within, int(levels.size()),
                allMs / allFrames / unit);
    return 0;
}
