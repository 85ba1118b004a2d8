#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "runtime/core/Math.h"

namespace tt {

// What random play needs to know of the game it plays: the buttons a child keeps finding, how a
// deliberate pause is answered, and whether the game is at rest between two of a script's steps.
struct GameProbe {
    std::vector<std::string> favourites;  // objects tapped more often than chance (the settings gear)
    std::string openMenu, closeMenu;      // the settings gear and the menu's close button
    std::vector<std::string> waysOut;     // buttons that end a pause a popup holds ("no", "close")
    // A popup or an open menu holds the time scale at 0 on purpose.
    std::function<bool()> pausedOnPurpose = [] { return false; };
    // Leaves the game as a player meets it after the screens that come first, for a script that
    // loads a room directly.
    std::function<void()> asPlayed = [] {};
    // No popup or menu is up or moving, time runs at 1 and the app is not paused (a full-screen ad),
    // no scene load is on its way and no button is still answering a tap.
    std::function<bool()> atRest = [] { return true; };
};

// Where a finger presses the first pressable object of that name (several scene parts share names),
// when that point is on the screen.
std::optional<Vec2> pressPointOfNamed(const std::string& name);
std::optional<Vec2> onScreen(std::optional<Vec2> screen);

}  // namespace tt
