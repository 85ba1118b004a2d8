/*
 * Reads animator states from JSON and works out what a track's value is at a given time. Reading
 * goes down from states to tracks and events to single keys; each reader returns an error text, or
 * nullopt on success, and the callers put the spot in front of it on the way up. The first key of
 * a track fixes which channels the track writes, and the other keys must match its form. Sampling
 * and playback rely on what the readers enforce: at least one key per track, strictly rising key
 * times, and a length above 0 for loops.
 */
#include "runtime/render/AnimationClip.h"

#include <algorithm>

namespace tt {

// Writes one float per entry of channels, so `out` needs room for up to four. The search finds the
// first key later than t, which makes the key before it the last one at or before t; a t exactly
// on a key therefore gives that key's own value. Without keys `out` is left as it was.
void AnimationTrack::sample(float t, float* out) const {
    const std::size_t n = channels.size();
    if (keys.empty()) return;
    auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const AnimationKey& k) { return v < k.time; });
    if (next == keys.begin() || next == keys.end() || stepped()) {
        const AnimationKey& k = next == keys.begin() ? keys.front() : *(next - 1);
        std::copy(k.values, k.values + n, out);
        return;
    }
    const AnimationKey& a = *(next - 1);
    const AnimationKey& b = *next;
    // The divisor can't be 0, because readKey only accepts rising times. With keys (1 s, 10) and
    // (3 s, 20), t = 1.5 gives f = 0.25 and a value of 12.5.
    float f = (t - a.time) / (b.time - a.time);
    for (std::size_t i = 0; i < n; ++i) out[i] = a.values[i] + (b.values[i] - a.values[i]) * f;
}

// Uses the same search as sample(), so before the first key the first picture shows. The result
// refers to a string inside the track, or to a static empty one, and must not outlive the track's
// keys.
const std::string& AnimationTrack::pictureAt(float t) const {
    static const std::string none;
    if (keys.empty()) return none;
    auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const AnimationKey& k) { return v < k.time; });
    return next == keys.begin() ? keys.front().picture : (next - 1)->picture;
}

