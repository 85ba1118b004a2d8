#pragma once
#include "game/rooms/common/CueEffects.h"
#include "runtime/physics/Collider.h"

namespace game {

template <class Drag>
Drag& makeDraggable(tt::GameObject& item, bool withPulse) {
    if (withPulse) {
        if (auto* pulse = item.get<ScaleBtnEffect>())
            pulse->setEnabled(true);
        else
            item.add<ScaleBtnEffect>();
    }
    if (Drag* existing = item.get<Drag>()) {
        existing->setEnabled(true);
        if (existing->variation().collider == DragCollider::Circle) {
            if (auto* circle = item.get<tt::CircleCollider2D>()) circle->setEnabled(true);
        } else if (auto* box = item.get<tt::BoxCollider>()) {
            box->setEnabled(true);
        }
        return *existing;
    }
    return item.add<Drag>();
}

}  // namespace game
