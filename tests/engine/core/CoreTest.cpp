// Semantics of objects, components, clones, tags, routines, destruction and scenes that game code relies on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/ScenePreparation.h"
#include "engine/ui/UiEvent.h"

namespace rubble {
namespace {

// Records the lifecycle calls it receives into a shared journal.
class Probe : public Component {
    RUBBLE_COMPONENT(Probe)
  public:
    // The journal is borrowed, not owned, and may be null. A probe built without one still counts
    // its calls but writes nothing, which suits tests that read only the counters.
    explicit Probe(std::vector<std::string>* journal = nullptr) : journal_(journal) {}
    // These go on counting for the whole life of the probe, while the journal takes only the first
    // Update.
    int updates = 0, fixedUpdates = 0, starts = 0;
    ObjectRef wired;  // a reference that cloning must remap
    // Set to an object outside the cloned hierarchy, so cloning has to leave it pointing where it
    // did.
    ObjectRef outside;

  protected:
    void Awake() override { note("Awake"); }
    void OnEnable() override { note("OnEnable"); }
    void Start() override {
        ++starts;
        note("Start");
    }
    void Update() override {
        ++updates;
        // Only the first Update is written down. The journal then has the same content after one
        // frame as after many, and tests can compare it whole.
        if (updates == 1) note("Update");
    }
    void FixedUpdate() override { ++fixedUpdates; }
    void OnDisable() override { note("OnDisable"); }
    void OnDestroy() override { note("OnDestroy"); }

