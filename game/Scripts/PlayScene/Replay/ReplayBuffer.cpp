#include "Scripts/PlayScene/Replay/ReplayBuffer.h"

#include <cassert>

namespace rubble {

ReplayBuffer::Frame& ReplayBuffer::begin(double time) {
    int slot;
    if (count_ < kFrames) {
        slot = (head_ + count_) % kFrames;
        ++count_;
    } else {
        slot = head_;
        head_ = (head_ + 1) % kFrames;
    }
    Frame& f = ring_[std::size_t(slot)];
    f.time = time;
    f.step = next_++;
    // Cleared, not freed: each slot keeps its capacity, so a full ring allocates nothing more.
    f.poses.clear();
    f.effects.clear();
    current_ = &f;
    return f;
}

bool ReplayBuffer::addPose(const Pose& pose) {
    if (!current_ || int(current_->poses.size()) >= kPosesPerFrame) return false;
    if (current_->poses.capacity() == 0) current_->poses.reserve(kPosesPerFrame);
    current_->poses.push_back(pose);
    return true;
}

bool ReplayBuffer::addEffect(const Effect& effect) {
    if (!current_ || int(current_->effects.size()) >= kEffectsPerFrame) return false;
    if (current_->effects.capacity() == 0) current_->effects.reserve(kEffectsPerFrame);
    current_->effects.push_back(effect);
    return true;
}

const ReplayBuffer::Frame& ReplayBuffer::at(int i) const {
    assert(i >= 0 && i < count_);
    return ring_[std::size_t((head_ + i) % kFrames)];
}

std::size_t ReplayBuffer::boundBytes() {
    return sizeof(ReplayBuffer) +
           std::size_t(kFrames) * (sizeof(Frame) + std::size_t(kPosesPerFrame) * sizeof(Pose) +
                                   std::size_t(kEffectsPerFrame) * sizeof(Effect));
}

std::size_t ReplayBuffer::bytes() const {
    std::size_t total = sizeof(ReplayBuffer) + ring_.capacity() * sizeof(Frame);
    for (const Frame& f : ring_)
        total += f.poses.capacity() * sizeof(Pose) + f.effects.capacity() * sizeof(Effect);
    return total;
}

void ReplayBuffer::clear() {
    for (Frame& f : ring_) {
        f.poses.clear();
        f.effects.clear();
    }
    head_ = count_ = 0;
    current_ = nullptr;
}

}  // namespace rubble
