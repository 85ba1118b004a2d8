#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/tween/Tween.h"
#include "tests/tween/TweenWorld.h"

using namespace tt;

namespace {

using AwaitedTweens = tt::tweentest::TweenWorld;

// Records the frame (by time) at which each step of its chain begins.
struct Chain : Behaviour {
    std::vector<std::string> log;
    std::vector<double> at;
    void note(const std::string& what) {
        log.push_back(what);
        at.push_back(engine().time().time);
    }
    Routine moves(GameObject& a) {
        co_await tweens::moveX(a, 1, 0.5f).ease(Ease::Linear).onComplete([this] { note("own callback"); });
        note("after first");
        co_await tweens::moveY(a, 2, 0.25f);
        note("after second");
    }
    Routine awaitKilled(Tween t) {
        co_await t;
        note("after killed");
    }
};

// Each step starts in the frame the tween before it ends, after the tween's own callback.
TEST_F(AwaitedTweens, ARoutineGoesOnInTheFrameItsTweenCompletes) {
    GameObject& box = make("box");
    auto& chain = box.add<Chain>();
    chain.startRoutine(chain.moves(box));
    run(0.4f);
    EXPECT_TRUE(chain.log.empty());
    run(0.2f);
    ASSERT_EQ(chain.log, (std::vector<std::string>{"own callback", "after first"}));
    EXPECT_EQ(chain.at[0], chain.at[1]);
    EXPECT_EQ(box.position().x, 1);
    run(0.3f);
    ASSERT_EQ(chain.log.size(), 3u);
    EXPECT_EQ(box.position(), (Vec3{1, 2, 0}));
    EXPECT_NEAR(chain.at[2] - chain.at[1], 0.25, 1.5 / 60);
}

// Killed with its completion the routine goes on at once; killed without, in the next frame; one on
// a tween that has already ended does not wait at all.
TEST_F(AwaitedTweens, KilledAndFinishedTweensDoNotHoldTheRoutine) {
    GameObject& box = make("box");
    auto& chain = box.add<Chain>();
    Tween completing = tweens::moveX(box, 5, 10);
    chain.startRoutine(chain.awaitKilled(completing));
    completing.kill(true);
    EXPECT_EQ(chain.log.size(), 1u);

    Tween dropped = tweens::moveY(box, 5, 10);
    chain.startRoutine(chain.awaitKilled(dropped));
    dropped.kill();
    EXPECT_EQ(chain.log.size(), 1u);
    run(1.0f / 60);
    EXPECT_EQ(chain.log.size(), 2u);

    chain.startRoutine(chain.awaitKilled(dropped));
    EXPECT_EQ(chain.log.size(), 3u);
}

// A routine whose owner goes away is not resumed by the tween it waited for.
TEST_F(AwaitedTweens, ACompletionAfterTheOwnerIsGoneResumesNothing) {
    GameObject& box = make("box");
    GameObject& owner = make("owner");
    auto& chain = owner.add<Chain>();
    chain.startRoutine(chain.awaitKilled(tweens::moveX(box, 1, 0.5f)));
    owner.destroy();
    run(1);
    EXPECT_EQ(box.position().x, 1);
}

}  // namespace
