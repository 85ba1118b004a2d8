#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "runtime/core/CoroutineSupport.h"

namespace tt {

class Behaviour;

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { None, ScaledSeconds, RealSeconds, NextFrame, Until, Child } kind = Kind::None;
    double until = 0;
    std::int64_t sinceFrame = 0;
    std::function<bool()> condition;
    std::uint64_t child = 0;  // Child: the routine being awaited
};

// A timed routine: a C++20 coroutine that waits between its steps and is resumed by the frame loop.
// Start it with Behaviour::startRoutine; it ends with its owner or when the owner's object is deactivated.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        Behaviour* owner = nullptr;
        std::uint64_t id = 0;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { throw; }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
    Routine& operator=(Routine&&) = delete;
    Routine(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }
    Handle release() {
        Handle h = h_;
        h_ = nullptr;
        return h;
    }

    // Awaiting a routine runs it as a child of the same owner; the parent resumes as soon as it ends.
    struct ChildAwaiter {
        Routine& child;
        bool await_ready() const noexcept { return false; }
        bool await_suspend(Handle parent);
        void await_resume() const noexcept {}
    };
    ChildAwaiter operator co_await() & { return {*this}; }
    ChildAwaiter operator co_await() && { return {*this}; }

private:
    explicit Routine(Handle h) : h_(h) {}
    Handle h_;
};

// Awaitables: co_await wait(0.5), co_await waitRealtime(3), co_await nextFrame(), co_await waitUntil(pred).
struct RoutineAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
RoutineAwaiter wait(float scaledSeconds);
RoutineAwaiter waitRealtime(float realSeconds);
RoutineAwaiter nextFrame();
RoutineAwaiter waitUntil(std::function<bool()> condition);

using RoutineId = std::uint64_t;

class RoutineScheduler {
public:
    ~RoutineScheduler();
    // Runs the routine at once up to its first wait, then from the frame loop.
    RoutineId start(Behaviour* owner, Routine routine);
    void stop(RoutineId id);
    // Resumes a waiting routine at once, from outside the frame loop's tick (a tween's completion).
    void resumeNow(RoutineId id);
    void stopOwnedBy(const Behaviour* owner);
    bool isRunning(RoutineId id) const;
    // Resumes every routine whose wait is over.
    void tick();
    std::size_t count() const;

private:
    struct Entry {
        Routine::Handle handle;
        Behaviour* owner;
        RoutineId id;
        bool dead = false;
    };
    bool ready(const Entry& e) const;
    void resume(Entry& e);
    void resumeParentsOf(RoutineId child);
    void compact();
    std::vector<Entry> entries_;
    RoutineId nextId_ = 1;
    int depth_ = 0;
};

}  // namespace tt
