#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "runtime/content/ComponentRegistry.h"
#include "runtime/core/Component.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Math.h"
#include "runtime/core/Random.h"

namespace tt {

// A number of particles let out at once, `time` seconds into each emission cycle.
struct ParticleBurst {
    float time = 0;
    int count = 0;
};

template <>
struct FieldCodec<ParticleBurst> {
    // {"time": 0, "count": 20}
    static std::optional<std::string> read(const nlohmann::json& j, ParticleBurst& out, ReferenceResolver&);
};

// One live particle, in world space.
struct Particle {
    Vec3 position;
    Vec3 velocity;
    float age = 0;
    // Colliders this particle has already reported, by object id and collider.
    std::vector<std::pair<std::uint64_t, const void*>> hits;
    bool dead = false;
};

// Something particles can hit this frame: a collider's world box and its object.
struct ParticleTarget {
    Bounds bounds;
    GameObject* object = nullptr;
    const void* collider = nullptr;
};

// An effect that began to emit: where its particles first came out after play(), and when (scaled time).
struct EffectStart {
    std::uint64_t object = 0;
    std::string path;  // the effect's object, as messages name it
    Vec3 position;
    double time = 0;
};

// A small emitter for sparkles, stars, sprays and puffs. Particles live in world space and scaled time.
class ParticleEffect : public Component {
public:
    bool playOnAwake = false;
    float duration = 1;  // seconds of one emission cycle
    bool looping = false;
    float rate = 10;     // particles per second while emitting
    std::vector<ParticleBurst> bursts;
    float lifetime = 1;
    float startSpeed = 2;
    float direction = 90;    // degrees in the object's frame: 0 = +x, 90 = up
    float spreadAngle = 30;  // full width of the cone of directions, degrees
    float shapeRadius = 0;   // particles start anywhere within this distance of the object
    float gravity = 0;       // world units per second squared, downwards
    float startSize = 0.2f;  // world units
    float endSize = 0.2f;
    Color startColor;
    Color endColor;
    std::string image;  // picture id; empty draws the built-in soft dot
    std::string sortingLayer = "Default";
    int sortingOrder = 0;
    int maxParticles = 200;
    // Which colliders the particles hit: objects with one of these tags or names. Both empty: none.
    std::vector<std::string> collidesWithTags;
    std::vector<std::string> collidesWithNames;
    bool killOnHit = false;

    // Starts emitting from the beginning of a cycle; does nothing while already emitting.
    void play();
    // Stops emitting; live particles run out their lives.
    void stop();
    // Removes every live particle.
    void clear();
    // True while emitting or while any particle lives.
    bool isPlaying() const { return emitting_ || !particles_.empty(); }
    bool isEmitting() const { return emitting_; }
    const std::vector<Particle>& particles() const { return particles_; }
    float sizeAt(const Particle& p) const;
    Color colorAt(const Particle& p) const;

    // One step of dt seconds: move, age and emit.
    void simulate(float dt);
    bool collidesWith(const GameObject& object) const;
    // Reports particles overlapping the targets that pass the filter, once per particle and collider.
    void hitTargets(const std::vector<ParticleTarget>& targets);

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void attach() override;
    void detach() override;

private:
    void emitWindow(float from, float to);
    void emit(int count);
    void report(Particle& p, const ParticleTarget& target);
    friend class ParticleSystem;

    Random random_;
    std::vector<Particle> particles_;
    bool emitting_ = false;
    float elapsed_ = 0;
    float owed_ = 0;  // fraction of a particle the rate has built up
    bool startPending_ = false;  // played, not yet stepped
};

// Steps every live effect in Phase::Physics, after the collider pass, then reports particle hits.
// Keeps the starts of the last few seconds, so checks can tell where a success sparkled.
class ParticleSystem : public System {
public:
    static constexpr double kKeptSeconds = 10;

    void frame() override;
    void sceneUnloaded() override { starts_.clear(); }
    // Oldest first.
    const std::vector<EffectStart>& starts() const { return starts_; }

private:
    void noteStart(const ParticleEffect& effect);

    std::vector<EffectStart> starts_;
};

// The colliders particles can hit this frame (defined by the physics module).
std::vector<ParticleTarget> particleTargets();

}  // namespace tt
