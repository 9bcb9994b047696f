#pragma once
// A scene object: name, tag, active flag, place in the hierarchy, transform and components.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Transform.h"

namespace rubble {

class Engine;

class GameObject {
  public:
    GameObject(Engine& engine, std::string name, bool inWorld);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    Engine& engine() const { return *engine_; }
    ObjectRef ref() const { return ObjectRef(this); }
    ObjectTable::Id id() const { return id_; }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag);
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    // Physics layer, 0..31; queries take a mask of layers.
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    // Active flag of the object itself, and whether it and all its parents are active.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    // Scene objects take part in the frame; templates (kept by the resource store) never do.
    bool inWorld() const { return inWorld_; }
    bool persistent() const { return persistent_; }
    bool destroyPending() const { return destroyPending_; }
    uint64_t serial() const { return serial_; }  // creation order

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    // Re-parents; with worldPositionStays the world pose is kept, otherwise the local pose is.
    void setParent(GameObject* parent, bool worldPositionStays = true);
    // Child by name, or by a path of names separated by "/" ("Fill Area/Fill").
    GameObject* findChild(std::string_view path) const;
    // Slash-separated names from the root down to this object.
    std::string path() const;

    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = detail::componentAs<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = detail::componentAs<T>(c.get())) out.push_back(t);
        return out;
    }
    // First component of the type on this object or below it, depth first, own object first.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_ && inWorld_) return nullptr;
        if (T* t = getComponent<T>()) return t;
        for (GameObject* child : children_)
            if (T* t = child->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    // Takes the first component of type T off the object, at once and safely during a frame: it stops
    // (OnDisable, OnDestroy, its routines end) and an inert stand-in takes its place in the list, so a loop
    // over the components goes on and references to the others stay; the component itself is freed at the
    // end of the frame. False when the object has none.
    template <class T>
    bool removeComponent() {
        T* c = getComponent<T>();
        if (!c) return false;
        detach(*c);
        return true;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    Component* componentAt(uint32_t slot) const {
        return slot < components_.size() ? components_[slot].get() : nullptr;
    }

    // Delivers a contact-begin event to every enabled component.
    void sendCollisionEnter(const Collision& collision);

  private:
    friend class Engine;
    void attach(std::unique_ptr<Component> component);
    void detach(Component& component);
    void refreshActive(bool parentActive);

    Engine* engine_;
    ObjectTable::Id id_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool inWorld_;
    bool persistent_ = false;
    bool destroyPending_ = false;
    uint64_t serial_ = 0;
    Transform transform_;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
Ref<T>::Ref(T* component) {
    if (!component) return;
    object_ = ObjectRef(&component->gameObject());
    slot_ = component->slot();
}

template <class T>
T* Ref<T>::get() const {
    GameObject* o = object_.get();
    return o ? detail::componentAs<T>(o->componentAt(slot_)) : nullptr;
}

}  // namespace rubble
