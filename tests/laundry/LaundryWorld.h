#pragma once
#include <cmath>
#include <string>

#include "game/rooms/laundry/LaundrySDrag.h"
#include "game/rooms/laundry/LaundryScene.h"
#include "game/rooms/laundry/ScrewCol.h"
#include "game/rooms/laundry/handleRotation.h"
#include "tests/game/RoomTestWorld.h"

// A hand-made laundry with turning handles.
struct LaundryWorld : RoomTestWorld<game::LaundryScene> {
    // A turning handle at the origin with its circle collider and its behaviour switched on.
    tt::GameObject& handle(const std::string& name) {
        tt::GameObject& h = sprite(name, {0, 0, 0});
        h.setLocalScale({0.4f, 0.4f, 1});
        h.add<tt::CircleCollider2D>().setRadius(2.5f);
        h.add<game::handleRotation>();
        frames(1);
        return h;
    }

    // The finger on a handle at the origin: pressed at its middle, then out to angle 0 at radius 1.
    float fingerAngle = 0;
    void grabHandle() {
        press({0, 0, 0});
        moveTo({1, 0, 0});
        fingerAngle = 0;
    }
    // Moves the finger round the origin by `step` degrees a frame (positive is anticlockwise).
    void circle(int frameCount, float step) {
        for (int i = 0; i < frameCount; ++i) {
            fingerAngle += step;
            float a = fingerAngle * 3.14159265f / 180;
            moveTo({std::cos(a), std::sin(a), 0});
        }
    }
};
