/*
 * Runs a world of game objects and drives each frame in a fixed order. makeObject hands an object
 * to the table that owns it and lists it in objects_ when it is in the world. Changes of activity
 * come back through onActiveChanged, which keeps the tag index and sends components their
 * lifecycle calls. Those calls wait in pendingAwake_ while a batch is open, and Start waits in
 * pendingStarts_ until the frame loop drains it. Objects passed to destroy are queued and go after
 * Update and the routines. Handlers may change the lists being walked, so many walks go by index
 * or over a list swapped out first.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <utility>

namespace rubble {

namespace {
Engine* gCurrent = nullptr;
constexpr double kFixedEpsilon = 1e-7;
}  // namespace

Engine::Engine() : previous_(gCurrent) {
    gCurrent = this;
}

Engine::~Engine() {
    scenes_.cancelBackgroundLoads();  // their half-built templates go while the engine still stands
    // Scene objects first (their OnDestroy may still use systems), then templates, then systems.
    while (!objects_.empty()) {
        // The oldest object may have been placed under a younger one, so climb to its root first.
        // destroyNow takes the whole tree out of objects_, and the loop also catches objects made
        // by an OnDestroy.
        GameObject* root = objects_.front();
        while (root->parent()) root = root->parent();
        destroyNow(*root);
    }
    removedComponents_.clear();
    // Templates are not in objects_, so the loop above has not touched them.
    resources_.clearBuiltTemplates();
    replacedSystems_.clear();
    systems_.clear();
    // Engines nest: the one that was current when this one was built becomes current again.
    gCurrent = previous_;
}

Engine& Engine::current() {
    if (!gCurrent) {
        std::fprintf(stderr, "rubble: no engine is running\n");
        std::abort();
    }
    return *gCurrent;
}

bool Engine::exists() {
    return gCurrent != nullptr;
}

// Numbers are handed out once per system type for the whole process, not per engine, starting at
// 0. A fresh engine can therefore meet a high slot first, and placeSystem fills the gap with
// nulls.
std::size_t Engine::nextSystemSlot() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

void Engine::missingSystem(const char* name) {
    std::fprintf(stderr, "rubble: the engine has no %s system; the program's set-up must install it\n", name);
    std::abort();
}

// systemSlots_ finds a system by type and owns nothing; systems_ owns them and sets the frame
// order. Both must change together.
void Engine::placeSystem(std::size_t slot, std::unique_ptr<EngineSystem> system) {
    if (systemSlots_.size() <= slot) systemSlots_.resize(slot + 1, nullptr);
    EngineSystem* old = std::exchange(systemSlots_[slot], system.get());
    if (!old) {
        systems_.push_back(std::move(system));
        return;
    }
    auto place =
        std::find_if(systems_.begin(), systems_.end(), [old](const auto& s) { return s.get() == old; });
    // The new system takes the old one's index, so the frame order stays as it was. With no hold
    // open, the old one dies when this function returns.
    std::unique_ptr<EngineSystem> replaced = std::exchange(*place, std::move(system));
    if (systemHolds_ > 0) replacedSystems_.push_back(std::move(replaced));
}

// ---- objects ---------------------------------------------------------------------------------------

GameObject& Engine::makeObject(std::string name, GameObject* parent, bool inWorld, bool activeSelf,
                               std::string tag) {
    auto owned = std::make_unique<GameObject>(*this, std::move(name), inWorld);
    GameObject& o = *owned;
    // The table now owns the object; the reference stays good because the object itself does not
    // move.
    o.id_ = table_.insert(std::move(owned));
    o.serial_ = nextSerial_++;
    o.activeSelf_ = activeSelf;
    o.tag_ = std::move(tag);
    if (inWorld) objects_.push_back(&o);
    if (parent) {
        o.parent_ = parent;
        parent->children_.push_back(&o);
        o.persistent_ = parent->persistent_;
    }
    // Must come last: going active puts the object in the tag index, which needs its tag and
    // serial. An object outside the world stays inactive whatever its parent is.
    o.refreshActive(parent ? parent->activeInHierarchy_ : true);
    return o;
}

GameObject& Engine::createObject(std::string name, GameObject* parent) {
    return makeObject(std::move(name), parent, parent ? parent->inWorld() : true, true, "Untagged");
}

GameObject& Engine::createPrototype(std::string name) {
    return makeObject(std::move(name), nullptr, false, true, "Untagged");
}

GameObject& Engine::instantiate(const GameObject& original, GameObject* parent) {
    return instantiate(original, original.transform().localPosition(), original.transform().localRotation(),
                       parent);
}

GameObject& Engine::instantiate(const GameObject& original, Vec3 position, Quat rotation,
                                GameObject* parent) {
    beginBatch();
    // Template object -> clone, in the template's order. The list is lent out by the engine, so that
    // placing many clones does not make a list for each; a clone made while another is copied gets its own.
    CloneScope::Map order = std::move(cloneOrderSpare_);
    order.clear();
    // A clone under a template is itself a template, so its components are not woken.
    const bool inWorld = parent ? parent->inWorld() : true;

    // The hierarchy first, so that every reference into it can be remapped when components are copied.
    auto copyTree = [&](auto& self, const GameObject& src, GameObject* dstParent) -> GameObject& {
        std::string name = dstParent ? src.name() : src.name() + "(Clone)";
        GameObject& dst = makeObject(std::move(name), dstParent, inWorld, src.activeSelf(), src.tag());
        dst.setLayer(src.layer());
        dst.transform().setLocalPosition(src.transform().localPosition());
        dst.transform().setLocalRotation(src.transform().localRotation());
        dst.transform().setLocalScale(src.transform().localScale());
        dst.components_.reserve(src.components().size());
        order.emplace_back(&src, &dst);
        for (const GameObject* child : src.children()) self(self, *child, &dst);
        return dst;
    };
    // Copied without a parent even when one is given, because copyTree adds "(Clone)" only to an
    // object that has none. The real parent is set just below.
    GameObject& root = copyTree(copyTree, original, nullptr);
    if (parent) root.setParent(parent, false);
    root.transform().setPositionAndRotation(position, rotation);
    {
        CloneScope::Map sorted;
        // The scope gets the pairs sorted by template address, while order itself keeps the
        // template's order for attaching the components. A single pair is already sorted, so no
        // copy is made. std::less is used because plain < gives no dependable order for unrelated
        // pointers.
        if (order.size() > 1) {
            sorted = order;
            std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
                return std::less<const GameObject*>()(a.first, b.first);
            });
        }
        CloneScope scope(order.size() > 1 ? sorted : order);
        // Components are attached while the batch is still open, so no Awake runs until every
        // clone has all of its components.
        for (auto& [src, dst] : order)
            for (const auto& c : src->components()) dst->attach(c->clone());
    }
    cloneOrderSpare_ = std::move(order);
    endBatch();
    return root;
}

void Engine::destroy(GameObject& object) {
    // Queues a reference, not a pointer. Asking twice is harmless: by the second turn the
    // reference is empty or the object is marked as pending.
    destroyQueue_.push_back(object.ref());
}

void Engine::dontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object;
    while (root->parent()) root = root->parent();
    // Marks the whole tree from its root, since unloadSceneObjects looks only at roots. Children
    // made later take the mark from their parent in makeObject.
    auto mark = [](auto& self, GameObject& o) -> void {
        o.persistent_ = true;
        for (GameObject* c : o.children()) self(self, *c);
    };
    mark(mark, *root);
}

// Works in passes over the whole subtree: mark, disable, OnDestroy, unlink, free. No object is
// freed until every handler has run, so an OnDestroy can still reach the rest of its tree.
void Engine::destroyNow(GameObject& root) {
    std::vector<GameObject*> subtree;
    auto collect = [&](auto& self, GameObject& o) -> void {
        subtree.push_back(&o);
        for (GameObject* c : o.children()) self(self, *c);
    };
    collect(collect, root);
    // The mark makes refreshActive give false for each of them, so a handler cannot bring one
    // back, and it stops flushDestroyed from destroying an object twice.
    for (GameObject* o : subtree) o->destroyPending_ = true;
    root.refreshActive(false);  // OnDisable, routines end, tag index updated
    // Backwards, so children get OnDestroy before their parents. A component that never woke gets
    // none.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it)
        for (auto& c : (*it)->components_) {
            routines_.stopAll(*c);
            if (c->awoken_) c->OnDestroy();
        }
    if (root.parent_) std::erase(root.parent_->children_, &root);
    root.parent_ = nullptr;
    std::erase_if(objects_, [](GameObject* o) { return o->destroyPending_; });
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) table_.release((*it)->id_);
}

void Engine::flushDestroyed() {
    // An OnDestroy may ask for more objects to be destroyed. Those land in the emptied queue and
    // go in the next round, within the same frame.
    while (!destroyQueue_.empty()) {
        std::vector<ObjectRef> queue;
        queue.swap(destroyQueue_);
        for (ObjectRef& r : queue)
            if (GameObject* o = r.get(); o && !o->destroyPending_) destroyNow(*o);
    }
    removedComponents_.clear();
}

void Engine::unloadSceneObjects() {
    // The roots are gathered first because destroyNow removes entries from objects_.
    std::vector<GameObject*> roots;
    for (GameObject* o : objects_)
        if (!o->parent() && !o->persistent()) roots.push_back(o);
    for (GameObject* o : roots) destroyNow(*o);
}

// ---- lookups ---------------------------------------------------------------------------------------

std::vector<GameObject*> Engine::findGameObjectsWithTag(std::string_view tag) const {
    auto it = tagIndex_.find(std::string(tag));
    return it == tagIndex_.end() ? std::vector<GameObject*>{} : it->second;
}

GameObject* Engine::findWithTag(std::string_view tag) const {
    auto it = tagIndex_.find(std::string(tag));
    // Lists stay in the index when they run empty, so finding the tag does not mean there is an
    // object. The front one is the oldest active object.
    return it == tagIndex_.end() || it->second.empty() ? nullptr : it->second.front();
}

std::size_t Engine::countWithTag(std::string_view tag) const {
    auto it = tagIndex_.find(std::string(tag));
    return it == tagIndex_.end() ? 0 : it->second.size();
}

GameObject* Engine::find(std::string_view name) const {
    for (GameObject* o : objects_)
        if (o->activeInHierarchy() && o->name() == name) return o;
    return nullptr;
}

std::vector<GameObject*>& Engine::tagList(const std::string& tag) {
    // Objects come and go in runs of one tag (a level's pieces), so the list last asked for is kept at hand.
    // Lists are never removed from the index, and its nodes stay where they are.
    if (!lastTagList_ || lastTag_ != tag) {
        lastTagList_ = &tagIndex_[tag];
        lastTag_ = tag;
    }
    return *lastTagList_;
}

void Engine::tagInsert(GameObject& o) {
    auto& list = tagList(o.tag());
    if (list.empty() || list.back()->serial() < o.serial()) {
        list.push_back(&o);  // the usual case: the newest object
        return;
    }
    // An older object that became active again goes back to its place by serial: with 3, 7, 12 in
    // the list, 9 goes before 12.
    auto pos = std::upper_bound(list.begin(), list.end(), o.serial(),
                                [](uint64_t s, const GameObject* x) { return s < x->serial(); });
    list.insert(pos, &o);
}

void Engine::tagErase(GameObject& o, const std::string& tag) {
    auto& list = tagList(tag);
    auto pos = std::lower_bound(list.begin(), list.end(), o.serial(),
                                [](const GameObject* x, uint64_t s) { return x->serial() < s; });
    // The pointer is compared because the search gives the first serial not below this one, which
    // is another object when this one is not listed.
    if (pos != list.end() && *pos == &o) list.erase(pos);
}

void Engine::onTagChanged(GameObject& o, const std::string& oldTag) {
    // Inactive objects are not in the index; they enter under their current tag when they become
    // active.
    if (!o.activeInHierarchy()) return;
    tagErase(o, oldTag);
    tagInsert(o);
}

// ---- lifecycle -------------------------------------------------------------------------------------

void Engine::onActiveChanged(GameObject& o, bool nowActive) {
    if (nowActive) {
        tagInsert(o);
        // By index and with the size read afresh, since an Awake or OnEnable may attach another
        // component to this object.
        for (std::size_t i = 0; i < o.components_.size(); ++i) activateComponent(*o.components_[i]);
    } else {
        tagErase(o, o.tag());
        for (std::size_t i = 0; i < o.components_.size(); ++i) {
            Component& c = *o.components_[i];
            routines_.stopAll(c);
            deliverDisable(c);
        }
    }
}

void Engine::componentAttached(Component& c) {
    if (c.owner_->activeInHierarchy()) activateComponent(c);
}

// The removed component gets its last calls while it is still in its slot; detach swaps it out
// afterwards.
void Engine::componentRemoved(Component& c) {
    routines_.stopAll(c);
    deliverDisable(c);
    if (c.awoken_) c.OnDestroy();
    std::erase(pendingAwake_, &c);  // removed inside a batch, before it woke
}

void Engine::freeAtFrameEnd(std::unique_ptr<Component> removed) {
    removedComponents_.push_back(std::move(removed));
}

// Brings a component as far along Awake, OnEnable and the queue for Start as its state allows. It
// may be called again at any time: each flag is set before its call, so a handler that leads back
// here does not cause a second one.
void Engine::activateComponent(Component& c) {
    if (batchDepth_ > 0) {
        pendingAwake_.push_back(&c);
        return;
    }
    if (!c.owner_->activeInHierarchy()) return;
    if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
        // Awake may have deactivated its own object. OnEnable and Start then wait for the next
        // activation.
        if (!c.owner_->activeInHierarchy()) return;
    }
    if (c.enabled_ && !c.enableSent_) {
        c.enableSent_ = true;
        c.OnEnable();
    }
    if (c.enabled_ && !c.started_) queueStart(c);
}

void Engine::deliverEnable(Component& c) {
    activateComponent(c);
}

void Engine::deliverDisable(Component& c) {
    // OnDisable goes out only to pair with an OnEnable that was sent.
    if (!c.enableSent_) return;
    c.enableSent_ = false;
    c.OnDisable();
}

void Engine::queueStart(Component& c) {
    if (c.startQueued_) return;
    c.startQueued_ = true;
    pendingStarts_.emplace_back(&c);
}

void Engine::endBatch() {
    assert(batchDepth_ > 0);
    // The depth must be 0 before the list is walked, or activateComponent would only queue
    // everything again. The list is swapped out because an Awake may open a batch of its own.
    if (--batchDepth_ > 0) return;
    std::vector<Component*> pending;
    pending.swap(pendingAwake_);
    for (Component* c : pending) activateComponent(*c);
    // The list goes back for the next batch, so that a batch of thousands does not grow it again each time.
    if (pendingAwake_.empty()) {
        pending.clear();
        pendingAwake_.swap(pending);
    }
}

void Engine::runPendingStarts() {
    // A Start may create components whose own Start is then due, so rounds go on until none is
    // left.
    while (!pendingStarts_.empty()) {
        std::vector<Ref<Component>> due;
        due.swap(pendingStarts_);
        for (auto& ref : due) {
            Component* c = ref.get();
            if (!c) continue;
            // Cleared before the checks, so that a component dropped here for being inactive can
            // be queued again.
            c->startQueued_ = false;
            if (c->started_) continue;
            if (!c->isActiveAndEnabled()) continue;  // queued again when it is next enabled
            c->started_ = true;
            c->Start();
        }
        if (pendingStarts_.empty()) {  // keep the room for the next time
            due.clear();
            pendingStarts_.swap(due);
        }
    }
}

// ---- frame loop ------------------------------------------------------------------------------------

void Engine::runFixedUpdates() {
    // Objects made during the walk are reached too, but their components are passed over until
    // runPendingStarts has started them.
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        GameObject* o = objects_[i];
        if (!o->activeInHierarchy_) continue;
        for (std::size_t j = 0; j < o->components_.size(); ++j) {
            Component& c = *o->components_[j];
            if (c.enabled_ && c.started_) c.FixedUpdate();
            if (!o->activeInHierarchy_) break;
        }
    }
}

void Engine::runUpdates() {
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        GameObject* o = objects_[i];
        if (!o->activeInHierarchy_) continue;
        for (std::size_t j = 0; j < o->components_.size(); ++j) {
            Component& c = *o->components_[j];
            if (c.enabled_ && c.started_) c.Update();
            if (!o->activeInHierarchy_) break;
        }
    }
}

void Engine::frame(float realDeltaSeconds) {
    // A long stall counts as kMaxFrameTime at most, which bounds the fixed steps it can cause, and
    // a negative delta counts as 0.
    const float dt = std::clamp(realDeltaSeconds, 0.0f, Time::kMaxFrameTime);
    ++time_.frameCount;
    time_.unscaledDeltaTime = dt;
    time_.unscaledTime += dt;
    const float scaled = dt * time_.timeScale * time_.playerSpeed;
    const double frameTime = time_.time + scaled;

    // Held for the whole frame on top of the hold in each eachSystem, so a system replaced midway
    // lives until the release at the end.
    holdSystems();
    eachSystem([](EngineSystem& s) { s.beginFrame(); });
    runPendingStarts();

    // Fixed steps for each 0.02 s of scaled game time that is due.
    while (time_.fixedTime + time_.fixedDeltaTime <= frameTime + kFixedEpsilon) {
        time_.fixedTime += time_.fixedDeltaTime;
        time_.time = time_.fixedTime;
        time_.deltaTime = time_.fixedDeltaTime;
        time_.inFixedStep = true;
        runFixedUpdates();
        eachSystem([this](EngineSystem& s) { s.afterFixedUpdate(time_.fixedDeltaTime); });
        time_.inFixedStep = false;
        runPendingStarts();
    }
    // The steps left their own time and delta in the clock; Update and the routines need the
    // frame's.
    time_.time = frameTime;
    time_.deltaTime = scaled;

    eachSystem([](EngineSystem& s) { s.processInput(); });
    // Starts what input handlers created, so that it gets its first Update this frame.
    runPendingStarts();
    runUpdates();
    routines_.resumeDue();
    flushDestroyed();
    scenes_.advanceBackgroundLoads();
    applyPendingSceneSwitch();
    eachSystem([](EngineSystem& s) { s.endFrame(); });
    releaseSystems();
}

void Engine::applyPendingSceneSwitch() {
    if (!scenes_.switchPending()) return;
    // Systems are told first, while the old scene's objects still exist.
    eachSystem([](EngineSystem& s) { s.beforeSceneUnload(); });
    scenes_.applyPendingSwitch();
}

}  // namespace rubble
