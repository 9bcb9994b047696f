#include "bench/web/StressWorkload.h"

#include <cstdio>
#include <string>

#include "bench/BenchUtil.h"
#include "bench/StressLevel.h"
#include "engine/EngineSetup.h"
#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "engine/services/HttpService.h"
#include "engine/services/Services.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/Game.h"
#include "game/Scripts/PlayScene/ElementScript.h"
#include "game/Scripts/PlayScene/LevelLoader.h"
#include "game/Scripts/PlayScene/Weapons/SeismicVibration.h"
#include "game/Scripts/PlayScene/Weapons/detonateRemoteBomb.h"
#include "game/Scripts/SettingsPreferences.h"
#include "game/ads/HouseAdverts.h"
#include "game/templates/WeaponTemplates.h"

namespace rubble::bench {

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kBombs = kStressBombs, kBouncingBalls = kStressBouncingBalls, kFires = kStressFires;
constexpr int kTapEvery = kStressTapEvery;
constexpr int kDetonateFrame = 360;

}  // namespace

StressWorkload::StressWorkload() = default;
StressWorkload::~StressWorkload() = default;

bool StressWorkload::start(const std::filesystem::path& folder) {
    engine_ = std::make_unique<Engine>();
    Engine& engine = *engine_;
    installStandardSystems(engine);
    Services::install(engine, folder / "prefs.json", folder / "data");
    HttpService::install(engine, HttpSettings{});
    installHouseAdverts(engine, HouseAdverts::Mode::Fill);
    registerGame(engine);
    engine.random().seed(1234);
    Services::of(engine).data().writeText("stress", stressBlockLevel());
    LevelLoader::playSaved = true;
    LevelLoader::levelFileName = "stress";
    if (!startGame(engine, "PlayScene")) return false;
    SettingsPreferences::sounds = 0;
    for (int i = 0; i < 30; ++i) engine.frame(kFrame);  // the level settles

    if (auto* quake = engine.findObjectOfType<SeismicVibration>(); quake && quake->buttonDeclencher) {
        if (quake->IntensitySlider) quake->IntensitySlider->setValue(1);
        quake->buttonDeclencher->setIsOn(true);
    }
    auto pieces = engine.findGameObjectsWithTag("element");
    if (pieces.size() != 600) {
        std::fprintf(stderr, "stress workload: the level has %zu pieces, not 600\n", pieces.size());
        return false;
    }
    for (int i = 0; i < kFires; ++i)
        if (auto* e = pieces[std::size_t(engine.random().range(0, int(pieces.size())))]
                          ->getComponent<ElementScript>())
            e->Ignite(true);
    return true;
}

double StressWorkload::frame(int index) {
    Engine& engine = *engine_;
    Random& rnd = engine.random();
    if (index % kTapEvery == 0 && bombs_ < kBombs) {
        const char* kinds[] = {weapon_templates::kSmallRemoteBomb, weapon_templates::kMediumRemoteBomb,
                               weapon_templates::kBigRemoteBomb};
        GameObject* t = engine.resources().loadTemplate(kinds[bombs_++ % 3]);
        engine.instantiate(*t, {rnd.range(-6.0f, 6.0f), rnd.range(7.0f, 9.0f), rnd.range(-5.0f, 5.0f)},
                           identityQuat());
    }
    if (index % kTapEvery == 2 && balls_ < kBouncingBalls) {
        ++balls_;
        Vec3 from{rnd.range(-15.0f, 15.0f), rnd.range(2.0f, 6.0f), -20};
        GameObject& b = engine.instantiate(*engine.resources().loadTemplate(weapon_templates::kBouncingBall),
                                           from, identityQuat());
        if (auto* body = b.getComponent<Rigidbody>())
            body->setVelocity(glm::normalize(Vec3(0, 3, 0) - from) * 25.0f);
    }
    if (index == kDetonateFrame)
        if (auto* d = engine.findObjectOfType<detonateRemoteBomb>()) d->IgniteRemoteBombs();
    auto t0 = Clock::now();
    engine.frame(kFrame);
    return elapsedMs(t0);
}

}  // namespace rubble::bench
