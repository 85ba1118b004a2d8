#pragma once

namespace game {

// The home confirmation's shared flag: it reacts to the back key only while this is true.
// A room's close sets it false for the rest of the run.
struct ConfirmationPopup {
    static inline bool canPressEscape = true;
};

}  // namespace game
