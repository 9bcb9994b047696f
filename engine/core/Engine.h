#pragma once
// The engine: owns every object, the clocks, the routines, the systems (physics, input, UI, audio),
// the resource store and the scenes, and runs the frame loop.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace rubble {

// A part of the engine that joins the frame loop at fixed points (physics, input, audio).
class EngineSystem {
  public:
    virtual ~EngineSystem() = default;
    virtual void beginFrame() {}             // before anything else of the frame
    virtual void afterFixedUpdate(float) {}  // physics steps and reports contacts here
    virtual void processInput() {}           // after the fixed steps, before Update
    virtual void endFrame() {}               // after the frame's routines and destruction
    virtual void beforeSceneUnload() {}
};

class Engine {
  public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine that is running. There is one at a time (tests make a fresh one each); static game
    // operations such as a sound event by name reach the scene through it.
    static Engine& current();
    static bool exists();

    Log& log() { return log_; }
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Random& random() { return random_; }
    Resources& resources() { return resources_; }
    SceneManager& scenes() { return scenes_; }
    RoutineScheduler& routines() { return routines_; }
    const ObjectTable& objectTable() const { return table_; }

    // Screen size in pixels (the window's drawable size, or the headless size).
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    void setScreenSize(int w, int h) {
        screenWidth_ = w;
        screenHeight_ = h;
    }
    // Screen pixels per density-independent pixel (dp): the display's dpi / 160 natively, the device
    // pixel ratio in the browser, or what `--ui-scale` says. Touch and text sizes are checked in dp.
    float dpScale() const { return dpScale_; }
    void setDpScale(float pixelsPerDp) { dpScale_ = pixelsPerDp > 0 ? pixelsPerDp : 1.0f; }
    // The part of the screen clear of notches and rounded corners, as insets in pixels from each edge
    // (left, bottom, right, top); the interface is laid out inside it.
    Vec4 safeInsets() const { return safeInsets_; }
    void setSafeInsets(Vec4 leftBottomRightTop) { safeInsets_ = glm::max(leftBottomRightTop, Vec4(0)); }
    // The player's interface settings: a size factor (1 normal, 1.25 large) and whether controls marked
    // to follow the hand sit mirrored for a left-handed player.
    float interfaceSize() const { return interfaceSize_; }
    void setInterfaceSize(float factor) { interfaceSize_ = factor > 0 ? factor : 1.0f; }
    bool leftHanded() const { return leftHanded_; }
    void setLeftHanded(bool left) { leftHanded_ = left; }

    // Objects.
    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    // A template object outside the scene: never updated, found by no lookup; children made with it as
    // parent are templates too.
    GameObject& createPrototype(std::string name);
    // Deep copy of a hierarchy with references inside it remapped; the root is named "<name>(Clone)".
    GameObject& instantiate(const GameObject& original, Vec3 position, Quat rotation,
                            GameObject* parent = nullptr);
    GameObject& instantiate(const GameObject& original, GameObject* parent = nullptr);
    // Takes effect at the end of the frame.
    void destroy(GameObject& object);
    // Destroys at once; for templates and for code that runs outside the frame loop.
    void destroyImmediate(GameObject& object) { destroyNow(object); }
    void dontDestroyOnLoad(GameObject& object);

