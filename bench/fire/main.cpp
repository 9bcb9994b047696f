// Step time of a level in which every piece burns: 600 pieces (1x3x1 boxes in towers of six) settle, are
// all set on fire with staggered starts, and burn through their steps (four spread attempts with one
// sphere overlap each, blackening, three shrinks) while physics runs.
#include <cstdio>
#include <memory>
#include <vector>

#include "bench/BenchUtil.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/Scripts/PlayScene/ElementScript.h"
#include "game/Scripts/PlayScene/FireSettings.h"
#include "game/templates/FireTemplates.h"

namespace {

using namespace rubble;

constexpr float kDt = 0.02f;  // one physics step a frame
constexpr int kSettleFrames = 100;
constexpr int kBurnFrames = 1450;  // 29 s: the latest start (4 s) plus the whole burn (7 x 4 s)
constexpr int kRounds = 2;

std::vector<double> run() {
    Engine engine;
    installPhysics(engine);
    registerFireTemplates(engine);
    engine.random().seed(1);
    FireSettings::burnStep = 4;
    FireSettings::damageFactor = 0.986f;
    FireSettings::numberOfStep = 7;
    FireSettings::allowBottom = false;

    GameObject& ground = engine.createObject("ground");
    ground.transform().setPosition({0, -0.5f, 0});
    ground.addComponent<BoxCollider>(Vec3(200, 1, 200));
    auto wood = std::make_shared<Material>("a_Wood", Color{0.64f, 0.44f, 0.25f, 1});
    std::vector<ElementScript*> pieces;
    engine.beginBatch();
    for (int i = 0; i < 10; ++i)
        for (int j = 0; j < 10; ++j)
            for (int level = 0; level < 6; ++level) {
                GameObject& p = engine.createObject("a_Rectangle(Clone)");
                p.setTag("element");
                p.transform().setPosition(
                    {float(i) * 2.5f - 11.25f, 1.5f + 3.0f * float(level), float(j) * 2.5f - 11.25f});
                p.transform().setLocalScale({1, 3, 1});
                p.addComponent<MeshRenderer>(MeshKind::Box, wood);
                p.addComponent<BoxCollider>();
                p.addComponent<Rigidbody>();
                pieces.push_back(&p.addComponent<ElementScript>());
            }
    engine.endBatch();
    for (int f = 0; f < kSettleFrames; ++f) engine.frame(kDt);

    // Every piece catches at once, each with its own random start delay, as spreading would light them.
    FireSettings::spreadProbability = 0;
    for (ElementScript* piece : pieces) piece->Ignite(false);
    FireSettings::spreadProbability = 0.6f;

    std::vector<double> samples;
    for (int f = 0; f < kBurnFrames; ++f) {
        const auto t0 = bench::Clock::now();
        engine.frame(kDt);
        samples.push_back(bench::elapsedMs(t0));
    }
    int burnt = 0;
    for (ElementScript* piece : pieces) burnt += piece->finishedBurning;
    if (burnt != int(pieces.size()))
        std::fprintf(stderr, "only %d of %zu pieces burnt out\n", burnt, pieces.size());
    return samples;
}

}  // namespace

int main() {
    std::vector<double> all;
    for (int round = 0; round < kRounds; ++round) {
        const std::vector<double> s = run();
        all.insert(all.end(), s.begin(), s.end());
    }
    std::printf("pieces=600 frames=%d rounds=%d p90_ms=%.3f max_ms=%.3f\n", kBurnFrames, kRounds,
                bench::percentile(all, 0.9), bench::percentile(all, 1.0));
    std::printf("burning_step_ms=%.3f\n", bench::median(all));
    return 0;
}
