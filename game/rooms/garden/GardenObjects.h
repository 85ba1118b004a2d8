#pragma once
#include <string>

#include "game/rooms/common/Feedback.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/render/ParticleEffect.h"
#include "runtime/render/Sprite.h"
#include "runtime/tween/Tween.h"

// Small lookups the garden's behaviours share: objects by name, sprite alphas and orders, sparkles.
namespace game::garden {

// The active object of that name, or nullptr.
inline tt::GameObject* named(const std::string& name) { return tt::engine().find(name); }

inline std::string numbered(const std::string& stem, int n) { return stem + std::to_string(n); }

inline int randomFromOneTo(int most) { return tt::engine().random().intInclusive(1, most); }

inline float alphaOf(const tt::GameObject* object) {
    const tt::Sprite* sprite = object ? object->get<tt::Sprite>() : nullptr;
    return sprite ? sprite->color.a : 0.0f;
}

// White with the given alpha, at once.
inline void setAlpha(tt::GameObject* object, float alpha) {
    if (tt::Sprite* sprite = object ? object->get<tt::Sprite>() : nullptr) sprite->setColor({1, 1, 1, alpha});
}

// From the current colour to the given alpha.
inline void fadeTo(tt::GameObject* object, float alpha, float seconds) {
    if (tt::Sprite* sprite = object ? object->get<tt::Sprite>() : nullptr) tt::tweens::fade(*sprite, alpha, seconds);
}

inline void setOrder(tt::GameObject* object, int order) {
    if (tt::Sprite* sprite = object ? object->get<tt::Sprite>() : nullptr) sprite->sortingOrder = order;
}

inline tt::GameObject* childOf(tt::GameObject* object, int index) { return object ? object->child(index) : nullptr; }

inline void playEffectOf(tt::GameObject* object) {
    if (auto* effect = object ? object->get<tt::ParticleEffect>() : nullptr) effect->play();
}

inline void stopEffectOf(tt::GameObject* object) {
    if (auto* effect = object ? object->get<tt::ParticleEffect>() : nullptr) effect->stop();
}

// "hit" + 1..3.
inline void randomSparkle() { feedback::playEffect(numbered("hit", randomFromOneTo(3))); }

// A random sparkle and the voice stem + 1..mostVoice ("v" for praise, "random" for the press voices).
inline void sparkleAndVoice(const std::string& voiceStem, int mostVoice) {
    randomSparkle();
    feedback::play(numbered(voiceStem, randomFromOneTo(mostVoice)));
}

// Edges included, on all three axes: the targets lie at depth 0 like the tools dragged onto them.
inline bool spriteContains(const tt::GameObject* target, tt::Vec3 p) {
    const tt::Sprite* sprite = target ? target->get<tt::Sprite>() : nullptr;
    if (!sprite) return false;
    tt::Bounds b = sprite->worldBounds();
    return p.x >= b.min.x && p.x <= b.max.x && p.y >= b.min.y && p.y <= b.max.y && p.z >= b.min.z && p.z <= b.max.z;
}

}  // namespace game::garden
