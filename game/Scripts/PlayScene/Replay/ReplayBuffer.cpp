/*
 * Recording starts with begin, which picks a slot and makes it current; addPose and addEffect then
 * append to that slot's stretch of two flat arrays. Reading goes through at, which turns an age
 * into a slot and returns views of the same arrays, cut to the slot's counts.
 */
#include "game/Scripts/PlayScene/Replay/ReplayBuffer.h"

#include <cassert>

#include "engine/core/StdCompat.h"  // make_unique_for_overwrite

namespace rubble {

// Poses and effects stay uninitialised, as clearing them here would touch all their pages at once.
ReplayBuffer::ReplayBuffer()
    : slots_(std::make_unique<Slot[]>(kFrames)),
      poses_(std::make_unique_for_overwrite<Pose[]>(std::size_t(kFrames) * kPosesPerFrame)),
      effects_(std::make_unique_for_overwrite<Effect[]>(std::size_t(kFrames) * kEffectsPerFrame)),
      warmer_(kFrames, 50, [this](int slot) {
          PageWarmer::touchPages(poses_.get() + std::size_t(slot) * kPosesPerFrame,
                                 kPosesPerFrame * sizeof(Pose));
          PageWarmer::touchPages(effects_.get() + std::size_t(slot) * kEffectsPerFrame,
                                 kEffectsPerFrame * sizeof(Effect));
      }) {}

void ReplayBuffer::begin(double time) {
    int slot;
    if (count_ < kFrames) {
        slot = (head_ + count_) % kFrames;
        ++count_;
    } else {
        // When full with head_ at 749, slot 749 is reused and head_ wraps to 0, now the oldest.
        slot = head_;
        head_ = (head_ + 1) % kFrames;
    }
    // Until the ring fills, head_ stays 0, so steps 0 to 749 land in slots 0 to 749.
    if (next_ < uint64_t(kFrames)) warmer_.claim(slot);  // the slot's first use
    // Zero counts drop the slot's old entries without clearing them.
    slots_[std::size_t(slot)] = {time, next_++, 0, 0};
    current_ = slot;
}

bool ReplayBuffer::addPose(const Pose& pose) {
    if (current_ < 0) return false;
    Slot& s = slots_[std::size_t(current_)];
    if (s.poses >= kPosesPerFrame) return false;
    poses_[std::size_t(current_) * kPosesPerFrame + std::size_t(s.poses++)] = pose;
    return true;
}

bool ReplayBuffer::addEffect(const Effect& effect) {
    if (current_ < 0) return false;
    Slot& s = slots_[std::size_t(current_)];
    if (s.effects >= kEffectsPerFrame) return false;
    effects_[std::size_t(current_) * kEffectsPerFrame + std::size_t(s.effects++)] = effect;
    return true;
}

// The spans point into the ring, so they show this frame only until begin reuses its slot.
ReplayBuffer::Frame ReplayBuffer::at(int i) const {
    assert(i >= 0 && i < count_);
    const std::size_t slot = std::size_t((head_ + i) % kFrames);
    const Slot& s = slots_[slot];
    return {s.time,
            s.step,
            {poses_.get() + slot * kPosesPerFrame, std::size_t(s.poses)},
            {effects_.get() + slot * kEffectsPerFrame, std::size_t(s.effects)}};
}

std::size_t ReplayBuffer::boundBytes() {
    return sizeof(ReplayBuffer) +
           std::size_t(kFrames) * (sizeof(Slot) + std::size_t(kPosesPerFrame) * sizeof(Pose) +
                                   std::size_t(kEffectsPerFrame) * sizeof(Effect));
}

// The storage is taken whole, so what the ring holds is its bound from the start.
std::size_t ReplayBuffer::bytes() const {
    return boundBytes();
}

}  // namespace rubble
