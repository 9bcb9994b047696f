// From the level menu's click on the largest built-in level (589 pieces) to the first frame of the play
// scene, headless, against the level load alone: the same level template cloned into a scene holding only the
// play scene's still boxes (its ground), and the frame after it (the pieces start, their bodies are made, one
// fixed step), round after round in turn. A switch spans frames (the loading panel, the background load a few
// steps a frame, the play scene's first frame): its time is the work of those frames, without the waiting
// between them that a window's pacing and the loading panel's wait add. RUBBLE_SWITCH_TRACE=1 prints each
// frame's time.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/BenchUtil.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Button.h"
#include "game/Game.h"
#include "game/Scripts/SettingsPreferences.h"

using namespace rubble;
using namespace rubble::bench;

namespace {

constexpr int kRounds = 12;
constexpr int kLevel = 8;                        // the largest built-in level
constexpr float kFrame = Time::kFixedDeltaTime;  // one fixed step a frame on both sides
constexpr int kMaxFrames = 600;

struct Switch {
    double workMs = 0;  // the frames from the click to the play scene's first, summed
    int frames = 0;
};

// Clicks the level's button in the level menu and runs frames until the play scene has had one.
bool switchToLevel(Engine& engine, Switch& out) {
    GameObject* buttonObject = engine.find("Level" + std::to_string(kLevel) + "Button");
    Button* button = buttonObject ? buttonObject->getComponent<Button>() : nullptr;
    if (!button) return false;
    out = {};
    auto t0 = Clock::now();
    if (!button->click()) return false;
    out.workMs += elapsedMs(t0);
    while (out.frames < kMaxFrames) {
        t0 = Clock::now();
        engine.frame(kFrame);
        out.workMs += elapsedMs(t0);
        if (std::getenv("RUBBLE_SWITCH_TRACE"))
            std::fprintf(stderr, "frame %d: %.3f ms\n", out.frames, elapsedMs(t0));
        ++out.frames;
        // The frame in which the switch happened ends with the new scene built; its first frame is the next.
        if (engine.scenes().activeSceneName() == "PlayScene") {
            t0 = Clock::now();
            engine.frame(kFrame);
            out.workMs += elapsedMs(t0);
            ++out.frames;
            return engine.countWithTag("element") > 0;
        }
    }
    return false;
}

// The still boxes of the play scene (its ground among them), copied into `to`: the level stands on them.
void copyStillBoxes(Engine& from, Engine& to) {
    for (BoxCollider* c : from.findObjectsOfType<BoxCollider>()) {
        if (c->attachedRigidbody() || !c->enabled() || !c->gameObject().activeInHierarchy()) continue;
        const Transform& t = c->transform();
        GameObject& o = to.createObject(c->gameObject().name());
        o.transform().setPosition(t.position());
        o.transform().setRotation(t.rotation());
        o.transform().setLocalScale(t.lossyScale());
        o.addComponent<BoxCollider>(c->size()).setCenter(c->center());
    }
}

}  // namespace

int main() {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("rubble-bench-scene-switch-" + std::to_string(::getpid()));
    std::vector<double> switchMs, loadMs;
    int frames = 0;
    std::size_t pieces = 0;
    {
        Engine engine;
        installGame(engine, folder / "prefs.json", folder / "data");
        if (!startGame(engine, "LevelMenu")) return 1;
        SettingsPreferences::sounds = 0;

        // The level load alone, in an engine of its own with the game's resources and an empty scene.
        Engine alone;
        installGame(alone, folder / "alone-prefs.json", folder / "alone-data");
        GameObject* level = alone.resources().loadTemplate("Level" + std::to_string(kLevel));
        if (!level) return 1;

        for (int round = -1; round < kRounds; ++round) {  // round -1 warms both up
            for (int i = 0; i < 5; ++i) engine.frame(kFrame);
            Switch s;
            if (!switchToLevel(engine, s)) {
                std::fprintf(stderr, "round %d: the level menu did not open the level\n", round);
                return 1;
            }
            pieces = engine.countWithTag("element");
            if (round < 0) copyStillBoxes(engine, alone);
            engine.scenes().loadScene("LevelMenu");
            engine.frame(kFrame);

            auto t0 = Clock::now();
            GameObject& clone = alone.instantiate(*level);
            alone.frame(Time::kFixedDeltaTime);
            const double load = elapsedMs(t0);
            alone.destroyImmediate(clone);
            alone.frame(Time::kFixedDeltaTime);
            if (round < 0) continue;
            switchMs.push_back(s.workMs);
            frames = s.frames;
            loadMs.push_back(load);
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    std::printf("level=%d pieces=%zu rounds=%d frames=%d switch_p90_ms=%.3f load_p90_ms=%.3f\n", kLevel,
                pieces, kRounds, frames, percentile(switchMs, 0.9), percentile(loadMs, 0.9));
    const double sw = median(switchMs), load = median(loadMs);
    std::printf("switch_ms=%.3f load_ms=%.3f ratio=%.3f\n", sw, load, sw / load);
    return 0;
}
