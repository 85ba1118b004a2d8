/*
 * Gives bathroom tests short helpers that build objects by name and reach the progress counter.
 * Objects made before the first frame already exist when the room starts, so fixtures build first
 * and then run a frame.
 */
#pragma once
#include <string>

#include "game/rooms/bathroom/BathroomDrag.h"
#include "game/rooms/bathroom/BathroomScene.h"
#include "game/shell/GameManager.h"
#include "runtime/render/ParticleEffect.h"
#include "tests/game/RoomTestWorld.h"

// A hand-made bathroom that films through the main camera. The room starts on the first frame a test
// runs.
struct BathroomWorld : RoomTestWorld<game::BathroomScene> {
    void beforeStart() override { room->myCamera = camera; }
    bool startsInSetUp() const override { return false; }

    tt::GameObject& holder(const std::string& name, int children) {
        tt::GameObject& h = scene->create(name);
        for (int i = 0; i < children; ++i) h.createChild("slot");
        return h;
    }
    tt::ParticleEffect& effect(tt::GameObject& on) { return on.add<tt::ParticleEffect>(); }
    game::BathroomDrag& tool(const std::string& name, tt::Vec3 at, const std::string& image = "test/small") {
        return sprite(name, at, image).add<game::BathroomDrag>();
    }
    // The counter lives in the GameManager singleton rather than in this fixture, so a test that
    // depends on its value has to set it.
    static int counter() { return game::GameManager::Instance().fridgeDirtCout; }
    static void setCounter(int n) { game::GameManager::Instance().fridgeDirtCout = n; }
};
