// Engine systems: found only where the set-up installed them, replaced by a second one of their type, and
// added or replaced from inside the frame loop without breaking it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/EngineSetup.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderSettings.h"
#include "engine/services/HttpService.h"
#include "engine/services/PhotoCapture.h"
#include "engine/services/Services.h"
#include "engine/ui/UiSystem.h"

namespace rubble {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Writes each frame step it sees, with its name, into a shared journal; counts its own destruction.
class JournalSystem : public EngineSystem {
  public:
    // The journal is held by reference and shared by several systems, so its entries show the
    // order between them. The counter is optional and is passed where a test must know when a
    // system dies.
    JournalSystem(std::string name, std::vector<std::string>& journal, int* destroyed = nullptr)
        : name_(std::move(name)), journal_(journal), destroyed_(destroyed) {}
    // Touches only the counter. The tests declare the journal after the engine, so it is already
    // gone when the engine destroys the systems it still holds.
    ~JournalSystem() override {
        if (destroyed_) ++*destroyed_;
    }
    void beginFrame() override { note("begin"); }
    void processInput() override { note("input"); }
    void endFrame() override { note("end"); }
    void beforeSceneUnload() override { note("unload"); }
    // Runs `action` once, inside the next call of the step named.
    void when(std::string step, std::function<void()> action) {
        // There is room for one action: a second call replaces one that has not run yet.
        hookStep_ = std::move(step);
        hook_ = std::move(action);
    }

  private:
    void note(const char* step) {
        // Written before the action runs, so whatever the action adds to the journal stands after
        // the step that set it off.
        journal_.push_back(name_ + " " + step);
        // The exchange empties hook_ before the call, so the action runs once and may set a new
        // one. The function being run lives in a temporary until the call is over, independent of
        // the member.
        if (hook_ && hookStep_ == step) std::exchange(hook_, nullptr)();
    }
    std::string hookStep_;
    std::function<void()> hook_;
    std::string name_;
    std::vector<std::string>& journal_;
    int* destroyed_;
};

// A second type, so that two systems stand in the list.
class OtherSystem : public JournalSystem {
  public:
    using JournalSystem::JournalSystem;
};

TEST(SystemsDeathTest, FindingAMissingSystemEndsTheProgramNamingIt) {
    // In this style the death test starts the test program anew for the child instead of going on
    // from a plain fork, which matters when threads may be running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*find)(Engine&);
    };
    const Case cases[] = {
        {"PhysicsWorld", [](Engine& e) { PhysicsWorld::of(e); }},
        {"UiSystem", [](Engine& e) { UiSystem::of(e); }},
        {"Input", [](Engine& e) { Input::of(e); }},
        {"AudioSystem", [](Engine& e) { AudioSystem::of(e); }},
        {"RenderSettings", [](Engine& e) { RenderSettings::of(e); }},
        {"PhotoCapture", [](Engine& e) { PhotoCapture::of(e); }},
        {"Services", [](Engine& e) { Services::of(e); }},
        {"HttpService", [](Engine& e) { HttpService::of(e); }},
    };
    for (const Case& c : cases) {
        // The engine is made inside the statement, so it exists only in the child process that is
        // meant to die. The second argument is a pattern for its error output, for example "the
        // engine has no Input system".
        EXPECT_DEATH(
            {
                Engine engine;
                c.find(engine);
            },
            std::string("the engine has no ") + c.name + " system")
            << c.name;
    }
}

TEST(Systems, TheStandardSystemsAreFoundWithoutInstallingAnything) {
    Engine engine;
    installStandardSystems(engine);
    // Counted before the lookups and compared after them, to show that asking for a system does
    // not quietly install one.
    const std::size_t installed = engine.systemCount();
    EXPECT_EQ(&PhysicsWorld::of(engine), engine.system<PhysicsWorld>());
    EXPECT_EQ(&UiSystem::of(engine), engine.system<UiSystem>());
    EXPECT_EQ(&Input::of(engine), engine.system<Input>());
    EXPECT_EQ(&AudioSystem::of(engine), engine.system<AudioSystem>());
    EXPECT_EQ(&RenderSettings::of(engine), engine.system<RenderSettings>());
    EXPECT_EQ(&PhotoCapture::of(engine), engine.system<PhotoCapture>());
    // system() answers null for a missing system, whereas of() ends the program.
    EXPECT_EQ(engine.system<Services>(), nullptr);  // it takes folders: the program installs it itself
    EXPECT_EQ(engine.system<HttpService>(), nullptr);
    EXPECT_EQ(engine.systemCount(), installed);
}

