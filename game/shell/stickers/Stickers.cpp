/*
 * Stores each sticker and the celebration mark as the number 1 under its own preferences key;
 * whatever else is asked is worked out from those keys at each call, with no copy kept here.
 */
#include "game/shell/stickers/Stickers.h"

#include <algorithm>

#include "game/roomlist/RoomDescriptions.h"
#include "runtime/services/Preferences.h"

namespace game::stickers {

namespace {
const std::string kCelebrated = "StickersCelebrated";

std::string keyOf(const std::string& roomScene) { return "Sticker." + roomScene; }

tt::Preferences& store() { return tt::Preferences::shared(); }
}  // namespace

void award(const std::string& roomScene) {
    // An unknown scene gets no key, and a repeated award skips the save.
    if (!roomForScene(roomScene) || has(roomScene)) return;
    store().setInt(keyOf(roomScene), 1);
    store().save();
}

bool has(const std::string& roomScene) { return store().getInt(keyOf(roomScene)) == 1; }

bool allEarned() {
    const auto& rooms = roomDescriptions();
    // all_of is true for an empty list, hence the check for rooms first.
    return !rooms.empty() && std::all_of(rooms.begin(), rooms.end(), [](const RoomDescription& r) { return has(r.scene); });
}

// Stays true until celebrated() is called.
bool celebrationDue() { return allEarned() && store().getInt(kCelebrated) != 1; }

void celebrated() {
    store().setInt(kCelebrated, 1);
    store().save();
}

void clear() {
    for (const RoomDescription& r : roomDescriptions()) store().deleteKey(keyOf(r.scene));
    store().deleteKey(kCelebrated);
    store().save();
}

}  // namespace game::stickers
