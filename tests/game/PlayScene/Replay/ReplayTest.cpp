// The instant replay, slow motion and photo mode in the real play scene (level 3, a pyramid of pieces).
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>

#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/services/PhotoCapture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "game/Game.h"
#include "game/Scripts/PlayScene/ElementScript.h"
#include "game/Scripts/PlayScene/MenuToggle.h"
#include "game/Scripts/PlayScene/Replay/FreeOrbitCamera.h"
#include "game/Scripts/PlayScene/Replay/PhotoMode.h"
#include "game/Scripts/PlayScene/Replay/ReplayPlayer.h"
#include "game/Scripts/PlayScene/Replay/ReplayRecorder.h"
#include "game/Scripts/PlayScene/Replay/SlowMotion.h"
#include "game/Scripts/PlayScene/Weapons/OneShotEffect.h"
#include "game/Scripts/SceneLoader.h"
#include "game/state/StateDump.h"
#include "game/templates/EffectTemplates.h"
#include "tests/game/GameFixture.h"

namespace rubble::testing {

namespace {

constexpr float kStep = 0.02f;  // one physics step a frame, so that each frame records one

class ReplayScene : public GameFixture {
  public:
    ReplayScene() {
        SceneLoader::levelToLoad = 3;
        EXPECT_TRUE(startGame(engine, "PlayScene"));
        step(1);
        recorder = engine.findObjectOfType<ReplayRecorder>();
        player = engine.findObjectOfType<ReplayPlayer>();
        photo = engine.findObjectOfType<PhotoMode>();
        slow = engine.findObjectOfType<SlowMotion>();
    }
    void step(int n) {
        for (int i = 0; i < n; ++i) engine.frame(kStep);
    }
    // Where every drawn piece stands now, as the state dump gives it, by object id.
    std::map<uint64_t, nlohmann::json> poses() const {
        std::map<uint64_t, nlohmann::json> out;
        for (GameObject* o : engine.findGameObjectsWithTag("element")) {
            nlohmann::json d = StateDump::describeObject(*o);
            out[o->serial()] = {d["position"], d["rotation"], d["scale"]};
        }
        return out;
    }
    // What the replay shows now for the same pieces.
    std::map<uint64_t, nlohmann::json> shownPoses() const {
        std::map<uint64_t, nlohmann::json> out;
        for (uint32_t t = 0; t < recorder->trackCount(); ++t) {
            const auto& track = recorder->track(t);
            if (!track.used || !track.source || track.source->tag() != "element") continue;
            if (GameObject* p = player->puppetOf(t)) {
                nlohmann::json d = StateDump::describeObject(*p);
                out[track.source->serial()] = {d["position"], d["rotation"], d["scale"]};
            }
        }
        return out;
    }
    // Positions and scales to the bit; angles as far as turning a stored rotation back into angles allows.
    static void expectSamePoses(const std::map<uint64_t, nlohmann::json>& shown,
                                const std::map<uint64_t, nlohmann::json>& dumped, int frame) {
        ASSERT_EQ(shown.size(), dumped.size()) << "frame " << frame;
        for (const auto& [id, pose] : dumped) {
            const auto it = shown.find(id);
            ASSERT_NE(it, shown.end()) << "piece " << id << " frame " << frame;
            EXPECT_EQ(it->second[0], pose[0]) << "position of piece " << id << " frame " << frame;
            EXPECT_EQ(it->second[2], pose[2]) << "scale of piece " << id << " frame " << frame;
            for (int a = 0; a < 3; ++a) {
                const double d =
                    std::fmod(it->second[1][a].get<double>() - pose[1][a].get<double>() + 540.0, 360.0);
                EXPECT_NEAR(d, 180.0, 1e-3) << "angle " << a << " of piece " << id << " frame " << frame;
            }
        }
    }
    // Each difference between two dumps, as a JSON patch, so that a failure says what changed.
    static std::string differences(const nlohmann::json& a, const nlohmann::json& b) {
        const nlohmann::json patch = nlohmann::json::diff(a, b);
        std::string out;
        for (std::size_t i = 0; i < patch.size() && i < 8; ++i) out += patch[i].dump().substr(0, 200) + "\n";
        return out;
    }
    // The scene as the state dump gives it, without the replay's and photo mode's own controls, the
    // stand-ins a closed replay leaves to the end of the frame, the frame-rate counter and what moves on
    // while nothing happens (the frame count, sounds, log).
    nlohmann::json scene() {
        nlohmann::json d = dump.take(engine);
        nlohmann::json objects = nlohmann::json::array();
        for (auto o : d["objects"]) {
            const std::string path = o["path"], name = o["name"];
            if (path.rfind("Canvas/ReplayInterface", 0) == 0 || path.rfind("PhotoCanvas", 0) == 0) continue;
            if ((name == "ReplayBody" || name == "ReplayPart" || name == "ReplayEffect") && !o["active"])
                continue;
            o["components"].erase("FPScounter");
            objects.push_back(o);
        }
        return {objects, d["statics"], d["time"], d["timeScale"]};
    }
    void click(const char* path) {
        GameObject* o = engine.find(path);
        ASSERT_NE(o, nullptr) << path;
        ASSERT_TRUE(o->getComponent<Button>()->click()) << path;
    }
    // What a window does after each frame: runs the shown effects on by the frame's game time.
    void runEffects() {
        for (ParticleSystem* fx : engine.findObjectsOfType<ParticleSystem>())
            if (fx->enabled() && !fx->hidden()) fx->simulate(engine.time().deltaTime);
    }
    // Frames as a window at 60 a second draws them: a physics step in some, none in others.
    void watch(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine.frame(1.0f / 60);
            runEffects();
        }
    }
    // The particles of each live effect that shows, by its track in the recording.
    std::map<uint32_t, std::vector<Particle>> liveEffects() const {
        std::map<uint32_t, std::vector<Particle>> out;
        for (uint32_t t = 0; t < recorder->effectTrackCount(); ++t) {
            const auto& track = recorder->effectTrack(t);
            if (!track.used || !track.source || !track.source->activeInHierarchy()) continue;
            if (const auto* fx = track.source->getComponent<ParticleSystem>(); fx && !fx->particles().empty())
                out[t] = fx->particles();
        }
        return out;
    }
    static ::testing::AssertionResult sameParticles(const std::vector<Particle>& shown,
                                                    const std::vector<Particle>& seen) {
        if (shown.size() != seen.size())
            return ::testing::AssertionFailure()
                   << shown.size() << " particles shown, " << seen.size() << " seen";
        for (std::size_t i = 0; i < seen.size(); ++i) {
            const Particle &a = shown[i], &b = seen[i];
            if (a.position != b.position || a.velocity != b.velocity || a.age != b.age ||
                a.lifetime != b.lifetime || a.sizeJitter != b.sizeJitter || a.spin != b.spin)
                return ::testing::AssertionFailure()
                       << "particle " << i << " shown at " << a.position.x << "," << a.position.y << ","
                       << a.position.z << " age " << a.age << ", seen at " << b.position.x << ","
                       << b.position.y << "," << b.position.z << " age " << b.age;
        }
        return ::testing::AssertionSuccess();
    }
    // Knocks the pyramid about so that the recording has motion in it.
    void shake() {
        for (GameObject* o : engine.findGameObjectsWithTag("element"))
            if (auto* b = o->getComponent<Rigidbody>()) b->setVelocity({3, 6, 1});
    }

