/*
 * Implements the slot table that owns the objects and the weak handles that resolve through it by
 * index and generation. While a CloneScope is alive on a thread, copying a handle looks its target
 * up in the scope's map and points the copy at the clone. The scope borrows the map, which must
 * outlive it.
 */
#include "engine/core/ObjectRef.h"

#include <algorithm>
#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace rubble {

namespace {
// Set while a hierarchy is being cloned: template object -> its clone.
thread_local const CloneScope::Map* gCloneMap = nullptr;
}  // namespace

ObjectTable::Id ObjectTable::insert(std::unique_ptr<GameObject> object) {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = uint32_t(slots_.size());
        slots_.emplace_back();
    }
    slots_[index].object = std::move(object);
    return {index, slots_[index].generation};
}

std::unique_ptr<GameObject> ObjectTable::release(Id id) {
    if (id.index >= slots_.size() || slots_[id.index].generation != id.generation) return nullptr;
    Slot& s = slots_[id.index];
    // A slot starts at generation 1, so a handle to slot 3 holds 3 and 1. After release the slot
    // is at 2 and that handle resolves to null, even once slot 3 holds another object.
    ++s.generation;
    free_.push_back(id.index);
    // Ownership goes to the caller, so the object may outlive its handles.
    return std::move(s.object);
}

ObjectRef::ObjectRef(const GameObject* object) {
    if (!object) return;
    table_ = &object->engine().objectTable();
    index_ = object->id().index;
    generation_ = object->id().generation;
}

ObjectRef::ObjectRef(const ObjectRef& other) {
    assignFrom(other);
}

ObjectRef& ObjectRef::operator=(const ObjectRef& other) {
    if (this != &other) assignFrom(other);
    return *this;
}

void ObjectRef::assignFrom(const ObjectRef& other) {
    table_ = other.table_;
    index_ = other.index_;
    generation_ = other.generation_;
    if (gCloneMap && table_) {
        // A handle that reads null, or whose target is not in the map, keeps its copied values.
        if (const GameObject* mapped = CloneScope::remap(other.get())) {
            index_ = mapped->id().index;
            generation_ = mapped->id().generation;
        }
    }
}

// The outer map is remembered and put back by the destructor, so nested scopes must end in reverse
// order.
CloneScope::CloneScope(const Map& sortedMap) : previous_(gCloneMap) {
    gCloneMap = &sortedMap;
}

CloneScope::~CloneScope() {
    gCloneMap = previous_;
}

const GameObject* CloneScope::remap(const GameObject* original) {
    if (!gCloneMap || !original) return nullptr;
    auto it = std::lower_bound(gCloneMap->begin(), gCloneMap->end(), original,
                               [](const auto& entry, const GameObject* key) {
                                   // std::less orders unrelated pointers consistently, which the
                                   // plain operator does not promise; the map must be sorted the
                                   // same way.
                                   return std::less<const GameObject*>()(entry.first, key);
                               });
    return it != gCloneMap->end() && it->first == original ? it->second : nullptr;
}

}  // namespace rubble
