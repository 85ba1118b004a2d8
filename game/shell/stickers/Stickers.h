#pragma once
#include <string>

// A child's progress: a sticker for every room she has finished, kept in the preferences store
// ("Sticker.<room scene>" = 1) so it lasts across launches. Stickers only show; every room can
// always be played again.
namespace game::stickers {

// Gives the room its sticker and saves the store; a room that has one keeps it.
void award(const std::string& roomScene);
bool has(const std::string& roomScene);
// Every room of the game has its sticker.
bool allEarned();

// The whole-house celebration is due once, when the last sticker is earned.
bool celebrationDue();
void celebrated();

// "Start over": every sticker and the celebration go.
void clear();

}  // namespace game::stickers
