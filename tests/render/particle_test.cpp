/*
 * Checks the life of a ParticleEffect, from play through emission to the last particle's end,
 * along with the starts the particle system notes and the hits particles report. Tests set up the
 * effect while the fixture still owns the scene, then start() gives the scene to the engine and
 * frames() steps it. Hits are tested twice: with hand-made targets passed straight to
 * hitTargets(), and with real colliders through the physics module.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "runtime/core/Engine.h"
#include "runtime/physics/Collider.h"
#include "runtime/physics/PhysicsModule.h"
#include "runtime/render/ParticleEffect.h"
#include "runtime/render/RenderModule.h"

using namespace tt;

namespace {

// Keeps every reported hit in order, repeats included, so tests can tell one report from several.
struct HitLog : Behaviour {
    std::vector<std::string> hits;
    void onParticleCollision(GameObject& other) override { hits.push_back(other.name); }
};

struct ParticleTest : ::testing::Test {
    Engine e;
    // Moved into the engine by start(). The references below point at the objects themselves and
    // outlive the move.
    std::unique_ptr<Scene> scene = std::make_unique<Scene>("test");
    GameObject& water = scene->create("water");
    ParticleEffect& fx = water.add<ParticleEffect>();

    // Call it once, after all objects are created, since `scene` is null afterwards.
    void start() {
        installRender(e);
        e.scenes().setActive(std::move(scene));
    }
    // The default step of 1/8 second is exact in binary, so sums such as 0.25 and 0.5 hit burst
    // times and durations without rounding.
    void frames(int n, float dt = 0.125f) {
        for (int i = 0; i < n; ++i) e.step(dt);
    }
};

TEST_F(ParticleTest, PlayEmitsForItsDurationAndStaysPlayingWhileParticlesLive) {
    fx.duration = 0.5f;
    fx.rate = 0;
    fx.bursts = {{0, 4}, {0.25f, 2}};
    fx.lifetime = 1;
    start();
    EXPECT_FALSE(fx.isPlaying());
    fx.play();
    frames(1);
    EXPECT_EQ(fx.particles().size(), 4u);
    fx.play();  // already emitting: the burst at 0 does not come again
    // Reaches 0.5 s: the burst at 0.25 has added 2 to the first 4, and emission ends with the
    // duration while all 6 still live.
    frames(3);
    EXPECT_EQ(fx.particles().size(), 6u);
    EXPECT_FALSE(fx.isEmitting());
    EXPECT_TRUE(fx.isPlaying());
    // One more second, the full lifetime, which outlasts even the later burst.
    frames(8);
    EXPECT_TRUE(fx.particles().empty());
    EXPECT_FALSE(fx.isPlaying());
    fx.play();
    frames(1);
    EXPECT_EQ(fx.particles().size(), 4u) << "a finished effect plays again from the start";
}

TEST_F(ParticleTest, StopEndsEmissionAndLiveParticlesFinishClearRemovesThem) {
    fx.looping = true;
    fx.rate = 20;
    fx.lifetime = 0.5f;
    fx.playOnAwake = true;
    start();
    // Runs 1.25 s against a lifetime of 0.5, so by now particles are dying as well as being born.
    frames(10);
    ASSERT_TRUE(fx.isEmitting());
    std::size_t alive = fx.particles().size();
    EXPECT_GT(alive, 0u);
    fx.stop();
    // Without new ones coming in, a single step already lowers the count.
    frames(1);
    EXPECT_TRUE(fx.isPlaying());
    EXPECT_LT(fx.particles().size(), alive);
    // Five steps are 0.625 s, longer than any particle still alive can last.
    frames(5);
    EXPECT_FALSE(fx.isPlaying());

    fx.play();
    frames(3);
    // Unlike stop(), this removes the particles and leaves the emission running.
    fx.clear();
    EXPECT_TRUE(fx.particles().empty());
    EXPECT_TRUE(fx.isEmitting());
}

TEST_F(ParticleTest, ParticlesMoveInWorldSpaceAlongTheObjectsDirection) {
    water.setLocalScale({-1, 1, 1});  // mirrored: "right" points left
    fx.bursts = {{0, 1}};
    fx.rate = 0;
    fx.direction = 0;
    fx.spreadAngle = 0;
    fx.startSpeed = 2;
    fx.lifetime = 5;
    start();
    fx.play();
    frames(1);
    water.setPosition({100, 0, 0});  // moving the emitter leaves its particles where they are
    frames(5);
    ASSERT_EQ(fx.particles().size(), 1u);
    // Speed 2 over five steps of 0.125 s is 1.25 to the left. The step that emits the particle
    // does not move it.
    EXPECT_NEAR(fx.particles()[0].position.x, -2 * 5 * 0.125f, 1e-4);
    EXPECT_NEAR(fx.particles()[0].position.y, 0, 1e-4);
}

TEST_F(ParticleTest, StartsAreNotedWhereTheFirstParticlesComeOutOncePerPlayAndForgottenWithTheScene) {
    fx.duration = 0.5f;
    fx.bursts = {{0, 2}};
    start();
    const ParticleSystem& system = *e.system<ParticleSystem>();
    fx.play();
    // Lies between play() and the first step, so a start noted at play() would have the wrong
    // position.
    water.setPosition({3, 1, 0});  // moved in the frame it was played: the particles come out here
    frames(1);
    ASSERT_EQ(system.starts().size(), 1u);
    EXPECT_EQ(system.starts()[0].position, (Vec3{3, 1, 0}));
    EXPECT_EQ(system.starts()[0].object, water.id());
    EXPECT_EQ(system.starts()[0].path, "water");
    EXPECT_DOUBLE_EQ(system.starts()[0].time, e.time().time);
    fx.play();  // still emitting: no new start
    frames(1);
    EXPECT_EQ(system.starts().size(), 1u);

    // A whole second, past the duration of 0.5, so the next play() would be a new start if the
    // object were active.
    frames(8);
    water.setActive(false);
    fx.play();  // an effect that cannot emit has not started
    frames(1);
    EXPECT_EQ(system.starts().size(), 1u);
    water.setActive(true);
    fx.play();
    frames(1);
    EXPECT_EQ(system.starts().size(), 2u);

    // 11.25 seconds pass, after which the two earlier starts are gone and only the next one is
    // counted.
    frames(90);  // more than the kept seconds
    fx.play();
    frames(1);
    EXPECT_EQ(system.starts().size(), 1u);
    e.scenes().setActive(std::make_unique<Scene>("next"));
    EXPECT_TRUE(system.starts().empty());
}

TEST_F(ParticleTest, TimeScaleZeroHoldsParticles) {
    fx.bursts = {{0, 3}};
    fx.rate = 0;
    fx.lifetime = 0.2f;
    start();
    fx.play();
    frames(1);
    e.time().timeScale = 0;
    // 2.5 seconds of steps, far beyond the 0.2 s lifetime: with time scaled to zero the particles
    // do not age.
    frames(20);
    EXPECT_EQ(fx.particles().size(), 3u);
}

// Two dishes and a plate in the stream; only objects tagged "Dish" or named "pan" are hit.
struct ParticleHitTest : ParticleTest {
    // These members can still use `scene` because start() runs only later, in SetUp().
    GameObject& dish = scene->create("diswash1");
    GameObject& plate = scene->create("plate");
    GameObject& pan = scene->create("pan");
    HitLog& dishLog = dish.add<HitLog>();
    HitLog& plateLog = plate.add<HitLog>();
    HitLog& panLog = pan.add<HitLog>();
    HitLog& waterLog = water.add<HitLog>();
    std::vector<ParticleTarget> targets;

    void SetUp() override {
        dish.tag = "Dish";
        fx.collidesWithTags = {"Dish"};
        fx.collidesWithNames = {"pan"};
        fx.rate = 0;
        fx.bursts = {{0, 3}};
        fx.lifetime = 10;
        // Motionless and long-lived, the three particles stay at the origin, inside every target's
        // bounds, for the whole test.
        fx.startSpeed = 0;
        Bounds everywhere{{-5, -5, 0}, {5, 5, 0}};
        targets = {{everywhere, &dish, &dish}, {everywhere, &plate, &plate}, {everywhere, &pan, &pan}};
        start();
        fx.play();
        // Particles come out on a step and not in play(), so one is needed before there is
        // anything to hit.
        frames(1);
    }
};

TEST_F(ParticleHitTest, EachParticleReportsEachFilteredColliderOnceToBothSides) {
    // The particles overlap the targets in all five passes, yet each pair may be reported only
    // once.
    for (int i = 0; i < 5; ++i) fx.hitTargets(targets);
    EXPECT_EQ(dishLog.hits, std::vector<std::string>(3, "water"));
    EXPECT_EQ(panLog.hits, std::vector<std::string>(3, "water"));
    EXPECT_TRUE(plateLog.hits.empty());
    // Three particles times two accepted targets, the dish and the pan.
    EXPECT_EQ(waterLog.hits.size(), 6u);
    EXPECT_EQ(std::count(waterLog.hits.begin(), waterLog.hits.end(), "diswash1"), 3);
    EXPECT_EQ(fx.particles().size(), 3u);
}

TEST_F(ParticleHitTest, ParticlesAwayFromTheColliderAndUnfilteredEffectsHitNothing) {
    targets = {{{{20, 20, 0}, {21, 21, 0}}, &dish, &dish}};
    fx.hitTargets(targets);
    EXPECT_TRUE(dishLog.hits.empty());
    fx.collidesWithTags.clear();
    fx.collidesWithNames.clear();
    // These bounds do contain the particles, so only the empty filters can explain that nothing is
    // hit.
    fx.hitTargets({{{{-5, -5, 0}, {5, 5, 0}}, &dish, &dish}});
    EXPECT_TRUE(dishLog.hits.empty());
}

TEST_F(ParticleHitTest, KillOnHitRemovesTheParticleAtItsFirstHit) {
    fx.killOnHit = true;
    fx.hitTargets(targets);
    EXPECT_TRUE(fx.particles().empty());
    // Each of the three particles yields one hit and no more. Which target gets it is left open,
    // so only the sum is checked.
    EXPECT_EQ(dishLog.hits.size() + panLog.hits.size(), 3u);
}

// The kitchen's water: a stream falls through a tagged dish, an untagged plate and a switched-off dish.
TEST(ParticleHitsThroughPhysics, StreamReportsOnlyFilteredLiveCollidersOncePerParticle) {
    Engine e;
    installPhysics(e);
    installRender(e);
    auto scene = std::make_unique<Scene>("test");
    GameObject& water = scene->create("water");
    ParticleEffect& fx = water.add<ParticleEffect>();
    fx.collidesWithTags = {"Dish"};
    fx.bursts = {{0, 4}};
    fx.rate = 0;
    fx.direction = -90;
    fx.spreadAngle = 0;
    // At 6 units a second the stream covers 0.1 units a step, so it spends several steps inside
    // the one-unit-high box and could be reported repeatedly.
    fx.startSpeed = 6;
    fx.lifetime = 2;
    HitLog& waterLog = water.add<HitLog>();
    // Puts every target in the same place below the water, so only tag and collider state tell
    // them apart. It uses `scene` and must be called before that is moved away.
    auto target = [&](const char* name, const char* tag) -> GameObject& {
        GameObject& o = scene->create(name);
        o.tag = tag;
        o.setLocalPosition({0, -3, 0});
        o.add<BoxCollider>().setSize({2, 1, 1});
        o.add<HitLog>();
        return o;
    };
    GameObject& dish = target("diswash2", "Dish");
    GameObject& plate = target("plate", "Untagged");
    GameObject& off = target("diswash3", "Dish");
    // Tagged like the dish that is hit, so only the disabled collider keeps it out.
    off.get<BoxCollider>()->setEnabled(false);
    e.scenes().setActive(std::move(scene));

    fx.play();
    // One second takes the stream 6 units down, right through the boxes at -2.5 to -3.5, while its
    // lifetime of 2 s is not used up.
    for (int i = 0; i < 60; ++i) e.step(1.0f / 60);
    EXPECT_EQ(dish.get<HitLog>()->hits, std::vector<std::string>(4, "water"));
    EXPECT_TRUE(plate.get<HitLog>()->hits.empty());
    EXPECT_TRUE(off.get<HitLog>()->hits.empty());
    EXPECT_EQ(waterLog.hits, std::vector<std::string>(4, "diswash2"));
}

TEST(ParticleBurstFormat, ReadsTimeAndCount) {
    // Bursts refer to no other objects, so a resolver that ignores its calls will do.
    struct NoRefs : ReferenceResolver {
        void later(const std::string&, Fixup) override {}
    } refs;
    std::vector<ParticleBurst> bursts;
    // read() returns an error text or nothing, so false here means success.
    EXPECT_FALSE(FieldCodec<std::vector<ParticleBurst>>::read(nlohmann::json::parse(R"([{"time": 0.5, "count": 12}])"), bursts, refs));
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_EQ(bursts[0].count, 12);
    auto err = FieldCodec<std::vector<ParticleBurst>>::read(nlohmann::json::parse(R"([{"time": 0, "count": -1}])"), bursts, refs);
    ASSERT_TRUE(err);
    // The message names the item's index and the field, so a mistake can be found in a long list.
    EXPECT_EQ(*err, "item 0: count: expected a whole number, 0 or more");
}

}  // namespace
