/*
 * Turns JSON numbers, number lists and colours into field values, answering with an error text
 * when a value does not fit and with nothing when it does. Lists go through readFloats, which puts
 * each item through outOfReach before narrowing it to float, and a colour given as a list takes
 * the same path. The single registry lives here too.
 */
#include "runtime/content/ComponentRegistry.h"

#include <cstdio>
#include <sstream>

namespace tt {

namespace {
std::string shown(double v) {
    std::ostringstream text;
    text << v;
    return text.str();
}
}  // namespace

// The value must already be known to be a number, or get<double> throws. Comparing as double comes
// before the caller narrows to int or float, where 1e308 would not fit. Both ends pass: 100000 is
// accepted, 100001 is not.
std::optional<std::string> outOfReach(const nlohmann::json& number) {
    const double v = number.get<double>();
    if (v >= -kLargestSceneNumber && v <= kLargestSceneNumber) return std::nullopt;
    return "expected a number from " + shown(-kLargestSceneNumber) + " to " + shown(kLargestSceneNumber) + ", got " +
           number.dump();
}

std::optional<std::string> FieldRange::problem(float value) const {
    if (value >= least && value <= most) return std::nullopt;
    return "expected a number from " + shown(least) + " to " + shown(most) + ", got " + shown(value);
}

// Needs room for maxCount floats at `out`. Items are stored as they are read, so a fault at item 2
// leaves items 0 and 1 written, and slots past the list's length keep what the caller put there.
std::optional<std::string> readFloats(const nlohmann::json& j, float* out, std::size_t minCount, std::size_t maxCount) {
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount)
        return minCount == maxCount ? "expected a list of " + std::to_string(minCount) + " numbers"
                                    : "expected a list of " + std::to_string(minCount) + " to " +
                                          std::to_string(maxCount) + " numbers";
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return "item " + std::to_string(i) + " is not a number";
        if (auto err = outOfReach(j[i])) return "item " + std::to_string(i) + ": " + *err;
        out[i] = j[i].get<float>();
    }
    return std::nullopt;
}

std::optional<std::string> FieldCodec<Color>::read(const nlohmann::json& j, Color& out, ReferenceResolver&) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        unsigned r = 0, g = 0, b = 0, a = 255;
        // sscanf ignores text after the last digit pair, so the length is tested too; without it
        // "#ff8000xyz" would pass. "#ff8000" gives about 1, 0.5 and 0, with alpha left at 255,
        // which becomes 1.
        bool ok = (s.size() == 7 && std::sscanf(s.c_str(), "#%02x%02x%02x", &r, &g, &b) == 3) ||
                  (s.size() == 9 && std::sscanf(s.c_str(), "#%02x%02x%02x%02x", &r, &g, &b, &a) == 4);
        if (!ok) return "expected a colour \"#rrggbb\" or \"#rrggbbaa\"";
        out = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
        return std::nullopt;
    }
    float v[4] = {1, 1, 1, 1};
    if (auto err = readFloats(j, v, 3, 4)) return err;
    out = {v[0], v[1], v[2], v[3]};
    return std::nullopt;
}

ComponentRegistry& ComponentRegistry::instance() {
    // Built on the first call, so code that runs before main can already add types.
    static ComponentRegistry registry;
    return registry;
}

std::vector<std::string> ComponentRegistry::names() const {
    std::vector<std::string> out;
    for (auto& [name, type] : types_) out.push_back(name);
    return out;
}

}  // namespace tt
