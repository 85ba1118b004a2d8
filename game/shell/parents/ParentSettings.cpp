/*
 * Reads and writes the parents' choices straight through the preferences store, with no copy held
 * in memory, so a getter sees what the last setter saved. Setters save first and then apply the
 * value they read back, which keeps the running game and the next launch in agreement. The
 * language sources must be set before a language is chosen; until then the system's language
 * counts as "en".
 */
#include "game/shell/parents/ParentSettings.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "runtime/audio/AudioSource.h"
#include "runtime/services/Preferences.h"
#include "runtime/text/Language.h"

namespace game::parents {

namespace {
const char* kLanguage = "Language";
const char* kMusic = "MusicVolume";
const char* kSound = "SoundVolume";

struct Sources {
    std::string system = "en";
    std::string localeFolder;
};

Sources& sources() {
    static Sources s;
    return s;
}

// Each written in its own language, so a parent finds hers whatever the screen shows.
const std::map<std::string, std::string>& names() {
    static const std::map<std::string, std::string> n{
        {"en", "English"},  {"ar", "العربية"},    {"de", "Deutsch"},  {"es", "Español"},
        {"fr", "Français"}, {"hi", "हिन्दी"},      {"it", "Italiano"}, {"nl", "Nederlands"},
        {"pl", "Polski"},   {"pt", "Português"}, {"ru", "Русский"}};
    return n;
}

tt::Preferences& store() { return tt::Preferences::shared(); }

float stepped(float level) {
    // Out-of-range levels are clamped before rounding to the nearest fifth: 1.2 gives 1, and 0.5
    // becomes 2.5 steps, rounds to 3 and gives 0.6.
    return std::round(std::clamp(level, 0.0f, 1.0f) * kVolumeSteps) / kVolumeSteps;
}

// Without a stored level the volume is full; a stored one is rounded again on reading, so an odd
// value cannot get through.
float storedLevel(const char* key) { return stepped(store().getFloat(key, 1)); }

void storeLevel(const char* key, float level) {
    store().setFloat(key, stepped(level));
    store().save();
}
}  // namespace

void setLanguageSources(const std::string& systemLanguage, const std::string& localeFolder) {
    sources() = {systemLanguage, localeFolder};
}

std::string chosenLanguage() {
    std::string code = store().getString(kLanguage);
    // A stored code that the game has no name for counts as no choice.
    return names().count(code) ? code : "";
}

std::string startLanguage() {
    std::string code = chosenLanguage();
    return code.empty() ? sources().system : code;
}

const std::vector<std::string>& languageChoices() {
    static const std::vector<std::string> choices = [] {
        std::vector<std::string> c{"", "en"};
        // The map is sorted by code, so after "en" come "ar", "de", "es" and so on.
        for (const auto& [code, name] : names())
            if (code != "en") c.push_back(code);
        return c;
    }();
    return choices;
}

void chooseLanguage(const std::string& code) {
    // An unknown code changes nothing, neither the store nor the texts.
    if (!code.empty() && !names().count(code)) return;
    if (code.empty())
        store().deleteKey(kLanguage);
    else
        store().setString(kLanguage, code);
    store().save();
    tt::text::useLanguage(startLanguage(), sources().localeFolder);
}

std::string languageName(const std::string& code) {
    auto it = names().find(code);
    return it == names().end() ? "" : it->second;
}

float musicVolume() { return storedLevel(kMusic); }
float soundVolume() { return storedLevel(kSound); }

void setMusicVolume(float level) {
    storeLevel(kMusic, level);
    tt::AudioSource::setGroupVolume(tt::AudioGroup::Music, musicVolume());
}

void setSoundVolume(float level) {
    storeLevel(kSound, level);
    tt::AudioSource::setGroupVolume(tt::AudioGroup::Sound, soundVolume());
}

void applyVolumes() {
    tt::AudioSource::setGroupVolume(tt::AudioGroup::Music, musicVolume());
    tt::AudioSource::setGroupVolume(tt::AudioGroup::Sound, soundVolume());
}

}  // namespace game::parents
