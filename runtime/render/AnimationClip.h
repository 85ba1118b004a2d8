#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/content/ComponentRegistry.h"

namespace tt {

// What a track animates on its target object.
enum class AnimatedProperty { Position, Rotation, Scale, Color, Active, Picture };

// One key: a time and up to four numbers (the channels the track writes) or a picture id.
struct AnimationKey {
    float time = 0;
    float values[4] = {0, 0, 0, 0};
    std::string picture;
};

// Keys for one property of one object, found by a path relative to the animator's object ("" = itself).
struct AnimationTrack {
    std::string path;
    AnimatedProperty property = AnimatedProperty::Position;
    // Which channels of the property the key values go to: x y z for vectors, r g b a for colours.
    std::vector<int> channels;
    std::vector<AnimationKey> keys;

    // Active and picture tracks hold a key's value until the next key; the others blend linearly.
    bool stepped() const { return property == AnimatedProperty::Active || property == AnimatedProperty::Picture; }
    // The channel values at time t (clamped to the first and last key).
    void sample(float t, float* out) const;
    // The picture shown at time t (picture tracks).
    const std::string& pictureAt(float t) const;
};

// A named handler called on the animator's object when playback passes `time`.
struct AnimationEvent {
    float time = 0;
    std::string handler;
    std::optional<int> arg;
};

// A state of an animator: its clip, whether it loops and how fast it plays.
struct AnimationState {
    float length = 0;
    bool loop = false;
    float speed = 1;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;  // sorted by time
};

// Every state of one animator, by name.
struct AnimatorStates {
    std::map<std::string, AnimationState> byName;
    const AnimationState* find(const std::string& name) const {
        auto it = byName.find(name);
        return it == byName.end() ? nullptr : &it->second;
    }
};

// Reads the states of an animator from a scene file (format in docs/animation.md).
// Error texts name the spot, e.g. "DustbinClose/tracks/0/keys/2: ...".
std::optional<std::string> readAnimatorStates(const nlohmann::json& j, AnimatorStates& out);

template <>
struct FieldCodec<AnimatorStates> {
    static std::optional<std::string> read(const nlohmann::json& j, AnimatorStates& out, ReferenceResolver&) {
        return readAnimatorStates(j, out);
    }
};

}  // namespace tt