    // Lookups see active scene objects only (except `allObjects`).
    std::vector<GameObject*> findGameObjectsWithTag(std::string_view tag) const;
    GameObject* findWithTag(std::string_view tag) const;
    std::size_t countWithTag(std::string_view tag) const;
    GameObject* find(std::string_view name) const;
    template <class T>
    T* findObjectOfType() const {
        for (GameObject* o : objects_)
            if (o->activeInHierarchy())
                if (T* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> findObjectsOfType() const {
        std::vector<T*> out;
        for (GameObject* o : objects_)
            if (o->activeInHierarchy())
                for (T* t : o->getComponents<T>()) out.push_back(t);
        return out;
    }
    // Every scene object, persistent ones included, active or not, in creation order.
    const std::vector<GameObject*>& allObjects() const { return objects_; }

    // The frame loop: fixed steps, input, Update, routines, destruction, scene switch.
    void frame(float realDeltaSeconds);

    // Systems. Each program installs its systems in one place when it sets itself up
    // (`installStandardSystems` and the install calls of the systems that take settings); nothing installs
    // one on first use. A second system of one type replaces the first: the new one takes the old one's
    // place in the frame order, and the old one is destroyed at the end of the frame when a frame runs, at
    // the end of the walk over the systems when one runs (its own handler may be what replaced it), at once
    // otherwise. Whatever still refers to the old one must be gone by then. A system added during a frame
    // joins each step of the loop from the next time that step runs.
    template <class T, class... Args>
    T& addSystem(Args&&... args) {
        auto s = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *s;
        placeSystem(systemSlot<T>(), std::move(s));
        return ref;
    }
    // The engine's system of a type, or null when none is installed.
    template <class T>
    T* system() const {
        const std::size_t slot = systemSlot<T>();
        return slot < systemSlots_.size() ? static_cast<T*>(systemSlots_[slot]) : nullptr;
    }
    // The engine's system of a type; a missing one is a fault of the program's set-up, which ends the
    // program with a message naming it.
    template <class T>
    T& requireSystem(const char* name) const {
        if (T* s = system<T>()) return *s;
        missingSystem(name);
    }
    std::size_t systemCount() const { return systems_.size(); }

    // Building a scene or a clone: lifecycle calls wait until the outermost batch ends, so that a
    // builder can wire every field before any Awake runs.
    void beginBatch() { ++batchDepth_; }
    void endBatch();
    // A batch for the length of a scope: `Engine::Batch batch(engine);`.
    class Batch {
      public:
        explicit Batch(Engine& engine) : engine_(engine) { engine_.beginBatch(); }
        ~Batch() { engine_.endBatch(); }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

      private:
        Engine& engine_;
    };

    // Runs Start on every component that is due, in creation order.
    void runPendingStarts();
    // Applies a requested scene switch now (the frame loop does this at its end).
    void applyPendingSceneSwitch();
    // Destroys every non-persistent scene object at once (a scene switch does this).
    void unloadSceneObjects();

  private:
    // Every system type gets a small number the first time it is named, so that finding a system is an index.
    static std::size_t nextSystemSlot();
    [[noreturn]] static void missingSystem(const char* name);
    void placeSystem(std::size_t slot, std::unique_ptr<EngineSystem> system);
    // Calls a step of every system. Walks by index over the systems there were when it began, since a
    // handler may add or replace one.
    template <class Step>
    void eachSystem(Step step) {
        holdSystems();
        for (std::size_t i = 0, n = systems_.size(); i < n; ++i) step(*systems_[i]);
        releaseSystems();
    }
    // While a frame or a walk over the systems runs, replaced systems are kept; the last release ends them.
    void holdSystems() { ++systemHolds_; }
    void releaseSystems() {
        if (--systemHolds_ == 0) replacedSystems_.clear();
    }
    template <class T>
    static std::size_t systemSlot() {
        static const std::size_t slot = nextSystemSlot();
        return slot;
    }

    friend class GameObject;
    friend class Component;
    GameObject& makeObject(std::string name, GameObject* parent, bool inWorld, bool activeSelf,
                           std::string tag);
    void activateComponent(Component& c);
    void onActiveChanged(GameObject& o, bool nowActive);
    void onTagChanged(GameObject& o, const std::string& oldTag);
    void componentAttached(Component& c);
    void componentRemoved(Component& c);
    void freeAtFrameEnd(std::unique_ptr<Component> removed);
    void deliverEnable(Component& c);
    void deliverDisable(Component& c);
    void queueStart(Component& c);
    void destroyNow(GameObject& o);
    void flushDestroyed();
    void runFixedUpdates();
    void runUpdates();
    std::vector<GameObject*>& tagList(const std::string& tag);
    void tagInsert(GameObject& o);
    void tagErase(GameObject& o, const std::string& tag);

    Log log_;
    Time time_;
    Random random_;
    ObjectTable table_;
    RoutineScheduler routines_{time_};
    Resources resources_{*this};
    SceneManager scenes_{*this};
    std::vector<GameObject*> objects_;                                    // scene objects in creation order
    std::unordered_map<std::string, std::vector<GameObject*>> tagIndex_;  // active objects, creation order
    std::string lastTag_;                                                 // the list tagList gave last
    std::vector<GameObject*>* lastTagList_ = nullptr;
    std::vector<Ref<Component>> pendingStarts_;
    CloneScope::Map cloneOrderSpare_;  // lent to instantiate
    std::vector<Component*> pendingAwake_;
    std::vector<ObjectRef> destroyQueue_;
    std::vector<std::unique_ptr<Component>> removedComponents_;  // freed at the end of the frame
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::vector<EngineSystem*> systemSlots_;                      // by systemSlot<T>()
    std::vector<std::unique_ptr<EngineSystem>> replacedSystems_;  // kept until the last release
    int systemHolds_ = 0;                                         // frames and system walks under way
    uint64_t nextSerial_ = 1;
    int batchDepth_ = 0;
    int screenWidth_ = 1280;
    int screenHeight_ = 720;
    float dpScale_ = 1;
    Vec4 safeInsets_{0, 0, 0, 0};
    float interfaceSize_ = 1;
    bool leftHanded_ = false;
    Engine* previous_ = nullptr;
};

}  // namespace rubble
