#pragma once
// The base of every behaviour attached to a scene object, with the lifecycle the engine drives.
#include <memory>
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Collision.h"
#include "engine/core/Routine.h"

namespace rubble {

class Engine;
class GameObject;
class Transform;

// Where the state dump puts a component's fields in its object's entry: under the class name in
// "components", as one entry of "widgets", or as the object's "body" or "material".
enum class DumpPlace { Components, Widgets, Body, Material };

class Component {
  public:
    Component() = default;
    // Copies carry settings only; the owner and lifecycle state belong to the new object.
    Component(const Component& other) : enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    GameObject& gameObject() const { return *owner_; }
    // Place in the owner's component list; it never changes (a removed component's place is kept).
    uint32_t slot() const { return slot_; }
    Transform& transform() const;
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled and on an object that is active in the scene.
    bool isActiveAndEnabled() const;

    // Class name as the game knows it ("ElementScript"), and a deep copy for cloning templates.
    virtual const char* typeName() const = 0;
    virtual std::unique_ptr<Component> clone() const = 0;
    // Plain-value fields by name, for the state dump, and where in the object's entry they go.
    virtual void dumpFields(nlohmann::json& out) const;
    virtual DumpPlace dumpPlace() const { return DumpPlace::Components; }

    // Timed routines run on this component; they end when its object is deactivated or destroyed.
    RoutineId startCoroutine(Routine routine);
    void stopCoroutine(RoutineId id);
    void stopAllCoroutines();
    bool isRunning(RoutineId id) const;

  protected:
    // Lifecycle, called by the engine.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

  private:
    friend class GameObject;
    friend class Engine;
    GameObject* owner_ = nullptr;
    uint32_t slot_ = 0;  // place on the owner
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool enableSent_ = false;  // OnEnable delivered and not yet matched by OnDisable
};

// Declares the class name and the cloning of a component class.
#define RUBBLE_COMPONENT(ClassName)                               \
  public:                                                         \
    static constexpr const char* kTypeName = #ClassName;          \
    const char* typeName() const override {                       \
        return kTypeName;                                         \
    }                                                             \
    std::unique_ptr<::rubble::Component> clone() const override { \
        return std::make_unique<ClassName>(*this);                \
    }                                                             \
                                                                  \
  private:

}  // namespace rubble
