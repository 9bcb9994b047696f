#pragma once
// Opening the stress scene (StressLevel.h) and launching its throws the way the benchmarks that play it do,
// so that each starts from the same settled level and meets the same bombs and balls.
#include <filesystem>
#include <functional>

#include "bench/StressLevel.h"
#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "engine/services/Services.h"
#include "game/Game.h"
#include "game/Scripts/PlayScene/LevelLoader.h"
#include "game/Scripts/PlayScene/Weapons/detonateRemoteBomb.h"
#include "game/Scripts/SettingsPreferences.h"
#include "game/templates/WeaponTemplates.h"

namespace rubble::bench {

// Sets the game up in `engine` (`installGame`) with its preferences and data in `folder`, seeds its random
// numbers with 1234, opens the play scene on the stress level with sounds off, and plays 30 frames of
// `frameSeconds` for the level to settle. False when the play scene does not open.
inline bool openStressScene(Engine& engine, const std::filesystem::path& folder, float frameSeconds) {
    installGame(engine, folder / "prefs.json", folder / "data");
    engine.random().seed(1234);
    Services::of(engine).data().writeText("stress", stressBlockLevel());
    LevelLoader::playSaved = true;
    LevelLoader::levelFileName = "stress";
    if (!startGame(engine, "PlayScene")) return false;
    SettingsPreferences::sounds = 0;
    for (int i = 0; i < 30; ++i) engine.frame(frameSeconds);
    return true;
}

// The stress scene's throws, frame by frame: a remote bomb (small, medium and big in turn) and a bouncing
// ball thrown at the level every kStressTapEvery frames each, as fast as two thumbs tap, until kStressBombs
// and kStressBouncingBalls are out; every bomb goes off at `detonateFrame`. Positions come from the engine's
// random numbers, so a seeded run throws the same everywhere.
class StressLaunches {
  public:
    StressLaunches(Engine& engine, int detonateFrame)
        : engine_(engine),
          detonateFrame_(detonateFrame),
          ballTemplate_(engine.resources().loadTemplate(weapon_templates::kBouncingBall)) {}

    // Throws what frame `f` brings; `launched` is given each object thrown.
    void frame(int f, const std::function<void(GameObject&)>& launched = nullptr) {
        static constexpr const char* kBombKinds[] = {weapon_templates::kSmallRemoteBomb,
                                                     weapon_templates::kMediumRemoteBomb,
                                                     weapon_templates::kBigRemoteBomb};
        Random& rnd = engine_.random();
        if (f % kStressTapEvery == 0 && bombs_ < kStressBombs) {
            GameObject* t = engine_.resources().loadTemplate(kBombKinds[bombs_++ % 3]);
            GameObject& bomb = engine_.instantiate(
                *t, {rnd.range(-6.0f, 6.0f), rnd.range(7.0f, 9.0f), rnd.range(-5.0f, 5.0f)}, identityQuat());
            if (launched) launched(bomb);
        }
        if (f % kStressTapEvery == 2 && balls_ < kStressBouncingBalls) {
            ++balls_;
            Vec3 from{rnd.range(-15.0f, 15.0f), rnd.range(2.0f, 6.0f), -20};
            GameObject& ball = engine_.instantiate(*ballTemplate_, from, identityQuat());
            if (auto* body = ball.getComponent<Rigidbody>())
                body->setVelocity(glm::normalize(Vec3(0, 3, 0) - from) * 25.0f);
            if (launched) launched(ball);
        }
        if (f == detonateFrame_)
            if (auto* d = engine_.findObjectOfType<detonateRemoteBomb>()) d->IgniteRemoteBombs();
    }

  private:
    Engine& engine_;
    int detonateFrame_;
    GameObject* ballTemplate_;
    int bombs_ = 0, balls_ = 0;
};

}  // namespace rubble::bench
