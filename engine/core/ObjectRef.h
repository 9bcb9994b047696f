#pragma once
// Weak handles to scene objects and their components: a slot and a generation, so a destroyed object
// reads as null and a reused slot never aliases an old handle.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace rubble {

class GameObject;
class Component;

// The engine's table of live objects (scene objects and templates alike). Handles resolve through it.
class ObjectTable {
  public:
    struct Id {
        uint32_t index = 0;
        uint32_t generation = 0;
    };
    Id insert(std::unique_ptr<GameObject> object);
    // Frees the slot; every handle to it reads null from now on.
    std::unique_ptr<GameObject> release(Id id);
    GameObject* resolve(uint32_t index, uint32_t generation) const {
        if (index >= slots_.size()) return nullptr;
        const Slot& s = slots_[index];
        return s.generation == generation ? s.object.get() : nullptr;
    }
    std::size_t liveCount() const { return slots_.size() - free_.size(); }

  private:
    struct Slot {
        std::unique_ptr<GameObject> object;
        uint32_t generation = 1;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
};

// A weak reference to a scene object. Copying a handle while a hierarchy is being cloned maps a reference
// into the copied hierarchy onto the clone's own object; references outside it stay as they are.
class ObjectRef {
  public:
    ObjectRef() = default;
    ObjectRef(std::nullptr_t) {}
    ObjectRef(const GameObject* object);
    ObjectRef(const GameObject& object) : ObjectRef(&object) {}
    ObjectRef(const ObjectRef& other);
    ObjectRef& operator=(const ObjectRef& other);
    // A move keeps the handle as it is (only copies made while cloning are remapped), so lists of handles
    // grow without remapping every element.
    ObjectRef(ObjectRef&& other) noexcept = default;
    ObjectRef& operator=(ObjectRef&& other) noexcept = default;

    GameObject* get() const { return table_ ? table_->resolve(index_, generation_) : nullptr; }
    GameObject* operator->() const { return get(); }
    GameObject& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const ObjectRef& o) const {
        return table_ == o.table_ && index_ == o.index_ && generation_ == o.generation_;
    }
    bool sameSlot(uint32_t index, uint32_t generation) const {
        return index_ == index && generation_ == generation;
    }

  private:
    friend class CloneScope;
    void assignFrom(const ObjectRef& other);
    const ObjectTable* table_ = nullptr;
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

// While alive, copied handles are remapped from template objects to their clones.
class CloneScope {
  public:
    // Template object -> its clone, sorted by the template object's address.
    using Map = std::vector<std::pair<const GameObject*, GameObject*>>;
    explicit CloneScope(const Map& sortedMap);
    ~CloneScope();
    CloneScope(const CloneScope&) = delete;
    CloneScope& operator=(const CloneScope&) = delete;
    static const GameObject* remap(const GameObject* original);

  private:
    const Map* previous_;
};

// A weak reference to a component: its object's handle and its place on the object.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* component);
    T* get() const;
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    GameObject* gameObject() const { return object_.get(); }

  private:
    ObjectRef object_;
    uint32_t slot_ = 0;
};

}  // namespace rubble
