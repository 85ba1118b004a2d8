/*
 * Runs coroutines from a single list of entries. A co_await stores a RoutineWait in the
 * coroutine's promise, tick resumes the entries whose wait is over, and a routine that ends at
 * once resumes the parent awaiting it. Stopping only marks an entry dead; compact destroys the
 * frame later, when depth_ shows that no routine is being resumed. That lets a running routine
 * stop itself or others.
 */
#include "runtime/core/Routine.h"

#include "runtime/core/Engine.h"

namespace tt {

void RoutineAwaiter::await_suspend(Routine::Handle h) {
    // Stamped at suspension, so ready can refuse to resume the routine within the same frame.
    wait.sinceFrame = engine().time().frameCount;
    h.promise().wait = std::move(wait);
}

RoutineAwaiter wait(float s) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::ScaledSeconds;
    // The deadline is fixed when wait is called, not when it is awaited: wait(0.5) at time 10 ends
    // at 10.5.
    w.until = engine().time().time + s;
    return {w};
}

RoutineAwaiter waitRealtime(float s) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::RealSeconds;
    w.until = engine().time().unscaledTime + s;
    return {w};
}

RoutineAwaiter nextFrame() {
    RoutineWait w;
    w.kind = RoutineWait::Kind::NextFrame;
    return {w};
}

RoutineAwaiter waitUntil(std::function<bool()> condition) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::Until;
    w.condition = std::move(condition);
    return {w};
}

bool Routine::ChildAwaiter::await_suspend(Handle parent) {
    // start takes over the child's frame and runs it to its first wait before the parent has
    // registered as waiting. A child that ends in that run therefore finds no parent to resume,
    // and returning false below lets the parent carry on.
    RoutineId id = engine().routines().start(parent.promise().owner, std::move(child));
    if (!engine().routines().isRunning(id)) return false;  // finished without waiting: go straight on
    RoutineWait w;
    w.kind = RoutineWait::Kind::Child;
    w.child = id;
    parent.promise().wait = std::move(w);
    return true;
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : entries_) e.handle.destroy();
}

RoutineId RoutineScheduler::start(Behaviour* owner, Routine routine) {
    // From here the scheduler owns the frame, and the emptied routine argument destroys nothing.
    Routine::Handle h = routine.release();
    h.promise().owner = owner;
    RoutineId id = nextId_++;
    h.promise().id = id;
    entries_.push_back({h, owner, id});
    resume(entries_.back());
    return id;
}

void RoutineScheduler::resume(Entry& e) {
    Routine::Handle h = e.handle;  // entries_ may grow while it runs
    RoutineId id = e.id;
    ++depth_;
    h.resume();
    --depth_;
    // The frame can still be queried here even if the routine stopped itself, because compact did
    // nothing while depth_ was raised.
    if (!h.done()) return;
    stop(id);
    resumeParentsOf(id);
}

// A parent waiting for a routine goes on in the same frame the routine ends.
void RoutineScheduler::resumeParentsOf(RoutineId child) {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const RoutineWait& w = entries_[i].handle.promise().wait;
        if (!entries_[i].dead && w.kind == RoutineWait::Kind::Child && w.child == child) {
            resume(entries_[i]);
            return;
        }
    }
}

void RoutineScheduler::resumeNow(RoutineId id) {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].id == id && !entries_[i].dead) {
            // The extra level holds back compaction until the routine, and any parents its end
            // resumes, have run.
            ++depth_;
            resume(entries_[i]);
            --depth_;
            compact();
            return;
        }
}

// A parent awaiting the stopped routine is not resumed here; a later tick sees that the child no
// longer runs and lets it go on.
void RoutineScheduler::stop(RoutineId id) {
    for (auto& e : entries_)
        if (e.id == id) e.dead = true;
    compact();
}

void RoutineScheduler::stopOwnedBy(const Behaviour* owner) {
    for (auto& e : entries_)
        if (e.owner == owner) e.dead = true;
    compact();
}

bool RoutineScheduler::isRunning(RoutineId id) const {
    for (const auto& e : entries_)
        if (e.id == id) return !e.dead;
    return false;
}

std::size_t RoutineScheduler::count() const {
    std::size_t n = 0;
    for (const auto& e : entries_) n += e.dead ? 0 : 1;
    return n;
}

bool RoutineScheduler::ready(const Entry& e) const {
    const RoutineWait& w = e.handle.promise().wait;
    const Time& t = engine().time();
    if (w.kind == RoutineWait::Kind::Child) return !isRunning(w.child);
    // A wait(0) begun in frame 7 resumes in frame 8 at the earliest. This also keeps a parent
    // resumed during a tick from running again in that tick.
    if (t.frameCount <= w.sinceFrame) return false;  // every wait lasts at least one frame
    switch (w.kind) {
        // The small tolerance keeps rounding in the summed frame times from costing an extra
        // frame.
        case RoutineWait::Kind::ScaledSeconds: return t.time >= w.until - 1e-9;
        case RoutineWait::Kind::RealSeconds: return t.unscaledTime >= w.until - 1e-9;
        case RoutineWait::Kind::Until: return w.condition();
        default: return true;
    }
}

void RoutineScheduler::tick() {
    std::size_t n = entries_.size();
    ++depth_;  // routines started during the tick wait for the next one
    for (std::size_t i = 0; i < n; ++i) {
        if (entries_[i].dead || !ready(entries_[i])) continue;
        resume(entries_[i]);
    }
    --depth_;
    compact();
}

void RoutineScheduler::compact() {
    if (depth_ > 0) return;  // never destroy a frame that is on the stack
    std::vector<Entry> live;
    live.reserve(entries_.size());
    for (auto& e : entries_) {
        if (e.dead)
            e.handle.destroy();
        else
            live.push_back(e);
    }
    entries_.swap(live);
}

}  // namespace tt
