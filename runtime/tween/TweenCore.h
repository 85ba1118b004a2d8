#pragma once
#include <cmath>
#include <functional>
#include <memory>

#include "runtime/core/GameObject.h"
#include "runtime/core/Math.h"
#include "runtime/tween/Ease.h"

namespace tt {

// How a looping tween repeats: from its start again, back and forth, or on from where the last run ended.
enum class LoopType { Restart, Yoyo, Incremental };

namespace detail {

// The animated property. It reads its start when the tween starts (after the delay), then takes values.
class TweenChannel {
public:
    virtual ~TweenChannel() = default;
    // False once the thing that holds the property (a component) has gone.
    virtual bool alive() const { return true; }
    virtual void begin() = 0;
    // Length of the way from start to end, for tweens given a speed instead of a duration.
    virtual float distance() const = 0;
    // u: eased progress of the current run; runs: whole changes already made before it (incremental loops).
    virtual void apply(float u, int runs) = 0;
};

inline float mix(float a, float b, float k) { return a + (b - a) * k; }
inline Vec3 mix(Vec3 a, Vec3 b, float k) { return a + (b - a) * k; }
inline Color mix(Color a, Color b, float k) {
    return {mix(a.r, b.r, k), mix(a.g, b.g, k), mix(a.b, b.b, k), mix(a.a, b.a, k)};
}
inline float gap(float a, float b) { return std::fabs(b - a); }
inline float gap(Vec3 a, Vec3 b) { return Vec3::distance(a, b); }
inline float gap(Color a, Color b) {
    float r = b.r - a.r, g = b.g - a.g, bl = b.b - a.b, al = b.a - a.a;
    return std::sqrt(r * r + g * g + bl * bl + al * al);
}

// A property reached through a getter and a setter; the end is worked out from the start.
template <class T>
class ValueChannel : public TweenChannel {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;
    using EndFromStart = std::function<T(T)>;
    using Presence = std::function<bool()>;

    ValueChannel(Getter get, Setter set, EndFromStart end, Presence presence = {})
        : set_(std::move(set)), get_(std::move(get)), end_(std::move(end)), presence_(std::move(presence)) {}

    bool alive() const override { return !presence_ || presence_(); }
    void begin() override {
        from_ = get_();
        to_ = end_(from_);
    }
    float distance() const override { return gap(from_, to_); }
    void apply(float u, int runs) override { set_(valueAt(u, runs)); }

protected:
    // The ends are returned as they are, so a tween lands exactly on its target.
    T valueAt(float u, int runs) const {
        if (runs == 0 && u == 1) return to_;
        if (runs == 0 && u == 0) return from_;
        return mix(from_, to_, u + static_cast<float>(runs));
    }
    Setter set_;

private:
    Getter get_;
    EndFromStart end_;
    Presence presence_;
    T from_{};
    T to_{};
};

// One tween: timing, loops and callback around a channel.
struct TweenCore {
    GameObject* target = nullptr;  // kill-by-target key; never read after the tween died
    std::unique_ptr<TweenChannel> channel;
    float duration = 0;  // seconds; units per second until the start when speedBased
    float delay = 0;
    Ease ease = Ease::OutQuad;
    int loops = 1;  // -1: endless
    LoopType loopType = LoopType::Restart;
    bool realtime = false;
    bool speedBased = false;
    bool paused = false;
    std::function<void()> onComplete;

    bool started = false;
    bool dead = false;
    float waited = 0;
    float position = 0;  // seconds into the current run
    int run = 0;

    void advance(float dt);
    // Jumps to the end of the last run and completes (the current run's end for endless loops).
    void finish();

private:
    void begin();
    void applyAt(int runIndex, float seconds);
    void complete();
};

}  // namespace detail
}  // namespace tt
