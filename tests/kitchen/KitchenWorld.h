/*
 * Kitchen test fixture with a helper that builds a draggable tool in one call.
 */
#pragma once
#include <string>

#include "game/rooms/kitchen/KitchenDrag.h"
#include "game/rooms/kitchen/KitchenScene.h"
#include "game/shell/GameManager.h"
#include "tests/game/RoomTestWorld.h"

// A hand-made kitchen.
struct KitchenWorld : RoomTestWorld<game::KitchenScene> {
    // Returns the new drag behaviour, not the object, so a test can set it up directly.
    game::KitchenDrag& tool(const std::string& name, tt::Vec3 at, const std::string& image = "test/small") {
        return sprite(name, at, image).add<game::KitchenDrag>();
    }
};
