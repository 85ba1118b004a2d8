#pragma once
#include "runtime/core/GameObject.h"
#include "runtime/core/Names.h"
#include "runtime/tween/Tween.h"

// Small operations every room applies to its scene objects. Each takes a possibly missing object
// and then does nothing (a tween it returns is inert, so awaiting it goes straight on).
namespace game {

// The particle effect on the object.
void playEffect(tt::GameObject* object);
void stopEffect(tt::GameObject* object);

// The sprite colour's alpha; 0 without a sprite.
float alphaOf(const tt::GameObject* object);
// White with the given alpha, at once.
void setAlpha(tt::GameObject* object, float alpha);
// The sprite's alpha to the given value over the seconds; the colour itself stays.
tt::Tween fade(tt::GameObject* object, float alpha, float seconds);

void setSortingOrder(tt::GameObject* object, int order);
void setSortingLayer(tt::GameObject* object, const std::string& layer);

// The active object of that declared name, or nullptr.
inline tt::GameObject* named(const tt::ObjectName& name) { return name.find(); }
// The named object white with the given alpha, at once.
inline void setAlpha(const tt::ObjectName& name, float alpha) { setAlpha(named(name), alpha); }

// The child at that index, or nullptr.
tt::GameObject* childOf(tt::GameObject* object, int index);

// The sprite's world bounds hold the point, edges included, on all three axes: the targets lie at
// depth 0 like the tools dragged onto them, so a target off that depth is never hit.
bool spriteContains(const tt::GameObject* target, tt::Vec3 p);

}  // namespace game
