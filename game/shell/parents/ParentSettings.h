#pragma once
#include <string>
#include <vector>

// What a grown-up sets in the parents' corner, kept in the preferences store: the language
// ("Language": a code, or none for the system's), the music and sound levels ("MusicVolume",
// "SoundVolume", 0..1). Each change is saved at once.
namespace game::parents {

// The app tells where the catalogues are and which language the system asks for, before it
// chooses the language to start in.
void setLanguageSources(const std::string& systemLanguage, const std::string& localeFolder);
// The stored choice, else the system's.
std::string startLanguage();

// "" is the system's language, then the game's languages ("en" first).
const std::vector<std::string>& languageChoices();
std::string chosenLanguage();  // "" for the system's
// Stores the choice and switches the texts to it at once; the voices follow from the next launch.
void chooseLanguage(const std::string& code);
// The language's own name ("Deutsch"); "" for the system's choice.
std::string languageName(const std::string& code);

constexpr int kVolumeSteps = 5;  // a level moves in fifths
float musicVolume();
float soundVolume();
void setMusicVolume(float level);
void setSoundVolume(float level);
// Puts the stored levels on the music and the sounds (at launch).
void applyVolumes();

}  // namespace game::parents
