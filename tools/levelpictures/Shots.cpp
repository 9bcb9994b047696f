#include "tools/levelpictures/Shots.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/input/Input.h"
#include "game/Scripts/PlayScene/Camera/CameraMove.h"
#include "game/Scripts/PlayScene/Weapons/Weapon.h"
#include "game/scenes/Scenes.h"
#include "game/templates/BuiltInLevels.h"
#include "tools/levelpictures/PictureStudio.h"

namespace rubble::levelpictures {

namespace {

constexpr int kLevelWidth = 352, kLevelHeight = 220;  // the level buttons' size
constexpr int kDecoWidth = 640, kDecoHeight = 360;    // the main menu's preview, a little enlarged
constexpr int kSettle = 90;                           // frames for a level to come to rest
constexpr int kFlight = 30;  // frames for a thrown object to reach the level from the opening view

// Turns the play camera around the level: `yaw` degrees more than it starts with, looking down `pitch`.
// The play scene frames the level itself (its field of view fits the level), at the same distance.
void aim(Engine& engine, float yaw, float pitch) {
    if (CameraMove* move = engine.findObjectOfType<CameraMove>()) {
        move->_rotationY += yaw;
        move->_rotationX = pitch;
    }
}

// A finger taps at a fraction of the screen, as a player launching the selected weapon.
void tap(PictureStudio& studio, Engine& engine, float fx, float fy) {
    Input& input = Input::of(engine);
    const float x = fx * float(engine.screenWidth()), y = fy * float(engine.screenHeight());
    input.fingerDown(0, x, y);
    studio.run(1);
    input.fingerUp(0, x, y);
    studio.run(1);
}

// One decoration picture: which level, from where, what is thrown at it and how long it has flown.
struct DecoShot {
    int levelIndex;  // into the built-in levels, wrapping
    float yaw, pitch;
    int weapon;  // Weapon::selectedWeapon
    int throws;
    int after;  // frames between the last throw and the picture
};

constexpr std::array<DecoShot, 20> kDecoShots{{
    {0, 0, 20, 2, 3, 25},   {1, 30, 25, 1, 5, 30},   {2, -35, 18, 2, 2, 20}, {3, 60, 30, 1, 4, 40},
    {4, -20, 22, 2, 3, 24}, {5, 15, 28, 2, 4, 35},   {6, -50, 20, 7, 3, 30}, {7, 40, 24, 1, 5, 28},
    {8, 0, 35, 1, 6, 40},   {9, -25, 20, 2, 3, 18},  {10, 70, 26, 2, 4, 30}, {11, -60, 22, 1, 5, 26},
    {2, 120, 25, 2, 3, 45}, {4, 200, 30, 1, 5, 30},  {6, 160, 18, 2, 4, 22}, {0, -90, 28, 7, 4, 40},
    {3, 90, 20, 2, 3, 60},  {5, -130, 24, 1, 4, 50}, {7, 10, 32, 2, 4, 32},  {1, -160, 22, 2, 3, 28},
}};

}  // namespace

bool shootLevelPictures(PictureStudio& studio, const std::filesystem::path& sprites, std::string& error) {
    for (int level : builtInLevelNumbers()) {
        Engine& engine = studio.startLevel(level, kLevelWidth, kLevelHeight);
        aim(engine, 20, 22);
        studio.run(kSettle);
        if (!studio.shoot(sprites / (levelPicture(level) + ".jpg"), error)) return false;
        std::printf("levelpictures: %s\n", levelPicture(level).c_str());
    }
    return true;
}

bool shootDecoPictures(PictureStudio& studio, const std::filesystem::path& sprites, std::string& error) {
    const std::vector<int32_t> levels = builtInLevelNumbers();
    if (levels.empty()) return error = "no built-in levels", false;
    for (std::size_t k = 0; k < kDecoShots.size(); ++k) {
        const DecoShot& shot = kDecoShots[k];
        Engine& engine =
            studio.startLevel(levels[std::size_t(shot.levelIndex) % levels.size()], kDecoWidth, kDecoHeight);
        aim(engine, shot.yaw, shot.pitch);
        studio.run(kSettle);
        Weapon::selectedWeapon = shot.weapon;
        // Thrown from closer in, so that they reach the level; the picture is taken from the opening view.
        CameraMove* move = engine.findObjectOfType<CameraMove>();
        const float distance = move ? move->_distanceFromTarget : 0;
        if (move) move->_distanceFromTarget = distance * 0.4f;
        studio.run(20);
        for (int t = 0; t < shot.throws; ++t) {
            // Spread over the middle of the level, a little apart each time.
            tap(studio, engine, 0.35f + 0.3f * float(t) / float(std::max(1, shot.throws - 1)),
                0.45f + 0.08f * float(t % 2));
            studio.run(6);
        }
        if (move) move->_distanceFromTarget = distance;
        studio.run(kFlight + shot.after);
        const std::string name = decoPicture(int(k) + 1);
        if (!studio.shoot(sprites / (name + ".jpg"), error)) return false;
        std::printf("levelpictures: %s\n", name.c_str());
    }
    return true;
}

}  // namespace rubble::levelpictures
