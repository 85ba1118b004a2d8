#pragma once
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "runtime/services/Preferences.h"

namespace gametest {

// Points the game's preferences at a folder of this test's own (so a finished room's sticker never
// lands in the user's data folder), removed afterwards.
class ScratchPreferences {
public:
    ScratchPreferences() {
        static int n = 0;
        path_ = std::filesystem::temp_directory_path() /
                ("tt-prefs-" + std::to_string(::getpid()) + "-" + std::to_string(++n));
        std::filesystem::create_directories(path_);
        tt::Preferences::useSharedDirectory(path_);
    }
    ~ScratchPreferences() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace gametest
