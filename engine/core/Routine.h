#pragma once
// Timed routines: C++20 coroutines run on a component that wait in game time, for a frame, or for a
// condition. Write them as member functions returning Routine and start them with startCoroutine.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>
#include "engine/core/StdCompat.h"  // <coroutine>

#include "engine/core/ObjectRef.h"

namespace rubble {

using RoutineId = uint64_t;

// Waits this many seconds of game time (stands still while the time scale is 0).
struct WaitForSeconds {
    double seconds;
};
// Waits this many seconds of real time, whatever the time scale.
struct WaitForSecondsRealtime {
    double seconds;
};
// Waits until the next frame.
struct NextFrame {};
// Waits until the condition holds, checked once per frame.
struct WaitUntil {
    std::function<bool()> condition;
};

struct RoutineRecord;

// The return type of a routine; owns the coroutine until startCoroutine hands it to the scheduler.
class Routine {
  public:
    struct promise_type {
        RoutineRecord* record = nullptr;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        struct Awaiter {
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        Awaiter await_transform(WaitForSeconds w);
        Awaiter await_transform(WaitForSecondsRealtime w);
        Awaiter await_transform(NextFrame);
        Awaiter await_transform(WaitUntil w);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();
    Handle release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

  private:
    Handle handle_;
};

struct Time;

// One running routine and what it waits for.
struct RoutineRecord {
    enum class Wait { None, GameTime, RealTime, Frame, Condition };
    RoutineId id = 0;
    Component* owner = nullptr;
    Routine::Handle handle;
    Wait wait = Wait::None;
    double wakeAt = 0;  // game or real seconds
    uint64_t suspendedFrame = 0;
    std::function<bool()> condition;
    bool running = false;   // inside resume() right now
    bool finished = false;  // ran to its end or was stopped
    const Time* time = nullptr;
};

// Keeps every routine of the engine and resumes those whose wait has ended, once per frame.
class RoutineScheduler {
  public:
    explicit RoutineScheduler(const Time& time) : time_(time) {}
    ~RoutineScheduler();

    // Runs the routine at once up to its first wait.
    RoutineId start(Component& owner, Routine routine);
    void stop(RoutineId id);
    void stopAll(const Component& owner);
    bool isRunning(RoutineId id) const;
    // Resumes the routines whose wait ended; called once per frame after Update.
    void resumeDue();
    std::size_t count() const;

  private:
    void resume(RoutineRecord& r);
    void finish(RoutineRecord& r);
    void compact();
    const Time& time_;
    std::vector<std::unique_ptr<RoutineRecord>> records_;
    RoutineId nextId_ = 1;
    int resumeDepth_ = 0;
};

}  // namespace rubble
