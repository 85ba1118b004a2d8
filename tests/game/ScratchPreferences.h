#pragma once
#include <filesystem>

#include "runtime/services/Preferences.h"
#include "tests/TestFolder.h"

namespace gametest {

// Points the game's preferences at a folder of this test's own (so a finished room's sticker never
// lands in the user's data folder), removed afterwards.
class ScratchPreferences {
public:
    ScratchPreferences() : folder_("prefs") { tt::Preferences::useSharedDirectory(folder_.path()); }
    const std::filesystem::path& path() const { return folder_.path(); }

private:
    testing_support::TestFolder folder_;
};

}  // namespace gametest
