/*
 * Reads the simulation's settings from a JSON object through a table that gives each key its
 * reader. number(), flag() and text() make readers from a member pointer, while readUnits() and
 * readFolder() are written out by hand. A reader either stores the value and returns nothing, or
 * returns an error text and leaves the member alone. SimulatedAdSettings::read() ties them
 * together.
 */
#include "runtime/services/ads/SimulatedAdSettings.h"

#include <functional>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

namespace tt::ads {
namespace {

using Reader = std::function<std::optional<std::string>(const nlohmann::json&, SimulatedAdSettings&)>;

// Stream output drops trailing zeros, so a limit of 60 reads "60" in the error text and not
// "60.000000".
std::string plain(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

template <class F>
Reader number(F SimulatedAdSettings::*member, double lo, double hi) {
    return [member, lo, hi](const nlohmann::json& j, SimulatedAdSettings& s) -> std::optional<std::string> {
        // The type is tested first because get<double>() throws on a string. Both limits are
        // allowed, and the range is checked before the conversion to F, so 4294967296 is refused
        // for "seed" and never narrowed.
        if (!j.is_number() || j.get<double>() < lo || j.get<double>() > hi)
            return "expected a number from " + plain(lo) + " to " + plain(hi);
        s.*member = j.get<F>();
        return std::nullopt;
    };
}

Reader flag(bool SimulatedAdSettings::*member) {
    return [member](const nlohmann::json& j, SimulatedAdSettings& s) -> std::optional<std::string> {
        if (!j.is_boolean()) return "expected true or false";
        s.*member = j.get<bool>();
        return std::nullopt;
    };
}

Reader text(std::string SimulatedAdSettings::*member) {
    return [member](const nlohmann::json& j, SimulatedAdSettings& s) -> std::optional<std::string> {
        if (!j.is_string()) return "expected a string";
        s.*member = j.get<std::string>();
        return std::nullopt;
    };
}

std::optional<std::string> readUnits(const nlohmann::json& j, SimulatedAdSettings& s) {
    if (!j.is_array()) return "expected a list of ad units";
    // Gathered aside, so a bad item late in the list leaves failingUnits as it was. A good list
    // replaces the old one and is not added to it.
    std::vector<std::string> units;
    for (const auto& u : j) {
        if (!u.is_string()) return "expected a list of ad units";
        units.push_back(u.get<std::string>());
    }
    s.failingUnits = std::move(units);
    return std::nullopt;
}

std::optional<std::string> readFolder(const nlohmann::json& j, SimulatedAdSettings& s) {
    if (!j.is_string()) return "expected a folder";
    s.consentFolder = j.get<std::string>();
    return std::nullopt;
}

const std::map<std::string, Reader>& readers() {
    // Built once, on the first call. A key without an entry here is refused by read(), so a new
    // setting needs its line in this table.
    static const std::map<std::string, Reader> all = {
        {"fill", number(&SimulatedAdSettings::fill, 0, 1)},
        {"latency", number(&SimulatedAdSettings::latency, 0, 60)},
        {"reachable", flag(&SimulatedAdSettings::reachable)},
        {"loadError", text(&SimulatedAdSettings::loadError)},
        {"failingUnits", readUnits},
        {"showError", text(&SimulatedAdSettings::showError)},
        {"fallbackSupported", flag(&SimulatedAdSettings::fallbackSupported)},
        {"consentError", text(&SimulatedAdSettings::consentError)},
        {"consentFolder", readFolder},
        {"seed", number(&SimulatedAdSettings::seed, 0, 4294967295.0)},
    };
    return all;
}

}  // namespace

SimulatedAdSettings& SimulatedAdSettings::defaults() {
    // One changeable object for the whole program; AdPlatform::get() passes it on when it sets up
    // the simulation, so changes meant for that must come earlier.
    static SimulatedAdSettings settings;
    return settings;
}

std::optional<std::string> SimulatedAdSettings::read(const nlohmann::json& j, SimulatedAdSettings& out) {
    if (!j.is_object()) return "expected an object of simulation settings";
    // Working on a copy of out means that keys not mentioned keep their values, and that an error
    // leaves out untouched even when earlier keys were good.
    SimulatedAdSettings next = out;
    for (const auto& [key, value] : j.items()) {
        auto it = readers().find(key);
        if (it == readers().end()) return "\"" + key + "\": unknown simulation setting";
        // The first error ends the reading and names its key: {"fill": 2} gives "fill": expected a
        // number from 0 to 1.
        if (auto err = it->second(value, next)) return "\"" + key + "\": " + *err;
    }
    out = std::move(next);
    return std::nullopt;
}

}  // namespace tt::ads
