/*
 * Moves, ages, emits and collides the particles of each effect. ParticleSystem::frame() drives it:
 * it steps every active effect in the engine's roster with simulate(), and only then lets them
 * report hits against one shared list of targets. Within an effect, simulate() cuts the step into
 * windows of the emission cycle, emitWindow() works out how many particles each window owes, and
 * emit() creates them. An effect takes part only between attach() and detach(), which put it on
 * the roster and take it off.
 */
#include "runtime/render/ParticleEffect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "runtime/core/GameObject.h"

namespace tt {
namespace {

// Cycles shorter than this would make a looping effect spin in one frame.
constexpr float kShortestCycle = 0.01f;

bool listed(const std::vector<std::string>& list, const std::string& s) {
    return std::find(list.begin(), list.end(), s) != list.end();
}

}  // namespace

std::optional<std::string> FieldCodec<ParticleBurst>::read(const nlohmann::json& j, ParticleBurst& out,
                                                           ReferenceResolver&) {
    if (!j.is_object() || !j.contains("time") || !j.contains("count"))
        return std::string("expected {\"time\": seconds, \"count\": particles}");
    if (!j["time"].is_number() || j["time"].get<float>() < 0) return std::string("time: expected a number, 0 or more");
    if (!j["count"].is_number_integer() || j["count"].get<int>() < 0)
        return std::string("count: expected a whole number, 0 or more");
    // `out` is written only after every check has passed, so an error leaves it as it was.
    out = {j["time"].get<float>(), j["count"].get<int>()};
    return std::nullopt;
}

// Particles left from an earlier run stay alive; only the cycle and the owed fraction start over.
// frame() uses `startPending_` to note the start on the first step.
void ParticleEffect::play() {
    if (emitting_) return;
    emitting_ = true;
    startPending_ = true;
    elapsed_ = 0;
    owed_ = 0;
}

void ParticleEffect::stop() { emitting_ = false; }

void ParticleEffect::clear() { particles_.clear(); }

// Runs linearly over the particle's life: from size 1 to 0 with a lifetime of 2, a particle aged
// 0.5 measures 0.75. A lifetime of 0 gives the end size instead of dividing by it.
float ParticleEffect::sizeAt(const Particle& p) const {
    float f = lifetime > 0 ? std::clamp(p.age / lifetime, 0.0f, 1.0f) : 1.0f;
    return startSize + (endSize - startSize) * f;
}

Color ParticleEffect::colorAt(const Particle& p) const {
    float f = lifetime > 0 ? std::clamp(p.age / lifetime, 0.0f, 1.0f) : 1.0f;
    return Color::lerp(startColor, endColor, f);
}

// Live particles move before new ones are emitted, so a new particle is first seen at its starting
// point with age 0. Gravity changes the velocity before the velocity changes the position.
void ParticleEffect::simulate(float dt) {
    const Vec3 pull{0, -gravity * dt, 0};
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += pull;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [&](const Particle& p) { return p.dead || p.age >= lifetime; });

    const float cycle = std::max(duration, kShortestCycle);
    float remaining = dt;
    // A step may cross the end of a cycle: with a duration of 1, 0.9 elapsed and a step of 0.3, a
    // looping effect emits for 0.9 to 1.0 and then for 0 to 0.2. One that does not loop stops at
    // the first end.
    while (emitting_ && remaining > 0) {
        float span = std::min(remaining, cycle - elapsed_);
        emitWindow(elapsed_, elapsed_ + span);
        elapsed_ += span;
        remaining -= span;
        if (elapsed_ < cycle) break;
        elapsed_ = 0;
        if (!looping) emitting_ = false;
    }
}

void ParticleEffect::emitWindow(float from, float to) {
    // The window includes its start but not its end, so a burst on the border of two windows is
    // let out once.
    for (const ParticleBurst& b : bursts)
        if (b.time >= from && b.time < to) emit(b.count);
    // At a rate of 10, a window of 0.25 s owes 2.5 particles: 2 come out and 0.5 is kept, so the
    // next such window lets out 3.
    owed_ += rate * (to - from);
    int due = static_cast<int>(owed_);
    owed_ -= static_cast<float>(due);
    emit(due);
}

