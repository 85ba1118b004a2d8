#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace tt {

// A small key → int / float / string store kept as JSON in one file ("preferences.json").
// Setters change the store in memory; save() writes it so that the file always holds either the
// previous or the new contents, never a mix. A stored value the store cannot give (a list, a whole
// number an int cannot hold) is no value to the game but is written back as it was, until the game
// sets or deletes that key.
class Preferences {
public:
    // Loads the store from `directory` (a missing file is an empty store).
    explicit Preferences(std::filesystem::path directory);

    // The user's data folder (files::userDataFolder(); empty when the machine has none).
    static std::filesystem::path defaultDirectory();
    // The game's store, in defaultDirectory() unless useSharedDirectory() chose another folder first.
    static Preferences& shared();
    // Points the shared store at another folder (tests, --data-dir), reloading it from there.
    static void useSharedDirectory(const std::filesystem::path& directory);

    void setInt(const std::string& key, int value) { set(key, value); }
    void setFloat(const std::string& key, float value) { set(key, value); }
    void setString(const std::string& key, const std::string& value) { set(key, value); }
    // A key of another type, or a missing one, gives the fallback.
    int getInt(const std::string& key, int fallback = 0) const;
    float getFloat(const std::string& key, float fallback = 0) const;
    std::string getString(const std::string& key, const std::string& fallback = "") const;
    bool hasKey(const std::string& key) const { return values_.count(key) != 0; }
    void deleteKey(const std::string& key);

    // Writes the store; false (with a logged error) when the file could not be replaced, which
    // leaves the previous file as it was. A file (or folder) that was there at load but could not be
    // read is first moved aside to "preferences.json.unreadable", so the keys it may hold are kept.
    bool save();

    const std::filesystem::path& file() const { return file_; }

private:
    using Value = std::variant<int, float, std::string>;
    void set(const std::string& key, Value value);
    void load();
    void keepUnusable(const std::string& key, std::string storedJson, const std::string& why);
    bool moveUnreadableAside();
    std::filesystem::path file_;
    bool unreadable_ = false;  // something is at file_ that load() could not take in
    std::map<std::string, Value> values_;
    std::map<std::string, std::string> unusable_;  // key -> the stored JSON text, written back as read
};

}  // namespace tt