TEST(Systems, ASecondSystemOfATypeReplacesTheFirstInItsPlace) {
    Engine engine;
    std::vector<std::string> journal;
    int firstDestroyed = 0;
    JournalSystem& first = engine.addSystem<JournalSystem>("first", journal, &firstDestroyed);
    // OtherSystem derives from JournalSystem but counts as a type of its own, so adding it
    // replaces nothing.
    engine.addSystem<OtherSystem>("other", journal);
    JournalSystem& second = engine.addSystem<JournalSystem>("second", journal);
    EXPECT_EQ(firstDestroyed, 1);  // outside a frame: at once
    EXPECT_EQ(engine.system<JournalSystem>(), &second);
    // Only the address of first is compared. The object behind the reference is already destroyed
    // here.
    EXPECT_NE(engine.system<JournalSystem>(), &first);
    EXPECT_EQ(engine.systemCount(), 2u);
    engine.frame(kFrame);
    // The second comes before the other in each step although it was added after it: it took over
    // the first one's place in the list.
    EXPECT_EQ(journal, (std::vector<std::string>{"second begin", "other begin", "second input", "other input",
                                                 "second end", "other end"}));
}

TEST(Systems, ASystemReplacedByItsOwnHandlerLivesUntilTheFrameEnds) {
    Engine engine;
    std::vector<std::string> journal;
    int destroyed = 0;
    JournalSystem& first = engine.addSystem<JournalSystem>("first", journal, &destroyed);
    engine.addSystem<OtherSystem>("other", journal);
    // Runs inside the first system's processInput, so the engine replaces a system whose member
    // function has not returned yet. Destroying it at once would pull the object away under its
    // own call.
    first.when("input", [&] {
        engine.addSystem<JournalSystem>("second", journal);
        journal.push_back(destroyed ? "first gone" : "first still here");  // its own handler is running
    });
    engine.frame(kFrame);
    EXPECT_EQ(destroyed, 1);
    // The second gets no input call in this frame, because the walk had already passed its place.
    // It joins with the end step, where the first is no longer called.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"first begin", "other begin", "first input", "first still here",
                                        "other input", "second end", "other end"}));
    journal.clear();
    engine.frame(kFrame);
    EXPECT_EQ(journal, (std::vector<std::string>{"second begin", "other begin", "second input", "other input",
                                                 "second end", "other end"}));
}

// A scene switch applied outside a frame (a test or a tool does so) walks the systems too.
TEST(Systems, ASystemReplacedInASceneSwitchOutsideAFrameLivesUntilTheWalkEnds) {
    Engine engine;
    std::vector<std::string> journal;
    int destroyed = 0;
    JournalSystem& first = engine.addSystem<JournalSystem>("first", journal, &destroyed);
    engine.addSystem<OtherSystem>("other", journal);
    first.when("unload", [&] {
        engine.addSystem<JournalSystem>("second", journal);
        journal.push_back(destroyed ? "first gone" : "first still here");
    });
    engine.scenes().registerScene("Empty", [](Engine&) {});
    engine.scenes().loadScene("Empty");
    // Applies the request that loadScene left pending. No frame is running, so the replaced system
    // has to be kept until this walk ends, not until a frame does.
    engine.applyPendingSceneSwitch();
    EXPECT_EQ(destroyed, 1);
    // The new system gets no unload call, as its place in the walk was already taken by the first.
    EXPECT_EQ(journal, (std::vector<std::string>{"first unload", "first still here", "other unload"}));
}

TEST(Systems, ASystemAddedInsideAFrameJoinsEachStepFromItsNextWalk) {
    Engine engine;
    std::vector<std::string> journal;
    JournalSystem& first = engine.addSystem<JournalSystem>("first", journal);
    // Enough additions to make the list move in memory while it is being walked.
    first.when("input", [&] {
        engine.addSystem<OtherSystem>("other", journal);
        // Several more systems go in while the input walk is still on the first, so that walk must
        // not hold on to positions in memory.
        installStandardSystems(engine);
    });
    engine.frame(kFrame);
    // No "other input" here: the walk under way leaves out what was added during it. The end step
    // starts a new walk and includes the other.
    EXPECT_EQ(journal, (std::vector<std::string>{"first begin", "first input", "first end", "other end"}));
    EXPECT_NE(engine.system<PhysicsWorld>(), nullptr);
    journal.clear();
    engine.frame(kFrame);
    EXPECT_EQ(journal, (std::vector<std::string>{"first begin", "other begin", "first input", "other input",
                                                 "first end", "other end"}));
}

}  // namespace
}  // namespace rubble