    StateDump dump;
    ReplayRecorder* recorder = nullptr;
    ReplayPlayer* player = nullptr;
    PhotoMode* photo = nullptr;
    SlowMotion* slow = nullptr;
};

}  // namespace

TEST(ReplayBuffer, KeepsTheLastFifteenSecondsWithinItsBound) {
    ReplayBuffer buffer;
    // Each frame's records carry the frame's number, so that a frame read back shows whose slots it got.
    for (int f = 0; f < ReplayBuffer::kFrames + 100; ++f) {
        buffer.begin(f * 0.02);
        const ReplayBuffer::Pose pose{{1, 2, 3}, {1, 0, 0, 0}, {1, 1, 1}, uint32_t(f)};
        const ReplayBuffer::Effect fx{{0, 1, 0}, {1, 0, 0, 0}, {1, 1, 1}, 0.6f, 15, 12, uint32_t(f)};
        const int effects = f % 7;
        for (int i = 0; i < ReplayBuffer::kPosesPerFrame; ++i) ASSERT_TRUE(buffer.addPose(pose));
        for (int i = 0; i < ReplayBuffer::kEffectsPerFrame; ++i)
            if (i < effects || f % 2 == 0) {
                ASSERT_TRUE(buffer.addEffect(fx));
            }
        EXPECT_FALSE(buffer.addPose(pose));  // 600 pieces and 150 launched objects fill a frame
        if (f % 2 == 0) {
            EXPECT_FALSE(buffer.addEffect(fx));
        }
    }
    EXPECT_EQ(buffer.size(), ReplayBuffer::kFrames);
    EXPECT_EQ(buffer.at(0).step, 100u);  // the oldest hundred frames were overwritten
    EXPECT_EQ(buffer.at(ReplayBuffer::kFrames - 1).step, uint64_t(ReplayBuffer::kFrames + 99));
    EXPECT_NEAR(buffer.at(0).time, 2.0, 1e-9);
    for (int i : {0, 1, 349, ReplayBuffer::kFrames - 1}) {
        const ReplayBuffer::Frame frame = buffer.at(i);
        const int f = i + 100;
        ASSERT_EQ(frame.poses.size(), std::size_t(ReplayBuffer::kPosesPerFrame));
        EXPECT_EQ(frame.poses.front().track, uint32_t(f));
        EXPECT_EQ(frame.poses.back().track, uint32_t(f));
        ASSERT_EQ(frame.effects.size(), std::size_t(f % 2 == 0 ? ReplayBuffer::kEffectsPerFrame : f % 7))
            << i;
        for (const auto& fx : frame.effects) EXPECT_EQ(fx.track, uint32_t(f));
    }
    EXPECT_LT(ReplayBuffer::boundBytes(), std::size_t(32) << 20);
}

