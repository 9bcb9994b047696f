/*
 * Runs coroutines across frames. Awaiting one of the wait types calls an await_transform overload,
 * which writes the wait into the routine's record; resumeDue later reads the record and resumes
 * the routine when it is due. The scheduler takes the coroutine handle over from the Routine and
 * destroys the frame itself. Finished records stay in the list until compact removes them, which
 * is put off while routines are being resumed.
 */
#include "engine/core/Routine.h"

#include <algorithm>
#include <cstdio>
#include <exception>

#include "engine/core/Time.h"

namespace rubble {

namespace {
constexpr double kTimeEpsilon = 1e-5;  // frames of 1/60 s add up to just under whole seconds
}

void Routine::promise_type::unhandled_exception() {
    std::fprintf(stderr, "rubble: a timed routine threw; the game cannot go on\n");
    // No exception gets out of a routine's body, so resume can lower its depth counter again
    // without a guard.
    std::terminate();
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitForSeconds w) {
    record->wait = RoutineRecord::Wait::GameTime;
    // The wake time is absolute: waiting 0.5 s at time 2.0 stores 2.5.
    record->wakeAt = record->time->time + w.seconds;
    return {};
}
Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    record->wait = RoutineRecord::Wait::RealTime;
    record->wakeAt = record->time->unscaledTime + w.seconds;
    return {};
}
Routine::promise_type::Awaiter Routine::promise_type::await_transform(NextFrame) {
    record->wait = RoutineRecord::Wait::Frame;
    return {};
}
Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitUntil w) {
    record->wait = RoutineRecord::Wait::Condition;
    record->condition = std::move(w.condition);
    return {};
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        // The source gives up its handle, so that two Routine objects never destroy the same
        // frame.
        o.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& r : records_)
        if (r->handle) r->handle.destroy();
}

RoutineId RoutineScheduler::start(Component& owner, Routine routine) {
    auto rec = std::make_unique<RoutineRecord>();
    rec->id = nextId_++;
    rec->owner = &owner;
    rec->handle = routine.release();
    rec->time = &time_;
    if (!rec->handle) return 0;
    // Must be set before the first resume, because await_transform writes through this pointer.
    rec->handle.promise().record = rec.get();
    // The record lives on the heap, so this reference survives the move of its unique_ptr into the
    // list and later growth of the list.
    RoutineRecord& r = *rec;
    const RoutineId id = r.id;  // a routine that ends in its first run is compacted away by resume
    records_.push_back(std::move(rec));
    resume(r);
    return id;
}

void RoutineScheduler::resume(RoutineRecord& r) {
    // A wait awaited during this run overwrites None; a suspension that sets no wait leaves it,
    // and resumeDue treats that as due on the next frame.
    r.wait = RoutineRecord::Wait::None;
    r.suspendedFrame = time_.frameCount;
    r.running = true;
    // A running routine may start or stop others. The depth keeps these nested calls from erasing
    // records that outer calls still use.
    ++resumeDepth_;
    r.handle.resume();
    --resumeDepth_;
    r.running = false;
    // The routine may have been stopped during its own run; finish could only mark it then, and
    // destroys the frame now.
    if (r.finished || r.handle.done()) finish(r);
    if (resumeDepth_ == 0) compact();
}

void RoutineScheduler::finish(RoutineRecord& r) {
    r.finished = true;
    // A routine that stops itself therefore runs on to its next suspension or its end.
    if (r.running) return;  // the frame is destroyed once it stops executing
    if (r.handle) {
        r.handle.destroy();
        r.handle = {};
    }
    r.condition = nullptr;
}

void RoutineScheduler::stop(RoutineId id) {
    for (auto& r : records_)
        if (r->id == id && !r->finished) finish(*r);
    if (resumeDepth_ == 0) compact();
}

void RoutineScheduler::stopAll(const Component& owner) {
    for (auto& r : records_)
        if (r->owner == &owner && !r->finished) finish(*r);
    if (resumeDepth_ == 0) compact();
}

// An unknown id and one whose record has been compacted away both give false.
bool RoutineScheduler::isRunning(RoutineId id) const {
    for (const auto& r : records_)
        if (r->id == id) return !r->finished;
    return false;
}

std::size_t RoutineScheduler::count() const {
    return std::size_t(std::count_if(records_.begin(), records_.end(), [](auto& r) { return !r->finished; }));
}

void RoutineScheduler::resumeDue() {
    // Routines started during this pass already ran up to their first wait; they are not due before the
    // next frame, which the suspended-frame check ensures.
    const std::size_t n = records_.size();
    // Holding the depth above zero keeps compact from running inside the loop, so the indices stay
    // valid.
    ++resumeDepth_;
    for (std::size_t i = 0; i < n && i < records_.size(); ++i) {
        RoutineRecord& r = *records_[i];
        // A routine last resumed in frame 10 is skipped until frame 11, so even a wait of zero
        // seconds lasts until a later frame.
        if (r.finished || r.running || r.suspendedFrame >= time_.frameCount) continue;
        bool due = false;
        switch (r.wait) {
            case RoutineRecord::Wait::None:
            case RoutineRecord::Wait::Frame:
                due = true;
                break;
            case RoutineRecord::Wait::GameTime:
                // With a wake time of 2.5, a clock at 2.499995 already counts as due.
                due = time_.time + kTimeEpsilon >= r.wakeAt;
                break;
            case RoutineRecord::Wait::RealTime:
                due = time_.unscaledTime + kTimeEpsilon >= r.wakeAt;
                break;
            case RoutineRecord::Wait::Condition:
                // An empty condition is never due, so such a routine waits until it is stopped.
                due = r.condition && r.condition();
                break;
        }
        if (due && !r.finished) resume(r);
    }
    --resumeDepth_;
    compact();
}

void RoutineScheduler::compact() {
    // A record marked finished while its routine still runs is kept, as resume goes on using it.
    std::erase_if(records_,
                  [](const std::unique_ptr<RoutineRecord>& r) { return r->finished && !r->running; });
}

}  // namespace rubble
