// What recording the instant replay costs a frame: the stress scene (a 600-piece level on a shaking
// ground, 75 remote bombs laid and set off, 75 bouncing balls, fire spreading) played headless with one
// physics step a frame, the recorder switched on for one frame and off for the next, so that frames with
// and without recording are timed in the same run on the machine in the same state, once the ring is full.
// Then fifteen more seconds are recorded at every step and the ring's memory read.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchUtil.h"
#include "Game.h"
#include "Scripts/PlayScene/ElementScript.h"
#include "Scripts/PlayScene/LevelLoader.h"
#include "Scripts/PlayScene/Replay/ReplayRecorder.h"
#include "Scripts/PlayScene/Weapons/SeismicVibration.h"
#include "Scripts/PlayScene/Weapons/detonateRemoteBomb.h"
#include "Scripts/SettingsPreferences.h"
#include "StressLevel.h"
#include "ads/HouseAdverts.h"
#include "engine/EngineSetup.h"
#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "engine/services/HttpService.h"
#include "engine/services/Services.h"
#include "templates/WeaponTemplates.h"

using namespace rubble;
using namespace rubble::bench;

namespace {

constexpr float kFrame = 0.02f;  // one physics step a frame: each recording frame records once
constexpr int kFrames = 1000;    // 20 s of game time
constexpr int kBombs = kStressBombs, kBouncingBalls = kStressBouncingBalls, kFires = kStressFires;
constexpr int kTapEvery = kStressTapEvery;
constexpr int kDetonateFrame = 300;  // six seconds in

}  // namespace

int main() {
    auto folder = std::filesystem::temp_directory_path() / ("rubble-replay-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::vector<double> recording, plain;
    double bufferMb = 0, fillMs = 0;
    std::size_t poses = 0;
    {
        Engine engine;
        installStandardSystems(engine);
        Services::install(engine, folder / "prefs.json", folder / "data");
        HttpService::install(engine, HttpSettings{});
        installHouseAdverts(engine, HouseAdverts::Mode::Fill);
        registerGame(engine);
        engine.random().seed(1234);
        Services::of(engine).data().writeText("stress", stressBlockLevel());
        LevelLoader::playSaved = true;
        LevelLoader::levelFileName = "stress";
        if (!startGame(engine, "PlayScene")) return 1;
        SettingsPreferences::sounds = 0;
        for (int i = 0; i < 30; ++i) engine.frame(kFrame);
        auto* recorder = engine.findObjectOfType<ReplayRecorder>();
        if (!recorder) {
            std::fprintf(stderr, "the play scene has no replay recorder\n");
            return 1;
        }
        // Fifteen seconds of the level standing fill the ring, as any game past its first fifteen seconds
        // has it: from then on a step overwrites the oldest frame and allocates nothing. Filling costs more
        // (fresh memory each step); that is timed apart.
        std::vector<double> filling;
        for (int f = 0; f < ReplayBuffer::kFrames; ++f) {
            auto t0 = Clock::now();
            recorder->recordNow();
            filling.push_back(elapsedMs(t0));
            engine.frame(kFrame);
        }
        fillMs = median(filling);
        if (auto* quake = engine.findObjectOfType<SeismicVibration>(); quake && quake->buttonDeclencher) {
            if (quake->IntensitySlider) quake->IntensitySlider->setValue(1);
            quake->buttonDeclencher->setIsOn(true);
        }
        Random& rnd = engine.random();
        auto pieces = engine.findGameObjectsWithTag("element");
        for (int i = 0; i < kFires; ++i)
            if (auto* e = pieces[std::size_t(rnd.range(0, int(pieces.size())))]->getComponent<ElementScript>())
                e->Ignite(true);
        const char* bombKinds[] = {weapon_templates::kSmallRemoteBomb, weapon_templates::kMediumRemoteBomb,
                                   weapon_templates::kBigRemoteBomb};
        GameObject* ballTemplate = engine.resources().loadTemplate(weapon_templates::kBouncingBall);
        int bombs = 0, balls = 0;
        auto launch = [&](int f) {
            if (f % kTapEvery == 0 && bombs < kBombs) {
                GameObject* t = engine.resources().loadTemplate(bombKinds[bombs++ % 3]);
                engine.instantiate(*t, {rnd.range(-6.0f, 6.0f), rnd.range(7.0f, 9.0f), rnd.range(-5.0f, 5.0f)},
                                   identityQuat());
            }
            if (f % kTapEvery == 2 && balls < kBouncingBalls) {
                ++balls;
                Vec3 from{rnd.range(-15.0f, 15.0f), rnd.range(2.0f, 6.0f), -20};
                GameObject& b = engine.instantiate(*ballTemplate, from, identityQuat());
                if (auto* body = b.getComponent<Rigidbody>())
                    body->setVelocity(glm::normalize(Vec3(0, 3, 0) - from) * 25.0f);
            }
            if (f == kDetonateFrame)
                if (auto* d = engine.findObjectOfType<detonateRemoteBomb>()) d->IgniteRemoteBombs();
        };
        for (int f = 0; f < kFrames; ++f) {
            launch(f);
            const bool record = f % 2 == 0;
            recorder->setEnabled(record);
            auto t0 = Clock::now();
            engine.frame(kFrame);
            (record ? recording : plain).push_back(elapsedMs(t0));
        }
        // The ring after fifteen seconds of the heaviest part recorded at every step.
        recorder->setEnabled(true);
        for (int f = 0; f < ReplayBuffer::kFrames; ++f) engine.frame(kFrame);
        bufferMb = double(recorder->bytes()) / (1024.0 * 1024.0);

        const auto& buffer = recorder->buffer();
        poses = buffer.empty() ? 0 : buffer.at(buffer.size() - 1).poses.size();
    }
    std::filesystem::remove_all(folder);
    const double recordMs = median(recording), baseMs = median(plain);
    std::printf("frames: %zu recorded, %zu not; %zu bodies in the last recorded step; bound %.1f MB; "
                "recording a step while the ring fills: %.3f ms\n",
                recording.size(), plain.size(), poses, double(ReplayBuffer::boundBytes()) / (1024.0 * 1024.0),
                fillMs);
    std::printf("record_ms=%.3f base_ms=%.3f ratio=%.3f buffer_mb=%.1f\n", recordMs, baseMs, recordMs / baseMs,
                bufferMb);
    return 0;
}
