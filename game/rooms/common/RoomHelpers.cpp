/*
 * Null-tolerant shortcuts for sprites, particle effects and children of scene objects. Each one
 * looks up the component it needs on every call and skips the work when the object or component is
 * missing, so callers can pass the result of a failed lookup straight in.
 */
#include "game/rooms/common/RoomHelpers.h"

#include "runtime/render/ParticleEffect.h"
#include "runtime/render/Sprite.h"

namespace game {

using namespace tt;

namespace {
Sprite* spriteOf(GameObject* object) { return object ? object->get<Sprite>() : nullptr; }
}  // namespace

void playEffect(GameObject* object) {
    if (auto* effect = object ? object->get<ParticleEffect>() : nullptr) effect->play();
}

void stopEffect(GameObject* object) {
    if (auto* effect = object ? object->get<ParticleEffect>() : nullptr) effect->stop();
}

float alphaOf(const GameObject* object) {
    const Sprite* sprite = object ? object->get<Sprite>() : nullptr;
    // A missing sprite reads as fully transparent, so a step that waits for alpha to drop to 0
    // counts as finished.
    return sprite ? sprite->color.a : 0.0f;
}

void setAlpha(GameObject* object, float alpha) {
    // This overwrites any tint with white; fade is the one to use when the colour must survive.
    if (Sprite* sprite = spriteOf(object)) sprite->setColor({1, 1, 1, alpha});
}

Tween fade(GameObject* object, float alpha, float seconds) {
    Sprite* sprite = spriteOf(object);
    return sprite ? tweens::fade(*sprite, alpha, seconds) : Tween{};
}

void setSortingOrder(GameObject* object, int order) {
    if (Sprite* sprite = spriteOf(object)) sprite->sortingOrder = order;
}

void setSortingLayer(GameObject* object, const std::string& layer) {
    if (Sprite* sprite = spriteOf(object)) sprite->sortingLayer = layer;
}

GameObject* childOf(GameObject* object, int index) { return object ? object->child(index) : nullptr; }

bool spriteContains(const GameObject* target, Vec3 p) {
    const Sprite* sprite = target ? target->get<Sprite>() : nullptr;
    if (!sprite) return false;
    Bounds b = sprite->worldBounds();
    // Depth counts too: a point above the sprite in x and y but outside its z range is a miss.
    return p.x >= b.min.x && p.x <= b.max.x && p.y >= b.min.y && p.y <= b.max.y && p.z >= b.min.z && p.z <= b.max.z;
}

}  // namespace game
