/*
 * Null-tolerant helpers that combine a lookup with one change to a sprite, effect or sound. A
 * missing object or component makes a setter do nothing and alphaOf return 0, so calls can be
 * nested without checks; the cost is that a mistyped object name goes unnoticed here.
 */
#pragma once
#include <string>

#include "game/rooms/common/Feedback.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/render/ParticleEffect.h"
#include "runtime/render/Sprite.h"
#include "runtime/tween/Tween.h"

// Small lookups the bedroom's behaviours share: objects by name, sprite alphas, sounds and effects.
namespace game::bedroom {

// The active object of that name, or nullptr.
inline tt::GameObject* named(const std::string& name) { return tt::engine().find(name); }

// Stem "web" and 3 give "web3", without padding.
inline std::string numbered(const std::string& stem, int n) { return stem + std::to_string(n); }

inline tt::GameObject* childOf(tt::GameObject* object, int index) { return object ? object->child(index) : nullptr; }

// A result of 0 can mean fully transparent or no sprite at all.
inline float alphaOf(const tt::GameObject* object) {
    const tt::Sprite* sprite = object ? object->get<tt::Sprite>() : nullptr;
    return sprite ? sprite->color.a : 0.0f;
}

// White with the given alpha, at once.
inline void setAlpha(tt::GameObject* object, float alpha) {
    if (tt::Sprite* sprite = object ? object->get<tt::Sprite>() : nullptr) sprite->setColor({1, 1, 1, alpha});
}

inline void setAlpha(const std::string& name, float alpha) { setAlpha(named(name), alpha); }

// The sum is not clamped here: 0.02 with a delta of -0.05 passes -0.03 on. It also whitens the
// sprite, as setAlpha does.
inline void addAlpha(tt::GameObject* object, float delta) { setAlpha(object, alphaOf(object) + delta); }

// Tweens the alpha from the current colour.
inline void fadeTo(tt::GameObject* object, float alpha, float seconds) {
    if (tt::Sprite* sprite = object ? object->get<tt::Sprite>() : nullptr) tt::tweens::fade(*sprite, alpha, seconds);
}

inline void setOrder(tt::GameObject* object, int order) {
    if (tt::Sprite* sprite = object ? object->get<tt::Sprite>() : nullptr) sprite->sortingOrder = order;
}

inline void playEffectOf(tt::GameObject* object) {
    if (auto* effect = object ? object->get<tt::ParticleEffect>() : nullptr) effect->play();
}

inline void stopEffectOf(tt::GameObject* object) {
    if (auto* effect = object ? object->get<tt::ParticleEffect>() : nullptr) effect->stop();
}

inline void stopIfPlaying(const std::string& sound) {
    if (feedback::isPlaying(sound)) feedback::stop(sound);
}

// Testing first keeps a repeated call, for example on each drag step, from starting the sound
// again.
inline void playIfSilent(const std::string& sound) {
    if (!feedback::isPlaying(sound)) feedback::play(sound);
}

}  // namespace game::bedroom
