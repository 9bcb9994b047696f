#pragma once
// Internal to engine/physics: records owned by the world and found by handle. Each slot counts its uses, so
// a handle from an earlier use finds nothing. A record stays at its address while it lives (Bullet keeps
// pointers into body records).
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/StdCompat.h"  // make_unique_for_overwrite

namespace rubble::detail {

template <class Record, class Handle>
class SlotTable {
  public:
    // A new record, default-initialised: its members set themselves, and large storage (a body record's
    // Bullet body slot) is not zeroed first.
    std::pair<Handle, Record*> add() {
        uint32_t slot;
        if (!free_.empty()) {
            slot = free_.back();
            free_.pop_back();
        } else {
            slot = uint32_t(slots_.size());
            slots_.emplace_back();
        }
        Slot& s = slots_[slot];
        s.record = std::make_unique_for_overwrite<Record>();
        return {Handle{slot, s.generation}, s.record.get()};
    }

    // The record of a handle, or null when the handle is stale or empty.
    Record* find(Handle h) const {
        if (!h || h.slot >= slots_.size()) return nullptr;
        const Slot& s = slots_[h.slot];
        return s.generation == h.generation ? s.record.get() : nullptr;
    }

    // Frees the record; its slot's next use gets a new generation.
    void remove(Handle h) {
        if (!find(h)) return;
        Slot& s = slots_[h.slot];
        s.record.reset();
        if (++s.generation == 0) s.generation = 1;
        free_.push_back(h.slot);
    }

  private:
    struct Slot {
        std::unique_ptr<Record> record;
        uint32_t generation = 1;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
};

}  // namespace rubble::detail