  private:
    // Entries read "object.call", such as "a.Awake", so one journal can hold the calls of several
    // objects in the order they came. The vector is reached through a plain pointer and must
    // outlive the last call the probe gets.
    void note(const char* what) {
        if (journal_) journal_->push_back(gameObject().name() + "." + what);
    }
    std::vector<std::string>* journal_;
};

constexpr float kFrame = 1.0f / 60.0f;

// Turns seconds into a whole number of equal frames. Adding 0.5 before the cut to int rounds to
// the nearest frame, since the float division may land just under a whole number: 0.15 s gives 9
// frames, not 8.
void runSeconds(Engine& e, double seconds) {
    int frames = int(seconds / kFrame + 0.5);
    for (int i = 0; i < frames; ++i) e.frame(kFrame);
}

TEST(Lifecycle, AwakeEnableStartOnceBeforeTheFirstUpdateThenDisableAndDestroy) {
    std::vector<std::string> j;  // outlives the engine, whose shutdown still reports OnDisable
    Engine e;
    GameObject& a = e.createObject("a");
    Probe& p = a.addComponent<Probe>(&j);
    // Outside a batch, Awake and OnEnable have both run by the time addComponent returns. Start is
    // still missing because it waits for a frame.
    EXPECT_EQ(j, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    e.frame(kFrame);
    e.frame(kFrame);
    EXPECT_EQ(p.starts, 1);
    EXPECT_EQ(p.updates, 2);
    // Start and the first Update fall in the same frame, in that order. The second frame adds no
    // entry, so these indexes hold after both.
    EXPECT_EQ(j[2], "a.Start");
    EXPECT_EQ(j[3], "a.Update");
    // This only marks the object. The frame that follows carries the destruction out, and the
    // journal's last two entries are read after it.
    e.destroy(a);
    e.frame(kFrame);
    EXPECT_EQ(j.back(), "a.OnDestroy");
    EXPECT_EQ(j[j.size() - 2], "a.OnDisable");
}

TEST(Lifecycle, AComponentOnAnInactiveObjectWaitsForActivation) {
    std::vector<std::string> j;  // outlives the engine, whose shutdown still reports OnDisable
    Engine e;
    GameObject& a = e.createObject("a");
    // Switched off before the component is added, otherwise Awake and OnEnable would run inside
    // addComponent.
    a.setActive(false);
    Probe& p = a.addComponent<Probe>(&j);
    e.frame(kFrame);
    EXPECT_TRUE(j.empty());
    a.setActive(true);
    e.frame(kFrame);
    // Activation gives the whole sequence from Awake on, so the frame spent inactive neither used
    // up nor skipped a step.
    EXPECT_EQ(j, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update"}));
    EXPECT_EQ(p.updates, 1);
}

TEST(Lifecycle, ABuilderBatchWiresEverythingBeforeAnyAwake) {
    std::vector<std::string> j;  // outlives the engine, whose shutdown still reports OnDisable
    Engine e;
    e.beginBatch();
    e.createObject("first").addComponent<Probe>(&j);
    e.createObject("second").addComponent<Probe>(&j);
    EXPECT_TRUE(j.empty());
    e.endBatch();
    // endBatch goes component by component: the first gets Awake and OnEnable before the second
    // gets Awake. Code that needs all Awakes done before the first OnEnable cannot count on a
    // batch for it.
    EXPECT_EQ(j,
              (std::vector<std::string>{"first.Awake", "first.OnEnable", "second.Awake", "second.OnEnable"}));
}

// Takes a Probe off its object from inside a frame: its own (self) or the one after it (next).
class Remover : public Component {
    RUBBLE_COMPONENT(Remover)
  public:
    // Off at first, so that one ordinary frame can pass with all three components running before
    // the removal.
    bool removeInUpdate = false;
    bool removed = false;

  protected:
    void Update() override {
        // The removed flag limits this to one successful removal. Without it the next frame's
        // Update would take the following Probe as well, and the test still needs that one.
        if (!removeInUpdate || removed) return;
        removed = gameObject().removeComponent<Probe>();
    }
};

TEST(Lifecycle, AComponentRemovedDuringAFrameStopsAtOnceAndTheOthersStayReachable) {
    std::vector<std::string> j;  // outlives the engine, whose shutdown still reports OnDisable
    Engine e;
    GameObject& a = e.createObject("a");
    Remover& remover = a.addComponent<Remover>();
    Probe& probe = a.addComponent<Probe>(&j);
    Probe& last = a.addComponent<Probe>();  // after the removed one: its place and references stay
    // Two handles taken before the removal: one must go null, the other must keep finding its
    // component although something ahead of it in the list was removed.
    const Ref<Probe> toLast(&last), toRemoved(&probe);
    e.frame(kFrame);
    EXPECT_EQ(probe.updates, 1);

    // Drops the entries from waking and the first frame, so what follows is the removal's doing
    // alone.
    j.clear();
    remover.removeInUpdate = true;
    e.frame(kFrame);  // the remover runs before the probe in the same loop over the components
    EXPECT_TRUE(remover.removed);
    // Both calls come with the removal, and no Update stands in front of them: the probe was taken
    // off before the loop got to it.
    EXPECT_EQ(j, (std::vector<std::string>{"a.OnDisable", "a.OnDestroy"}));
    EXPECT_EQ(toRemoved.get(), nullptr);
    EXPECT_EQ(toLast.get(), &last);
    // Two Probes were added, and a lookup by type now skips the removed one and gives the second.
    EXPECT_EQ(a.getComponent<Probe>(), &last);
    EXPECT_EQ(last.updates, 2) << "the component after the removed one still ran in that frame";
    // The list keeps its length of three: the place of the removed component stays, so the indexes
    // of those behind it do not shift under a running loop. The size is therefore not the number
    // of live components.
    EXPECT_EQ(a.components().size(), 3u);

    // Nothing of it runs again, nor is it cloned; the next removal takes the next Probe.
    e.frame(kFrame);
    // Still just OnDisable and OnDestroy after another frame.
    EXPECT_EQ(j.size(), 2u);
    GameObject& copy = e.instantiate(a);
    EXPECT_EQ(copy.getComponents<Probe>().size(), 1u);
    // The first call takes the last remaining Probe; the second finds none and reports that with
    // false. The handle reads null straight after, with no frame in between.
    EXPECT_TRUE(a.removeComponent<Probe>());
    EXPECT_FALSE(a.removeComponent<Probe>());
    EXPECT_EQ(toLast.get(), nullptr);
}

TEST(Lifecycle, AComponentRemovedInABatchBeforeItWokeNeverWakes) {
    std::vector<std::string> j;
    Engine e;
    e.beginBatch();
    GameObject& a = e.createObject("a");
    a.addComponent<Probe>(&j);
    // The removal succeeds although the component has not woken yet. The journal stays empty to
    // the end, so it gets no OnDisable or OnDestroy either: those answer an Awake that did not
    // happen.
    EXPECT_TRUE(a.removeComponent<Probe>());
    e.endBatch();
    e.frame(kFrame);
    EXPECT_TRUE(j.empty());
}

TEST(FrameLoop, FixedStepsFollowScaledTimeAndTheFrameCap) {
    Engine e;
    Probe& p = e.createObject("a").addComponent<Probe>();
    runSeconds(e, 1.0);
    // 60 frames make one second of game time, which holds 50 fixed steps, so a step is 0.02 s and
    // some frames run none.
    EXPECT_EQ(p.fixedUpdates, 50);
    e.time().timeScale = 0;
    runSeconds(e, 1.0);
    EXPECT_EQ(p.fixedUpdates, 50);
    // 60 updates before the pause and 60 during it.
    EXPECT_EQ(p.updates, 120);  // Update goes on while paused
    e.time().timeScale = 1;
    e.frame(5.0f);  // a stall counts as a third of a second
    EXPECT_NEAR(e.time().time, 1.0 + 1.0 / 3.0, 1e-6);
    // The stall adds a third of a second, and 0.333 / 0.02 is 16.7, so 16 whole steps join the 50
    // already done. The part of a step left over does not run.
    EXPECT_EQ(p.fixedUpdates, 66);
}

TEST(Clone, ReferencesIntoTheHierarchyAreRemappedAndOthersStay) {
    Engine e;
    GameObject& outsider = e.createObject("outsider");
    GameObject& tmpl = e.createPrototype("Bomb");
    // The second argument is the parent, so the explosion belongs to the template's hierarchy and
    // is copied along with it.
    GameObject& explosion = e.createObject("explosion", &tmpl);
    // Only the child is switched off. Its copy must come out inactive too, which is checked below.
    explosion.setActive(false);
    Probe& tp = tmpl.addComponent<Probe>();
    // One reference points into the hierarchy and one out of it, to tell remapping from plain
    // copying.
    tp.wired = explosion.ref();
    tp.outside = outsider.ref();
    tmpl.setTag("remoteBomb");
    EXPECT_EQ(e.countWithTag("remoteBomb"), 0u);  // templates are outside the scene

    GameObject& clone = e.instantiate(tmpl, {1, 2, 3}, fromEuler(0, 90, 0));
    EXPECT_EQ(clone.name(), "Bomb(Clone)");
    EXPECT_EQ(clone.children().size(), 1u);
    Probe* cp = clone.getComponent<Probe>();
    ASSERT_NE(cp, nullptr);
    // The copied reference leads to the clone's own child. Had it been copied as it stood, all
    // clones would share the template's explosion.
    EXPECT_EQ(cp->wired.get(), clone.children()[0]);
    EXPECT_NE(cp->wired.get(), &explosion);
    EXPECT_EQ(cp->outside.get(), &outsider);
    EXPECT_FALSE(clone.children()[0]->activeSelf());
    EXPECT_EQ(clone.transform().position(), Vec3(1, 2, 3));
    // The tag is copied with the object. The count is 1 and not 2 because the template still does
    // not count.
    EXPECT_EQ(e.countWithTag("remoteBomb"), 1u);
    // The template itself never updates.
    runSeconds(e, 0.1);
    EXPECT_EQ(tp.updates, 0);
    EXPECT_GT(cp->updates, 0);
}

TEST(Handles, ReadNullAfterDestructionAtTheEndOfTheFrameAndNeverAliasAReusedSlot) {
    Engine e;
    GameObject& a = e.createObject("a");
    // Taken while the object lives. It is the same handle that is asked again after the
    // destruction and after the slot is reused.
    ObjectRef ra = a.ref();
    e.destroy(a);
    EXPECT_TRUE(ra);  // still there until the frame ends
    e.frame(kFrame);
    EXPECT_FALSE(ra);
    GameObject& b = e.createObject("b");  // takes the freed slot
    // The slot is occupied again, yet the old handle stays null, so a handle has to know more than
    // the slot's position.
    EXPECT_FALSE(ra);
    EXPECT_TRUE(b.ref());
}

// Counts the calls its listeners make; `take` has an argument, as a slider's or a text field's event does.
class Listener : public Component {
    RUBBLE_COMPONENT(Listener)
  public:
    int calls = 0;
    std::string taken;
    void call() { ++calls; }
    // Appends instead of assigning, so a call made twice or too late would show in the text.
    void take(const std::string& text) { taken += text; }
};

TEST(Handles, AListenerWhileAliveCallsItsComponentUntilItIsDestroyedThenNothing) {
    Engine e;
    GameObject& o = e.createObject("listener");
    Listener& l = o.addComponent<Listener>();
    UiEvent<> clicked;
    UiEvent<const std::string&> typed;
    // The wrapper ties the listener to the component's life. The event is not told of the
    // destruction and goes on invoking it, so the check has to happen at each call.
    clicked.addListener(listenWhileAlive(&l, &Listener::call));
    typed.addListener(listenWhileAlive(&l, &Listener::take));
    clicked.invoke();
    typed.invoke("ab");
    EXPECT_EQ(l.calls, 1);
    EXPECT_EQ(l.taken, "ab");
    e.destroy(o);
    e.frame(kFrame);
    clicked.invoke();  // the component is gone: the listener must not touch it (ASan sees a use after free)
    typed.invoke("c");
    GameObject& other = e.createObject("other");  // takes the freed slot
    Listener& second = other.addComponent<Listener>();
    clicked.invoke();
    // The new listener has the type and the slot of the old one, so a wrapper that remembered only
    // the slot would call it by mistake.
    EXPECT_EQ(second.calls, 0);
}

TEST(Tags, LookupsSeeActiveObjectsOnlyInCreationOrder) {
    Engine e;
    GameObject& parent = e.createObject("parent");
    std::vector<GameObject*> made;
    for (int i = 0; i < 5; ++i) {
        // p0 and p1 become children of the parent; p2 to p4 stand on their own.
        GameObject& o = e.createObject("p" + std::to_string(i), i < 2 ? &parent : nullptr);
        o.setTag("element");
        made.push_back(&o);
    }
    made[3]->setActive(false);
    parent.setActive(false);  // hides p0 and p1 with it
    // p3 is off by itself, p0 and p1 through their parent, which leaves p2 and p4.
    EXPECT_EQ(e.findGameObjectsWithTag("element"), (std::vector<GameObject*>{made[2], made[4]}));
    made[3]->setActive(true);
    parent.setActive(true);
    // p3 was switched on before p0 and p1, yet the result is in creation order, so the order of
    // activation does not matter.
    EXPECT_EQ(e.findGameObjectsWithTag("element"), made);
    EXPECT_EQ(e.findWithTag("element"), made[0]);
    made[0]->setTag("other");
    // p0 left the tag when it got another one, so p1 is now the first.
    EXPECT_EQ(e.findWithTag("element"), made[1]);
    EXPECT_EQ(e.find("p0"), made[0]);
    EXPECT_EQ(e.findGameObjectsWithTag("nothing").size(), 0u);
}

TEST(Transform, ReparentingKeepsTheWorldPose) {
    Engine e;
    GameObject& parent = e.createObject("parent");
    parent.transform().setPosition({10, 0, 0});
    parent.transform().setRotation(fromEuler(0, 90, 0));
    // The same factor on all axes. Unequal factors would shear a rotated child, and no local scale
    // could then restore its world scale exactly.
    parent.transform().setLocalScale({2, 2, 2});
    GameObject& child = e.createObject("child");
    child.transform().setPosition({1, 2, 3});
    child.transform().setRotation(fromEuler(10, 20, 30));
    child.setParent(&parent);
    EXPECT_NEAR(glm::distance(child.transform().position(), Vec3(1, 2, 3)), 0, 1e-5);
    EXPECT_LT(angleBetween(child.transform().rotation(), fromEuler(10, 20, 30)), 0.01f);
    // Under a parent scaled by 2 the child's world scale is still 1, so its local scale was halved
    // when it was attached.
    EXPECT_NEAR(glm::distance(child.transform().lossyScale(), Vec3(1, 1, 1)), 0, 1e-6);
    // Moving the parent carries the child.
    parent.transform().translate({0, 5, 0});
    // 2 + 5 = 7. The parent is turned about Y only, so a shift along Y means the same in its own
    // axes and in the world's.
    EXPECT_NEAR(child.transform().position().y, 7, 1e-5);
}

// ---- routines ---------------------------------------------------------------------------------------

class Timer : public Component {
    RUBBLE_COMPONENT(Timer)
  public:
    int stage = 0;
    // Stays at -1, a time the game clock does not show, until the wait is over.
    double finishedAt = -1;
    Routine waitTwoSeconds() {
        stage = 1;
        co_await WaitForSeconds{2};
        stage = 2;
        finishedAt = engine().time().time;
    }
    Routine finishAtOnce() {
        stage = 2;
        // This makes the function a coroutine although it has no wait in it.
        co_return;
    }
    Routine switchOffSelf() {
        stage = 1;
        co_await NextFrame{};
        // The routine switches off the object it runs on. Its body is not cut short here: it goes
        // on to the next co_await and ends there, so stage still becomes 2.
        gameObject().setActive(false);
        stage = 2;
        co_await WaitForSeconds{1};
        stage = 3;  // never reached: the routine ended with its object
    }
};

TEST(Routines, AGameTimeWaitStandsStillWhileTheTimeScaleIsZero) {
    Engine e;
    Timer& t = e.createObject("t").addComponent<Timer>();
    t.startCoroutine(t.waitTwoSeconds());
    EXPECT_EQ(t.stage, 1);  // ran up to its first wait at once
    runSeconds(e, 1.0);
    e.time().timeScale = 0;
    runSeconds(e, 5.0);
    EXPECT_EQ(t.stage, 1);
    e.time().timeScale = 1;
    // Game time is now 1.0 + 0.9 = 1.9 s, just short of the wait. The five paused seconds count
    // for nothing. The next 0.15 s bring it to 2.05.
    runSeconds(e, 0.9);
    EXPECT_EQ(t.stage, 1);
    runSeconds(e, 0.15);
    EXPECT_EQ(t.stage, 2);
    // The routine resumes on a frame, not at an exact moment, so it may finish up to one frame
    // off.
    EXPECT_NEAR(t.finishedAt, 2.0, kFrame + 1e-6);
}

TEST(Routines, EndWhenTheirObjectIsDeactivatedAndDoNotComeBack) {
    Engine e;
    Timer& t = e.createObject("t").addComponent<Timer>();
    RoutineId id = t.startCoroutine(t.waitTwoSeconds());
    runSeconds(e, 1.0);
    t.gameObject().setActive(false);
    // The routine is over as soon as setActive returns, without a frame in between.
    EXPECT_FALSE(t.isRunning(id));
    t.gameObject().setActive(true);
    // Together with the first second this is 4 s, well beyond the wait of 2, so a routine that had
    // survived would have reached stage 2.
    runSeconds(e, 3.0);
    EXPECT_EQ(t.stage, 1);
    EXPECT_EQ(e.routines().count(), 0u);
}

TEST(Routines, ARoutineThatDeactivatesItsOwnObjectEndsCleanly) {
    Engine e;
    Timer& t = e.createObject("t").addComponent<Timer>();
    t.startCoroutine(t.switchOffSelf());
    runSeconds(e, 2.0);
    EXPECT_FALSE(t.gameObject().activeSelf());
    // Stage 2 was set after the object went inactive, and the 2 s run covers the last wait of 1 s.
    EXPECT_EQ(t.stage, 2);
    EXPECT_EQ(e.routines().count(), 0u);
    // Destroying the object afterwards is safe too.
    e.destroy(t.gameObject());
    e.frame(kFrame);
}

TEST(Routines, StoppingOneLeavesTheOthersRunning) {
    Engine e;
    Timer& t = e.createObject("t").addComponent<Timer>();
    Timer& u = e.createObject("u").addComponent<Timer>();
    RoutineId a = t.startCoroutine(t.waitTwoSeconds());
    u.startCoroutine(u.waitTwoSeconds());
    t.stopCoroutine(a);
    runSeconds(e, 2.1);
    EXPECT_EQ(t.stage, 1);
    EXPECT_EQ(u.stage, 2);
}

TEST(Routines, ARoutineThatEndsWithoutWaitingRunsAtOnceAndLeavesNothingRunning) {
    Engine e;
    Timer& t = e.createObject("t").addComponent<Timer>();
    RoutineId id = t.startCoroutine(t.finishAtOnce());
    // Even a routine that finished inside startCoroutine gets an id other than 0, and asking about
    // it later simply answers false.
    EXPECT_NE(id, 0u);
    EXPECT_EQ(t.stage, 2);
    EXPECT_FALSE(t.isRunning(id));
    EXPECT_EQ(e.routines().count(), 0u);
}

// ---- scenes -----------------------------------------------------------------------------------------

// Asks for a scene switch from inside a handler and then keeps working.
class Switcher : public Component {
    RUBBLE_COMPONENT(Switcher)
  public:
    bool sawOwnSceneAfterRequest = false;

  protected:
    void Update() override {
        engine().scenes().loadScene("B");
        sawOwnSceneAfterRequest =
            engine().scenes().activeSceneName() == "A" && engine().find("inA") != nullptr;
    }
};

TEST(Scenes, ASwitchAskedInAHandlerHappensAfterItAndKeepsPersistentObjects) {
    Engine e;
    // Filled in by the builder of scene A, which captures it by reference. It dangles once the
    // scene is gone, so the test takes a handle from it before the first frame.
    Switcher* sw = nullptr;
    e.scenes().registerScene("A", [&](Engine& en) {
        en.createObject("inA");
        sw = &en.createObject("switcher").addComponent<Switcher>();
        GameObject& keep = en.createObject("keeper");
        en.dontDestroyOnLoad(keep);
    });
    e.scenes().registerScene("B", [](Engine& en) { en.createObject("inB"); });
    // The builder runs inside this call, so sw is set when it returns. ASSERT stops the test here
    // if loading failed, since the next line follows the pointer.
    ASSERT_TRUE(e.scenes().loadSceneImmediately("A"));
    ObjectRef switcher = sw->gameObject().ref();
    e.frame(kFrame);  // Start
    e.frame(kFrame);  // Update asks for B
    EXPECT_FALSE(switcher);
    EXPECT_EQ(e.scenes().activeSceneName(), "B");
    EXPECT_NE(e.find("inB"), nullptr);
    EXPECT_EQ(e.find("inA"), nullptr);
    EXPECT_NE(e.find("keeper"), nullptr);
}

TEST(Scenes, BackgroundLoadHoldsActivationUntilAllowed) {
    Engine e;
    e.scenes().registerScene("A", [](Engine& en) { en.createObject("inA"); });
    e.scenes().registerScene("B", [](Engine& en) { en.createObject("inB"); });
    e.scenes().loadSceneImmediately("A");
    auto op = e.scenes().loadSceneAsync("B");
    // Set before the first frame, so the load has no chance to activate the scene.
    op->allowSceneActivation = false;
    runSeconds(e, 0.5);
    // A held load stops at 0.9; the rest belongs to the activation, so waiting for 1.0 before
    // allowing it would wait forever.
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(e.scenes().activeSceneName(), "A");
    op->allowSceneActivation = true;
    e.frame(kFrame);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(e.scenes().activeSceneName(), "B");
    // An unknown name is answered with false and leaves the current scene in place.
    EXPECT_FALSE(e.scenes().loadSceneImmediately("Nowhere"));
    EXPECT_EQ(e.scenes().activeSceneName(), "B");
}

// A preparation of a fixed number of equal steps, counting the steps it was given.
struct CountedPreparation : ScenePreparation {
    int total;
    // Points to the test's counter, which can still be read when the preparation itself is gone.
    int* done;
    CountedPreparation(int t, int* d) : total(t), done(d) {}
    // Returns the share of work done after this step: with a total of 10, the first call gives 0.1
    // and the tenth 1.0, which marks the end. There is no clamp, so an eleventh call would give
    // 1.1.
    float step(Engine&) override { return float(++*done) / float(total); }
};

TEST(Scenes, BackgroundLoadProgressFollowsThePreparationsWork) {
    Engine e;
    int steps = 0;
    e.scenes().registerScene("A", [](Engine& en) { en.createObject("inA"); });
    e.scenes().registerScene(
        "B", [](Engine& en) { en.createObject("inB"); },
        [&steps](Engine&) { return std::make_unique<CountedPreparation>(10, &steps); });
    e.scenes().loadSceneImmediately("A");
    e.scenes().backgroundLoadingPriority = ThreadPriority::Normal;  // two steps a frame
    auto op = e.scenes().loadSceneAsync("B");
    op->allowSceneActivation = false;
    for (int frame = 1; frame <= 5; ++frame) {
        e.frame(kFrame);
        EXPECT_EQ(steps, 2 * frame);
        // The preparation's share is scaled into the first 0.9 of the progress: 0.18 after frame 1
        // with two steps, 0.9 after frame 5 with all ten.
        EXPECT_NEAR(op->progress, 0.9f * float(2 * frame) / 10, 1e-6);
        EXPECT_NE(e.find("inA"), nullptr);  // the old scene runs on meanwhile
    }
    runSeconds(e, 0.5);
    EXPECT_EQ(steps, 10);  // done: never stepped again, held at 0.9
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    op->allowSceneActivation = true;
    e.frame(kFrame);
    EXPECT_EQ(e.scenes().activeSceneName(), "B");

    // A load still held back when another switch happens is dropped with the scene that asked for it.
    auto held = e.scenes().loadSceneAsync("A");
    held->allowSceneActivation = false;
    // A direct switch while the load of A is still held. It goes through in the next frame and
    // drops that load.
    e.scenes().loadScene("B");
    e.frame(kFrame);
    // Too late: the permission arrives after the load was dropped, and 12 more frames do not bring
    // up A.
    held->allowSceneActivation = true;
    runSeconds(e, 0.2);
    EXPECT_EQ(e.scenes().activeSceneName(), "B");
    // A dropped load stays not done, so code that waits on isDone alone would wait forever.
    EXPECT_FALSE(held->isDone);
}

TEST(Resources, TemplatesAreBuiltOnceAndListedByFolderInNameOrder) {
    Engine e;
    int builds = 0;
    // Registered out of name order, so the sorted listing cannot come from the order of
    // registration.
    for (const char* name : {"b_Two", "a_One", "c_Three"})
        e.resources().addTemplate(std::string("Cubes/") + name, [&builds, name](Engine& en) -> GameObject& {
            ++builds;
            return en.createPrototype(name);
        });
    e.resources().addTemplate("Cubes/Sub/x",
                              [](Engine& en) -> GameObject& { return en.createPrototype("x"); });
    GameObject* one = e.resources().loadTemplate("Cubes/a_One");
    // The second request gives the same object and does not run the builder again.
    EXPECT_EQ(one, e.resources().loadTemplate("Cubes/a_One"));
    // Builds the two templates not loaded yet and reuses a_One, which makes three builds in all.
    // The template in the subfolder is not listed: three results, not four.
    auto all = e.resources().loadAllTemplates("Cubes");
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0]->name(), "a_One");
    EXPECT_EQ(all[2]->name(), "c_Three");
    EXPECT_EQ(builds, 3);
    // An unknown path gives null instead of ending the program.
    EXPECT_EQ(e.resources().loadTemplate("Cubes/missing"), nullptr);
}

}  // namespace
}  // namespace rubble