TEST_F(ReplayScene, RecordsEveryStepAndShowsThePosesOfThatTime) {
    ASSERT_NE(recorder, nullptr);
    ASSERT_NE(player, nullptr);
    shake();
    // A recorded frame holds the scene as the step found it: what a dump showed just before that frame.
    std::vector<std::map<uint64_t, nlohmann::json>> dumps;
    const int first = recorder->buffer().size();
    for (int i = 0; i < 60; ++i) {
        dumps.push_back(poses());
        step(1);
    }
    ASSERT_EQ(recorder->buffer().size(), first + 60);
    ASSERT_GT(dumps.front().size(), 10u);
    ASSERT_NE(dumps.front(), dumps.back());  // the pieces moved

    click("openReplay");
    ASSERT_TRUE(player->isOpen());
    EXPECT_EQ(engine.time().timeScale, 0);
    click("playPauseReplay");
    EXPECT_FALSE(player->isPlaying());
    // Forwards then backwards: each moment shows the poses dumped then.
    for (int i : {0, 10, 45, 59, 30, 3}) {
        player->scrubTo(float(first + i) * kStep);
        step(1);
        EXPECT_EQ(player->shownFrame(), first + i);
        expectSamePoses(shownPoses(), dumps[std::size_t(i)], i);
    }
    click("closeReplay");
}

