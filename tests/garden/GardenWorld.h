/*
 * Garden test fixture that adds a shortcut to the shared game manager, whose counters tests set.
 */
#pragma once
#include "game/rooms/garden/GardenDrag.h"
#include "game/rooms/garden/GardenScene.h"
#include "game/shell/GameManager.h"
#include "tests/game/RoomTestWorld.h"

// A hand-made garden.
struct GardenWorld : RoomTestWorld<game::GardenScene> {
    static game::GameManager& gm() { return game::GameManager::Instance(); }
};
