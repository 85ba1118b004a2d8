#pragma once
#include <string>
#include <vector>

#include "runtime/core/Component.h"
#include "runtime/core/Engine.h"
#include "runtime/render/AnimationClip.h"

namespace tt {

// Plays keyframed states on its object and the objects below it, and calls handlers by name at event points.
// Enabling it plays the default state from the start; disabling freezes playback where it is.
class Animator : public Component {
public:
    std::string defaultState;
    AnimatorStates states;

    // Starts the state from its beginning (also when it is already playing). An unknown name is logged.
    void play(const std::string& state);
    const std::string& currentState() const { return current_; }
    bool hasState(const std::string& state) const { return states.find(state) != nullptr; }
    // True until a non-looping state has reached its end.
    bool isPlaying() const { return playing_; }
    // Enabled and playing a looping state: what it moves moves for ever.
    bool loopsForEver() const;
    // Seconds into the current state's clip.
    float stateTime() const { return time_; }
    // Completed loops plus the part of the clip played (1 = a non-looping state has ended).
    float normalizedTime() const;
    // Puts every animated property back to the pose it had when the animator woke, and stops.
    void rebind();

    // Moves playback on by dt seconds (the animator system calls it once per frame with scaled time).
    void advance(float dt);

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void attach() override;
    void detach() override;

private:
    struct PoseValue {
        std::string path;
        AnimatedProperty property;
        Vec3 vector;
        Color color;
        bool active = true;
        std::string picture;
    };
    GameObject* target(const std::string& path) const;
    void recordPose(const AnimationTrack& track, GameObject& object);
    void applyPose(const AnimationState& state, float t);
    // Calls the handlers of events with from < time <= to (from <= time when includeFrom). False when a
    // handler changed the playback (play, rebind, disable), so the caller stops.
    bool fireEvents(const AnimationState& state, float from, float to, bool includeFrom);

    std::string current_;
    float time_ = 0;
    int cycles_ = 0;
    bool playing_ = false;
    bool atStart_ = false;  // events at the very start of the clip are still due
    unsigned generation_ = 0;
    std::vector<PoseValue> initialPose_;
};

// Steps every live animator in Phase::Animation.
class AnimatorSystem : public System {
public:
    void frame() override;
};

}  // namespace tt