namespace {

using Error = std::optional<std::string>;
using json = nlohmann::json;

// Satisfies the codec's resolver parameter when a colour is read, and drops any fixup it is given.
class NoReferences : public ReferenceResolver {
public:
    void later(const std::string&, Fixup) override {}
};

Error unknownKeys(const json& j, std::initializer_list<const char*> allowed) {
    // The capture gives the key a name of its own, since C++17 lambdas can't capture a structured
    // binding directly.
    for (auto& [key, value] : j.items())
        if (std::find_if(allowed.begin(), allowed.end(), [&key = key](const char* a) { return key == a; }) == allowed.end())
            return "unknown key \"" + key + "\"";
    return std::nullopt;
}

// Adds one level of location and passes success through unchanged. The levels pile up from the
// inside out: a bad key 2 in track 0 of state Walk reads "Walk: tracks/0: keys/2: ...".
Error prefixed(const std::string& where, Error err) {
    if (err) return where + ": " + *err;
    return std::nullopt;
}

// A name such as "position.y" pins one channel, here 1. With -1 the channels depend on the shape
// of the first key's value, which channelsOf works out.
struct PropertyForm {
    AnimatedProperty property;
    int channel;  // -1: the whole property
};

// "alpha" is channel 3 of the colour, so an alpha track leaves red, green and blue alone. "active"
// and "picture" have a single value and take channel 0.
std::optional<PropertyForm> propertyByName(const std::string& name) {
    static const std::map<std::string, PropertyForm> forms = {
        {"position", {AnimatedProperty::Position, -1}}, {"position.x", {AnimatedProperty::Position, 0}},
        {"position.y", {AnimatedProperty::Position, 1}}, {"position.z", {AnimatedProperty::Position, 2}},
        {"rotation", {AnimatedProperty::Rotation, -1}}, {"rotation.x", {AnimatedProperty::Rotation, 0}},
        {"rotation.y", {AnimatedProperty::Rotation, 1}}, {"rotation.z", {AnimatedProperty::Rotation, 2}},
        {"scale", {AnimatedProperty::Scale, -1}},       {"scale.x", {AnimatedProperty::Scale, 0}},
        {"scale.y", {AnimatedProperty::Scale, 1}},       {"scale.z", {AnimatedProperty::Scale, 2}},
        {"color", {AnimatedProperty::Color, -1}},        {"alpha", {AnimatedProperty::Color, 3}},
        {"active", {AnimatedProperty::Active, 0}},       {"picture", {AnimatedProperty::Picture, 0}},
    };
    auto it = forms.find(name);
    if (it == forms.end()) return std::nullopt;
    return it->second;
}

// The channels a key value writes, from the property form and the value's shape.
Error channelsOf(PropertyForm form, const json& v, std::vector<int>& channels) {
    if (form.channel >= 0) {
        // Active and picture values are not numbers; their type is checked later, in readKeyValue.
        bool numeric = form.property != AnimatedProperty::Active && form.property != AnimatedProperty::Picture;
        if (numeric && !v.is_number()) return std::string("expected a number");
        channels = {form.channel};
        return std::nullopt;
    }
    switch (form.property) {
        case AnimatedProperty::Rotation:
            // A single number turns the object about Z only, and the X and Y angles stay as they
            // are.
            if (v.is_number()) channels = {2};
            else if (v.is_array() && v.size() == 3) channels = {0, 1, 2};
            else return "expected a Z angle or [x, y, z] angles in degrees";
            return std::nullopt;
        case AnimatedProperty::Scale:
            // A single number scales x and y alike and leaves z alone; readKeyValue copies it into
            // both values.
            if (v.is_number()) channels = {0, 1};
            else if (v.is_array() && (v.size() == 2 || v.size() == 3)) channels = v.size() == 2 ? std::vector<int>{0, 1} : std::vector<int>{0, 1, 2};
            else return "expected a number or [x, y] or [x, y, z]";
            return std::nullopt;
        case AnimatedProperty::Position:
            if (v.is_array() && (v.size() == 2 || v.size() == 3)) channels = v.size() == 2 ? std::vector<int>{0, 1} : std::vector<int>{0, 1, 2};
            else return "expected [x, y] or [x, y, z]";
            return std::nullopt;
        case AnimatedProperty::Color:
            // Nine characters are "#" and eight hex digits, so alpha is written too. Other texts
            // count as three channels here, and their content is left to the colour codec.
            if ((v.is_array() && v.size() == 4) || (v.is_string() && v.get<std::string>().size() == 9)) channels = {0, 1, 2, 3};
            else if ((v.is_array() && v.size() == 3) || v.is_string()) channels = {0, 1, 2};
            else return "expected [r, g, b], [r, g, b, a], \"#rrggbb\" or \"#rrggbbaa\"";
            return std::nullopt;
        default:
            channels = {0};
            return std::nullopt;
    }
}

// Every key of a track has the shape of its first value: a number, a list of that size, a colour text of
// that length (so all keys write the same channels).
bool sameShape(AnimatedProperty property, const json& a, const json& b) {
    // Numbers are compared first because the JSON library gives 1 and 1.5 different types, which
    // the last line would treat as a mismatch.
    if (a.is_number() || b.is_number()) return a.is_number() && b.is_number();
    if (a.is_array() || b.is_array()) return a.is_array() && b.is_array() && a.size() == b.size();
    if (property == AnimatedProperty::Color && a.is_string() && b.is_string())
        return a.get<std::string>().size() == b.get<std::string>().size();
    return a.type() == b.type();
}

// Fills the key by position in track.channels, not by channel number: a "position.y" key stores
// its number in values[0], and channels[0] = 1 says where it goes. Picture keys leave the numbers
// at 0 and use only the text.
Error readKeyValue(const AnimationTrack& track, const json& v, AnimationKey& key) {
    const std::size_t n = track.channels.size();
    switch (track.property) {
        case AnimatedProperty::Active:
            if (!v.is_boolean()) return std::string("expected true or false");
            key.values[0] = v.get<bool>() ? 1.0f : 0.0f;
            return std::nullopt;
        case AnimatedProperty::Picture:
            if (!v.is_string()) return std::string("expected a picture id");
            key.picture = v.get<std::string>();
            return std::nullopt;
        case AnimatedProperty::Color:
            // A plain number on a colour track can only come from "alpha" and goes on to the fill
            // below. For the other forms all four components are stored, though sample() reads
            // only as many as the track has channels.
            if (!v.is_number()) {
                NoReferences none;
                Color c;
                if (auto err = FieldCodec<Color>::read(v, c, none)) return err;
                key.values[0] = c.r, key.values[1] = c.g, key.values[2] = c.b, key.values[3] = c.a;
                return std::nullopt;
            }
            break;
        default:
            break;
    }
    if (v.is_number()) {
        std::fill(key.values, key.values + n, v.get<float>());
        return std::nullopt;
    }
    return readFloats(v, key.values, n, n);
}

// Checks and appends one key; a key that fails is not added. The first key is compared with its
// own value, so the shape test matters from the second key on.
Error readKey(const json& k, const json& firstValue, AnimationTrack& track) {
    if (!k.is_array() || k.size() != 2 || !k[0].is_number()) return std::string("expected [time, value]");
    AnimationKey key;
    key.time = k[0].get<float>();
    if (key.time < 0) return std::string("the time must not be negative");
    // Equal times are refused as well, since sample() divides by the gap between neighbours. The
    // test uses the stored floats, so two times that round to the same float count as equal.
    if (!track.keys.empty() && key.time <= track.keys.back().time) return std::string("the times must go up from key to key");
    if (!sameShape(track.property, k[1], firstValue)) return std::string("the value must have the same form as the first key's");
    if (auto err = readKeyValue(track, k[1], key)) return err;
    track.keys.push_back(key);
    return std::nullopt;
}

// Reads one track into a fresh object: the property first, then the channels from the first key,
// then the keys, as each step needs the result of the one before.
Error readTrack(const json& j, AnimationTrack& track) {
    if (!j.is_object()) return std::string("expected {\"path\", \"property\", \"keys\"}");
    if (auto err = unknownKeys(j, {"path", "property", "keys"})) return err;
    if (j.contains("path")) {
        if (!j["path"].is_string()) return std::string("path: expected a string (\"\" is the animator's own object)");
        track.path = j["path"].get<std::string>();
    }
    if (!j.contains("property") || !j["property"].is_string()) return std::string("property: expected a property name");
    std::optional<PropertyForm> form = propertyByName(j["property"].get<std::string>());
    if (!form)
        return "property: unknown property \"" + j["property"].get<std::string>() +
               "\" (position, rotation, scale with .x/.y/.z, color, alpha, active, picture)";
    track.property = form->property;
    // An empty list must fail here, because lastMoment takes the last key of each track without
    // checking.
    if (!j.contains("keys") || !j["keys"].is_array() || j["keys"].empty()) return std::string("keys: expected a list of [time, value]");
    const json& keys = j["keys"];
    // If the first entry is not a pair, the entry itself stands in for the value, so [1] is not
    // taken out of a list that lacks it. Should channelsOf accept it, readKey still rejects it as
    // key 0.
    const json& first = keys[0].is_array() && keys[0].size() == 2 ? keys[0][1] : keys[0];
    if (auto err = channelsOf(*form, first, track.channels)) return "keys/0: " + *err;
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (auto err = readKey(keys[i], first, track)) return "keys/" + std::to_string(i) + ": " + *err;
    return std::nullopt;
}

Error readEvent(const json& j, AnimationEvent& event) {
    if (!j.is_object()) return std::string("expected {\"time\", \"handler\"}");
    if (auto err = unknownKeys(j, {"time", "handler", "arg"})) return err;
    if (!j.contains("time") || !j["time"].is_number() || j["time"].get<float>() < 0)
        return std::string("time: expected a number of seconds, 0 or more");
    if (!j.contains("handler") || !j["handler"].is_string() || j["handler"].get<std::string>().empty())
        return std::string("handler: expected a handler name");
    event.time = j["time"].get<float>();
    event.handler = j["handler"].get<std::string>();
    if (j.contains("arg")) {
        // Without "arg" the event keeps an empty optional, which differs from an argument of 0. A
        // number written as 1.0 is not an integer to the JSON library and is refused.
        if (!j["arg"].is_number_integer()) return std::string("arg: expected a whole number");
        event.arg = j["arg"].get<int>();
    }
    return std::nullopt;
}

Error readFlag(const json& j, const char* name, bool& out) {
    // An absent key keeps the value already in `out`, so the defaults come from AnimationState: no
    // loop, speed 1.
    if (!j.contains(name)) return std::nullopt;
    if (!j[name].is_boolean()) return std::string(name) + ": expected true or false";
    out = j[name].get<bool>();
    return std::nullopt;
}

Error readNonNegative(const json& j, const char* name, float& out) {
    if (!j.contains(name)) return std::nullopt;
    if (!j[name].is_number() || j[name].get<float>() < 0) return std::string(name) + ": expected a number, 0 or more";
    out = j[name].get<float>();
    return std::nullopt;
}

// The latest moment the state uses; the length must cover it.
float lastMoment(const AnimationState& s) {
    float last = 0;
    for (auto& t : s.tracks) last = std::max(last, t.keys.back().time);
    for (auto& e : s.events) last = std::max(last, e.time);
    return last;
}

Error readState(const json& j, AnimationState& state) {
    if (!j.is_object()) return std::string("expected a state object");
    if (auto err = unknownKeys(j, {"loop", "speed", "length", "tracks", "events"})) return err;
    if (auto err = readFlag(j, "loop", state.loop)) return err;
    if (auto err = readNonNegative(j, "speed", state.speed)) return err;
    if (auto err = readNonNegative(j, "length", state.length)) return err;
    if (j.contains("tracks")) {
        if (!j["tracks"].is_array()) return std::string("tracks: expected a list");
        state.tracks.resize(j["tracks"].size());
        for (std::size_t i = 0; i < state.tracks.size(); ++i)
            if (auto err = prefixed("tracks/" + std::to_string(i), readTrack(j["tracks"][i], state.tracks[i]))) return err;
    }
    if (j.contains("events")) {
        if (!j["events"].is_array()) return std::string("events: expected a list");
        state.events.resize(j["events"].size());
        for (std::size_t i = 0; i < state.events.size(); ++i)
            if (auto err = prefixed("events/" + std::to_string(i), readEvent(j["events"][i], state.events[i]))) return err;
        // Handlers are called in list order, so events must be in time order. The stable sort
        // keeps events with equal times in the order of the scene file, and sorting after the
        // reading keeps the index in an error equal to the one in the file.
        std::stable_sort(state.events.begin(), state.events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }
    float last = lastMoment(state);
    // With the last key at 1.2 s and an event at 1.5 s, a missing length becomes 1.5. A given
    // length of 1 is an error, while 2 holds the last key values for the rest of the clip.
    if (!j.contains("length")) state.length = last;
    if (state.length < last)
        return "length: " + std::to_string(state.length) + " s is shorter than the last key or event (" +
               std::to_string(last) + " s)";
    // Animator::advance divides by the length of a looping state.
    if (state.loop && state.length <= 0) return std::string("a looping state needs a length above 0");
    return std::nullopt;
}

}  // namespace

std::optional<std::string> readAnimatorStates(const nlohmann::json& j, AnimatorStates& out) {
    if (!j.is_object()) return std::string("expected an object of states by name");
    // Reading into a local object keeps `out` untouched when any state fails; on success its
    // former states are replaced as a whole.
    AnimatorStates read;
    for (auto& [name, value] : j.items())
        if (auto err = prefixed(name, readState(value, read.byName[name]))) return err;
    out = std::move(read);
    return std::nullopt;
}

}  // namespace tt
