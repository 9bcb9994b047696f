/*
 * Keeps an object's place in the hierarchy, its activity and its components, and reports changes
 * to the engine, which sends the lifecycle calls. Activity flows from parent to children through
 * refreshActive, where changes of flag, parent or pending destruction all end up. A component's
 * slot does not shift when another is removed, so walks by index can go on.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace rubble {

namespace {

// What holds a removed component's place: never enabled, does nothing and dumps nothing.
class RemovedComponent final : public Component {
    RUBBLE_COMPONENT(RemovedComponent)
};

}  // namespace

GameObject::GameObject(Engine& engine, std::string name, bool inWorld)
    : engine_(&engine), name_(std::move(name)), inWorld_(inWorld), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::setTag(std::string tag) {
    if (tag == tag_) return;
    std::string old = std::move(tag_);
    tag_ = std::move(tag);
    // The old tag goes along because the engine must take the object out of that tag's list.
    engine_->onTagChanged(*this, old);
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::refreshActive(bool parentActive) {
    bool now = inWorld_ && !destroyPending_ && parentActive && activeSelf_;
    // Only a real change is reported. A child with its own flag set under an inactive parent stays
    // inactive and hears nothing.
    if (now != activeInHierarchy_) {
        activeInHierarchy_ = now;
        engine_->onActiveChanged(*this, now);
    }
    // Children see the change after their parent; a child deactivated by its parent's OnDisable still
    // ends up consistent because refreshActive reads the flags afresh.
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->refreshActive(activeInHierarchy_);
}

void GameObject::setParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    for (GameObject* p = parent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    // The world pose is read before the links change, since it depends on the old parent.
    Vec3 worldPos = transform_.position();
    Quat worldRot = transform_.rotation();
    Vec3 worldScale = transform_.lossyScale();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        transform_.setPosition(worldPos);
        transform_.setRotation(worldRot);
        Vec3 ps = parent_ ? parent_->transform_.lossyScale() : Vec3(1);
        // A world scale of 6 under a parent scaled by 2 gives a local scale of 3. An axis where
        // the parent's scale is 0 gets 0 instead of a division by zero.
        transform_.setLocalScale({ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                                  ps.z != 0 ? worldScale.z / ps.z : 0});
    }
    ++transform_.version_;
    refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

GameObject* GameObject::findChild(std::string_view path) const {
    std::size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (GameObject* c : children_) {
        if (c->name_ != head) continue;
        if (slash == std::string_view::npos) return c;
        // Siblings may share a name: for "Arm/Hand", an "Arm" without a "Hand" is passed over and
        // the next "Arm" is tried.
        if (GameObject* found = c->findChild(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

std::string GameObject::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

void GameObject::attach(std::unique_ptr<Component> component) {
    component->owner_ = this;
    component->slot_ = uint32_t(components_.size());
    components_.push_back(std::move(component));
    // Owner and slot must be set by now, as this may run Awake at once.
    engine_->componentAttached(*components_.back());
}

void GameObject::detach(Component& component) {
    engine_->componentRemoved(component);
    std::unique_ptr<Component> standIn = std::make_unique<RemovedComponent>();
    standIn->owner_ = this;
    standIn->slot_ = component.slot_;
    standIn->enabled_ = false;
    // Disabled and already awake, so activateComponent finds nothing to send it.
    standIn->awoken_ = true;
    // Looked up only after componentRemoved, whose handlers may attach components and so move the
    // list's storage.
    std::unique_ptr<Component>& place = components_[component.slot_];
    place.swap(standIn);
    engine_->freeAtFrameEnd(std::move(standIn));  // now the removed component
}

void GameObject::sendCollisionEnter(const Collision& collision) {
    if (!activeInHierarchy_) return;
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.enabled_ && c.awoken_) c.OnCollisionEnter(collision);
        if (!activeInHierarchy_) break;  // a handler took the object out of play
    }
}

}  // namespace rubble