void ParticleEffect::emit(int count) {
    const Mat4 m = gameObject().localToWorld();
    const Vec3 origin = m.translation();
    // Particles beyond maxParticles are dropped, not made up for later.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        float angle = (direction + random_.floatInclusive(-0.5f, 0.5f) * spreadAngle) * kDegToRad;
        Vec3 dir = m.transformVector({std::cos(angle), std::sin(angle), 0});
        // Made flat and of length 1, so the object's scale does not change the speed. If nothing
        // is left of the vector, the direction is used unturned.
        dir.z = 0;
        float len = dir.magnitude();
        dir = len > 0 ? dir / len : Vec3{std::cos(angle), std::sin(angle), 0};
        Particle p;
        p.position = origin;
        if (shapeRadius > 0) {
            float a = random_.floatInclusive(0, 2 * kPi);
            // The square root spreads the starts evenly over the disc; a plain random radius would
            // crowd them at the centre.
            float r = shapeRadius * std::sqrt(random_.floatInclusive(0, 1));
            p.position += Vec3{std::cos(a) * r, std::sin(a) * r, 0};
        }
        p.velocity = dir * startSpeed;
        particles_.push_back(std::move(p));
    }
}

bool ParticleEffect::collidesWith(const GameObject& object) const {
    return listed(collidesWithTags, object.tag) || listed(collidesWithNames, object.name);
}

void ParticleEffect::hitTargets(const std::vector<ParticleTarget>& targets) {
    if (collidesWithTags.empty() && collidesWithNames.empty()) return;
    std::vector<const ParticleTarget*> wanted;
    for (const ParticleTarget& t : targets)
        if (t.object && collidesWith(*t.object)) wanted.push_back(&t);
    if (wanted.empty()) return;

    // Hits are gathered first: the callbacks may clear or stop this effect.
    std::vector<GameObject*> hitObjects;
    for (Particle& p : particles_) {
        float half = sizeAt(p) * 0.5f;
        Bounds box{p.position - Vec3{half, half, 0}, p.position + Vec3{half, half, 0}};
        for (const ParticleTarget* t : wanted) {
            // With killOnHit, the first hit marks the particle dead, and it reports no further
            // targets.
            if (p.dead || !box.overlapsXY(t->bounds)) continue;
            // The collider is part of the key, so an object with two colliders can be reported
            // twice by one particle.
            std::pair<std::uint64_t, const void*> key{t->object->id(), t->collider};
            if (std::find(p.hits.begin(), p.hits.end(), key) != p.hits.end()) continue;
            p.hits.push_back(key);
            hitObjects.push_back(t->object);
            if (killOnHit) p.dead = true;
        }
    }
    std::erase_if(particles_, [](const Particle& p) { return p.dead; });

    GameObject& self = gameObject();
    for (GameObject* other : hitObjects) {
        // Checked before each call, since an earlier callback may have destroyed or disabled the
        // behaviour.
        for (Behaviour* b : other->getAll<Behaviour>())
            if (!b->isDestroyed() && b->isActiveAndEnabled()) b->onParticleCollision(self);
        for (Behaviour* b : self.getAll<Behaviour>())
            if (!b->isDestroyed() && b->isActiveAndEnabled()) b->onParticleCollision(*other);
    }
}

void ParticleEffect::awake() {
    // Takes one number from the engine's generator; later draws come from the effect's own and
    // leave the engine's sequence alone.
    random_.seed(static_cast<std::uint32_t>(engine().random().intInclusive(0, std::numeric_limits<int>::max())));
}

void ParticleEffect::onEnable() {
    if (playOnAwake) play();
}

void ParticleEffect::onDisable() {
    stop();
    clear();
}

void ParticleEffect::attach() {
    Component::attach();
    engine().roster<ParticleEffect>().add(this);
}

void ParticleEffect::detach() {
    engine().roster<ParticleEffect>().remove(this);
    Component::detach();
}

void ParticleSystem::noteStart(const ParticleEffect& effect) {
    const double now = engine().time().time;
    // Old starts are dropped when a new one is noted, not as time passes.
    std::erase_if(starts_, [now](const EffectStart& s) { return now - s.time > kKeptSeconds; });
    const GameObject& o = effect.gameObject();
    starts_.push_back({o.id(), o.path(), o.position(), now});
}

void ParticleSystem::frame() {
    const float dt = engine().time().deltaTime;
    // A copy, since the callbacks run by hitTargets() may change the roster.
    std::vector<ParticleEffect*> all = engine().roster<ParticleEffect>().items;
    bool anyCollide = false;
    for (ParticleEffect* e : all) {
        if (e->isDestroyed() || !e->isActiveAndEnabled()) continue;
        if (e->startPending_ && e->emitting_) noteStart(*e);
        e->startPending_ = false;
        e->simulate(dt);
        // Tested after the step, so particles emitted just now count. The targets are gathered
        // only if some effect with live particles has a filter.
        anyCollide = anyCollide || (!e->particles().empty() && (!e->collidesWithTags.empty() || !e->collidesWithNames.empty()));
    }
    if (!anyCollide) return;
    const std::vector<ParticleTarget> targets = particleTargets();
    for (ParticleEffect* e : all)
        if (!e->isDestroyed() && e->isActiveAndEnabled()) e->hitTargets(targets);
}

}  // namespace tt