// A body drawn by several meshes, its own and a child's (as the bulldozer is), shows whole where it stood
// then, and none of its live meshes shows beside it.
TEST_F(ReplayScene, ABodyOfSeveralMeshesShowsWholeWhereItStoodThen) {
    auto paint = std::make_shared<Material>("Cart", Color(1, 1, 0, 1));
    GameObject& cart = engine.createObject("Cart");
    cart.transform().setPosition({20, 0.5f, 0});
    cart.addComponent<Rigidbody>().setKinematic(true);
    std::vector<MeshRenderer*> live{&cart.addComponent<MeshRenderer>(MeshKind::Box, paint),
                                    &cart.addComponent<MeshRenderer>(MeshKind::Sphere, paint)};
    live[1]->localOffset = {0, 1, 0};
    GameObject& cab = engine.createObject("Cab", &cart);
    cab.transform().setLocalPosition({0, 2, -1});
    live.push_back(&cab.addComponent<MeshRenderer>(MeshKind::Box, paint));
    step(5);
    cart.transform().setPosition({30, 0.5f, 0});  // driven off since
    step(5);

    click("openReplay");
    player->scrubTo(float(recorder->buffer().size() - 8) * kStep);
    step(1);
    for (MeshRenderer* r : live) EXPECT_FALSE(r->enabled());
    GameObject* shown = nullptr;
    for (uint32_t t = 0; t < recorder->trackCount(); ++t)
        if (recorder->track(t).source.get() == &cart) shown = player->puppetOf(t);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->transform().position(), Vec3(20, 0.5f, 0));
    std::vector<std::pair<MeshKind, Vec3>> parts;
    for (GameObject* child : shown->children())
        for (MeshRenderer* r : child->getComponents<MeshRenderer>())
            parts.push_back({r->mesh, child->transform().position() + r->localOffset});
    EXPECT_EQ(parts, (std::vector<std::pair<MeshKind, Vec3>>{{MeshKind::Sphere, {20, 1.5f, 0}},
                                                             {MeshKind::Box, {20, 2.5f, -1}}}));
    click("closeReplay");
    for (MeshRenderer* r : live) EXPECT_TRUE(r->enabled());
}

// A burning piece knocked about and a blast beside the pyramid, seen at 60 frames a second: the replay
// shows at each moment the very particles that showed then, however it got there, and the live effects
// stay hidden under it and come back as they were.
TEST_F(ReplayScene, EffectsShowAsTheParticlesSeenThen) {
    auto pieces = engine.findGameObjectsWithTag("element");
    ASSERT_FALSE(pieces.empty());
    pieces.back()->getComponent<ElementScript>()->Ignite(true);
    ASSERT_NE(OneShotEffect::spawn(engine, kExplosionEffectPath, {4, 1, -2}, 2), nullptr);
    watch(15);
    shake();
    watch(12);
    const auto seen = liveEffects();
    engine.frame(kStep);  // its step records what showed, before anything runs on
    runEffects();
    const int recorded = recorder->buffer().size() - 1;
    ASSERT_GE(seen.size(), 5u);  // the flame and its smoke, the fireball, smoke and dust
    watch(30);
    const auto live = liveEffects();

    click("openReplay");
    click("playPauseReplay");
    for (ParticleSystem* fx : engine.findObjectsOfType<ParticleSystem>())
        EXPECT_EQ(fx->hidden(), fx->gameObject().name() != "ReplayEffect") << fx->gameObject().name();
    auto expectShown = [&](const char* how) {
        for (const auto& [track, particles] : seen) {
            const ParticleSystem* fx = player->effectOf(track);
            ASSERT_NE(fx, nullptr) << how << ", effect " << track;
            EXPECT_TRUE(sameParticles(fx->particles(), particles)) << how << ", effect " << track;
        }
    };
    player->scrubTo(float(recorded) * kStep);
    expectShown("scrubbed forwards");
    player->scrubTo(float(recorded + 20) * kStep);
    player->scrubTo(float(recorded) * kStep);
    expectShown("scrubbed back");
    player->scrubTo(float(recorded - 15) * kStep);
    for (int i = 14; i >= 0; --i) player->scrubTo(float(recorded - i) * kStep);
    expectShown("played on to it");

    click("closeReplay");
    for (ParticleSystem* fx : engine.findObjectsOfType<ParticleSystem>()) EXPECT_FALSE(fx->hidden());
    const auto after = liveEffects();
    ASSERT_EQ(after.size(), live.size());
    for (const auto& [track, particles] : live) EXPECT_TRUE(sameParticles(after.at(track), particles));
}

TEST_F(ReplayScene, PlaysAtTheChosenSpeed) {
    step(100);
    click("openReplay");
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(player->shownFrame(), 0);
    struct Case {
        const char* button;
        int framesPerRecordedStep;  // real frames of one physics step's length
        int advance;                // recorded frames shown further on
    };
    for (const Case& c : {Case{"replayQuarter", 4, 1}, Case{"replayHalf", 2, 1}, Case{"replayNormal", 1, 1},
                          Case{"replayDouble", 1, 2}}) {
        click(c.button);
        const int before = player->shownFrame();
        step(c.framesPerRecordedStep * 10);
        EXPECT_EQ(player->shownFrame(), before + 10 * c.advance) << c.button;
    }
    click("playPauseReplay");
    const int paused = player->shownFrame();
    step(20);
    EXPECT_EQ(player->shownFrame(), paused);
}

TEST_F(ReplayScene, ClosingGivesBackTheSceneAsItWasAndPlayGoesOn) {
    shake();
    step(80);
    const nlohmann::json before = scene();
    const Vec3 cameraBefore = engine.findWithTag("MainCamera")->transform().position();

    click("openReplay");
    step(30);
    player->scrubTo(0.5f);
    // The camera turns and zooms freely in the frozen scene.
    GameObject* turn = engine.find("replayTurn");
    ASSERT_NE(turn, nullptr);
    turn->getComponent<Joystick>()->hold(1, 0.5f);
    step(20);
    turn->getComponent<Joystick>()->release();
    EXPECT_NE(engine.findWithTag("MainCamera")->transform().position(), cameraBefore);
    click("closeReplay");

    const nlohmann::json after = scene();
    EXPECT_TRUE(after == before) << differences(before, after);
    EXPECT_EQ(engine.time().timeScale, 1);
    EXPECT_FALSE(engine.find("ReplayBody"));
    step(1);  // the stand-ins go at the end of the frame
    for (GameObject* o : engine.allObjects()) EXPECT_NE(o->name(), "ReplayBody");
    const double t = engine.time().time;
    step(10);
    EXPECT_NEAR(engine.time().time, t + 10 * kStep, 1e-6);  // and the game runs on
}

// The same game played twice from a fresh start, once with a replay watched in the middle: the game
// goes on exactly as if it had not been opened.
TEST(ReplayGame, PlayAfterAReplayGoesOnAsWithout) {
    auto play = [](bool watchReplay) {
        resetCrossSceneStatics();
        testing_support::TempFolder folder;
        Engine engine;
        installGame(engine, folder.path() / "prefs.json", folder.path() / "data");
        SceneLoader::levelToLoad = 3;
        EXPECT_TRUE(startGame(engine, "PlayScene"));
        auto step = [&](int n) {
            for (int i = 0; i < n; ++i) engine.frame(kStep);
        };
        step(10);
        for (GameObject* o : engine.findGameObjectsWithTag("element"))
            if (auto* b = o->getComponent<Rigidbody>()) b->setVelocity({2, 5, -1});
        step(60);
        if (watchReplay) {
            auto* player = engine.findObjectOfType<ReplayPlayer>();
            player->openReplay();
            step(40);
            player->scrubTo(0.3f);
            step(5);
            player->closeReplay();
        }
        step(120);
        nlohmann::json poses = nlohmann::json::array();
        for (GameObject* o : engine.findGameObjectsWithTag("element")) {
            nlohmann::json d = StateDump::describeObject(*o);
            poses.push_back({d["position"], d["rotation"], d["body"]});
        }
        resetCrossSceneStatics();
        return nlohmann::json{poses, engine.time().time};
    };
    const nlohmann::json without = play(false);
    const nlohmann::json with = play(true);
    ASSERT_GT(without[0].size(), 10u);
    EXPECT_TRUE(with == without) << nlohmann::json::diff(without, with).dump().substr(0, 1000);
}

TEST_F(ReplayScene, SlowMotionStretchesGameTimeAndSurvivesPauseAndResume) {
    auto framesForOneSecond = [&] {
        const double start = engine.time().time;
        int n = 0;
        while (engine.time().time < start + 1 - 1e-6 && n < 1000) {
            step(1);
            ++n;
        }
        return n;
    };
    const int full = framesForOneSecond();
    click("cycleSlowMotion");
    click("cycleSlowMotion");
    EXPECT_EQ(engine.time().playerSpeed, 0.25f);
    EXPECT_EQ(engine.find("cycleSlowMotion")->findChild("Text")->getComponent<Text>()->text, "1/4x");
    EXPECT_EQ(framesForOneSecond(), 4 * full);

    MenuToggle* menu = engine.findObjectOfType<MenuToggle>();
    menu->openMenu();
    const double paused = engine.time().time;
    step(30);
    EXPECT_EQ(engine.time().time, paused);  // the pause still stops everything
    menu->closeMenu();
    EXPECT_EQ(engine.time().timeScale, 1);
    EXPECT_EQ(framesForOneSecond(), 4 * full);  // and resuming returns to a quarter
    click("cycleSlowMotion");
    EXPECT_EQ(engine.time().playerSpeed, 1);
}

TEST_F(ReplayScene, ATapInPhotoModeSavesIntoThePicturesFolder) {
    PhotoCapture& capture = PhotoCapture::of(engine);
    capture.picturesFolder = folder.path() / "Pictures";
    capture.writer = [](const std::filesystem::path& file, std::string& error) {
        std::ofstream out(file, std::ios::binary);
        out << "\x89PNG";
        if (!out) error = "cannot write " + file.string();
        return bool(out);
    };
    MenuToggle* menu = engine.findObjectOfType<MenuToggle>();
    menu->openMenu();
    click("openPhotoMode");
    ASSERT_TRUE(photo->isOpen());
    EXPECT_FALSE(engine.find("Canvas"));  // the interface is hidden
    // A tap on the open screen, away from the close button.
    Input& input = Input::of(engine);
    input.mouseMove(640, 360);
    input.mouseButton(true);
    step(1);
    input.mouseButton(false);
    step(1);
    ASSERT_TRUE(capture.pending());
    EXPECT_FALSE(engine.find("photoControls"));  // left out of the picture
    capture.fulfil();
    std::vector<std::filesystem::path> saved;
    for (auto& e : std::filesystem::directory_iterator(folder.path() / "Pictures" / "rubble"))
        saved.push_back(e.path());
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].extension(), ".png");
    EXPECT_EQ(photo->lastMessage(), "Photo saved: " + saved[0].string());
    EXPECT_TRUE(engine.find("photoMessage"));

    click("closePhotoMode");
    EXPECT_TRUE(engine.find("MenuInterface"));  // back on the pause menu
}

TEST_F(ReplayScene, APicturesFolderThatCannotBeWrittenIsSaidSo) {
    PhotoCapture& capture = PhotoCapture::of(engine);
    const auto blocked = folder.path() / "NotAFolder";
    std::ofstream(blocked) << "a file where the folder should be";
    capture.picturesFolder = blocked;
    capture.writer = [](const std::filesystem::path&, std::string&) { return true; };
    step(60);
    click("openReplay");
    ASSERT_TRUE(player->isPlaying());
    click("replayPhoto");
    EXPECT_FALSE(player->isPlaying());  // the replay holds the moment for the photo
    photo->takePhoto();
    EXPECT_FALSE(capture.pending());
    EXPECT_EQ(photo->lastMessage(),
              "Cannot save the photo: the folder " + (blocked / "rubble").string() + " cannot be written");
    EXPECT_EQ(engine.find("photoMessage")->findChild("Text")->getComponent<Text>()->text,
              photo->lastMessage());
    click("closePhotoMode");
    EXPECT_TRUE(player->isOpen());  // back in the replay
}

TEST_F(ReplayScene, TheRecordingStaysBoundedOverALongGame) {
    step(ReplayBuffer::kFrames + 50);
    EXPECT_EQ(recorder->buffer().size(), ReplayBuffer::kFrames);
    EXPECT_LT(recorder->bytes(), std::size_t(32) << 20);
}

}  // namespace rubble::testing
