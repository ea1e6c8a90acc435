/*
 * Covers the life of a single tween: creation through the shortcuts, delay, loops, completion,
 * killing, and what happens when its target or a callback interferes. Each test builds objects,
 * starts tweens, advances the clock in fixed frames and then reads transforms, handles and
 * counters. The manager holds the running tweens, and a handle only refers to one, so it can
 * outlive its tween and then reports inactive. Linear easing is set where a value is read midway,
 * which lets the expected number be worked out as elapsed time over duration.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/TweenShortcuts.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

constexpr double DT = 0.125;  // exact in binary, so loop ends fall on frame boundaries

class TweenTest : public testsupport::EngineFixture {
protected:
    Transform* Make(const std::string& name) { return GameObject::Create(name)->GetTransform(); }
    void Frames(int n) { Step(n, DT); }
};

TEST_F(TweenTest, MoveReachesItsEndOnTimeFiresCallbacksInOrderAndAutoKills) {
    Transform* t = Make("box");
    std::vector<std::string> log;
    int updates = 0;
    Tween tw = Tweens::LocalMove(t, {4, 0, 0}, 1.0f)
                   .SetEase(Ease::Linear)
                   .OnStart([&] { log.push_back("start"); })
                   .OnUpdate([&] { ++updates; })
                   .OnStepComplete([&] { log.push_back("step"); })
                   .OnComplete([&] { log.push_back("complete"); })
                   .OnKill([&] { log.push_back("kill"); });
    EXPECT_TRUE(tw.IsActive());
    EXPECT_TRUE(tw.IsPlaying());
    // Four frames of 0.125 s are half of the one-second move, so x is 2 of 4.
    Frames(4);
    EXPECT_FLOAT_EQ(t->LocalPosition().x, 2.0f);
    EXPECT_EQ(log, std::vector<std::string>{"start"});
    Frames(4);
    EXPECT_EQ(t->LocalPosition(), (Vector3{4, 0, 0}));
    // The update callback runs once per frame, including the frame that finishes the tween.
    EXPECT_EQ(updates, 8);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "step", "complete", "kill"}));
    EXPECT_FALSE(tw.IsActive());
    EXPECT_EQ(TweenManager::ActiveCount(), 0);
}

TEST_F(TweenTest, DelayPostponesTheStartAndTheStartValueIsReadWhenItBegins) {
    Transform* t = Make("box");
    bool started = false;
    Tweens::LocalMoveX(t, 10, 1.0f).SetEase(Ease::Linear).SetDelay(0.25f).OnStart([&] { started = true; });
    Frames(1);
    EXPECT_FALSE(started);
    t->SetLocalPosition({6, 0, 0});  // moved while the tween waits
    Frames(2);                       // 0.25 s of delay, then 0.125 s of tween
    EXPECT_TRUE(started);
    // The start value is 6, read after the delay: 6 + (10 - 6) * 0.125 = 6.5. Reading it at
    // creation would give 1.25.
    EXPECT_FLOAT_EQ(t->LocalPosition().x, 6.5f);
}

struct LoopCase {
    int loops;
    LoopType type;
    float endX;
    // Position one frame into the final loop, which shows the direction and offset that loop runs
    // with.
    float xAtQuarterOfLastLoop;
};

TEST_F(TweenTest, LoopsCountStepsAndEndWhereTheirTypeSays) {
    const LoopCase cases[] = {
        {3, LoopType::Restart, 1.0f, 0.25f},
        {2, LoopType::Yoyo, 0.0f, 0.75f},
        {3, LoopType::Yoyo, 1.0f, 0.25f},
        {3, LoopType::Incremental, 3.0f, 2.25f},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(c.loops * 10 + static_cast<int>(c.type));
        Transform* t = Make("box");
        int steps = 0, completes = 0;
        Tweens::LocalMoveX(t, 1, 0.5f)
            .SetEase(Ease::Linear)
            .SetLoops(c.loops, c.type)
            .OnStepComplete([&] { ++steps; })
            .OnComplete([&] { ++completes; });
        // A loop lasts 0.5 s, or four frames, so this stops a quarter into the last one. For three
        // incremental loops that is 9 frames: two finished loops give 2, plus 0.25, makes 2.25.
        // For two yoyo loops it is 5 frames, on the way back from 1 at 0.75.
        Frames((c.loops - 1) * 4 + 1);
        EXPECT_FLOAT_EQ(t->LocalPosition().x, c.xAtQuarterOfLastLoop);
        EXPECT_EQ(steps, c.loops - 1);
        Frames(3);
        EXPECT_FLOAT_EQ(t->LocalPosition().x, c.endX);
        EXPECT_EQ(steps, c.loops);
        EXPECT_EQ(completes, 1);
        // Extra frames after the end prove that a finished tween reports no further steps.
        Frames(4);
        EXPECT_EQ(steps, c.loops);
    }
}

TEST_F(TweenTest, EndlessYoyoKeepsGoingAndCannotBeCompleted) {
    Transform* t = Make("arrow");
    int steps = 0;
    Tween tw = Tweens::LocalMoveX(t, 1, 0.25f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).OnStepComplete([&] {
        ++steps;
    });
    Frames(20);  // ten loops
    EXPECT_EQ(steps, 10);
    // Ten is an even number of yoyo loops, so the arrow is back at its start.
    EXPECT_FLOAT_EQ(t->LocalPosition().x, 0.0f);
    // An endless tween has no end to jump to, so Complete leaves it playing and its position
    // unchanged.
    tw.Complete();
    EXPECT_TRUE(tw.IsPlaying());
    Frames(1);
    EXPECT_FLOAT_EQ(t->LocalPosition().x, 0.5f);
    tw.Kill();
    EXPECT_FALSE(tw.IsActive());
}

TEST_F(TweenTest, KillAndCompleteByTargetReachOnlyThatTarget) {
    Transform* a = Make("a");
    Transform* b = Make("b");
    int completes = 0, kills = 0;
    Tweens::LocalMove(a, {1, 1, 0}, 1.0f).OnComplete([&] { ++completes; });
    Tweens::Scale(a, 2.0f, 1.0f).OnComplete([&] { ++completes; });
    Tween onB = Tweens::LocalMove(b, {5, 0, 0}, 1.0f).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
    Frames(2);
    EXPECT_TRUE(TweenManager::IsTweening(a));

    // The return value counts the tweens reached: the move and the scale on a, but not the move on
    // b.
    EXPECT_EQ(TweenManager::Complete(a), 2);
    EXPECT_EQ(a->LocalPosition(), (Vector3{1, 1, 0}));
    EXPECT_EQ(a->LocalScale(), (Vector3{2, 2, 2}));
    EXPECT_EQ(completes, 2);
    EXPECT_FALSE(TweenManager::IsTweening(a));
    EXPECT_TRUE(onB.IsPlaying());

    float bx = b->LocalPosition().x;
    EXPECT_EQ(TweenManager::Kill(b), 1);
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(completes, 2);  // a kill is not a completion
    Frames(2);
    // The position stays where the kill caught it, neither finished nor put back.
    EXPECT_FLOAT_EQ(b->LocalPosition().x, bx);
    EXPECT_EQ(TweenManager::ActiveCount(), 0);

    // Kill with completion: jumps to the end first.
    Tweens::LocalMoveX(b, 9, 1.0f);
    // No frame has run since this tween was made, so completing it must also work before its first
    // update.
    EXPECT_EQ(TweenManager::Kill(b, true), 1);
    EXPECT_FLOAT_EQ(b->LocalPosition().x, 9.0f);
}

TEST_F(TweenTest, HandleControlsPauseRewindRestartAndComplete) {
    Transform* t = Make("box");
    int completes = 0;
    Tween tw = Tweens::LocalMoveX(t, 4, 1.0f).SetEase(Ease::Linear).SetAutoKill(false).SetDelay(0.25f).OnComplete([&] {
        ++completes;
    });
    // Of these 0.5 s the delay takes 0.25, leaving a quarter of the move: x = 1.
    Frames(4);
    EXPECT_FLOAT_EQ(t->LocalPosition().x, 1.0f);
    tw.Pause();
    Frames(4);
    EXPECT_FALSE(tw.IsPlaying());
    EXPECT_FLOAT_EQ(t->LocalPosition().x, 1.0f);
    tw.Play();
    // The pause kept the elapsed time, so exactly 0.75 s, or six frames, remain.
    Frames(6);
    EXPECT_TRUE(tw.IsComplete());
    EXPECT_TRUE(tw.IsActive());  // auto-kill off keeps it
    EXPECT_FALSE(tw.IsPlaying());
    EXPECT_FLOAT_EQ(t->LocalPosition().x, 4.0f);
    EXPECT_EQ(completes, 1);

    // Rewinding restores the start value and clears completion but doesn't resume playing. It is
    // possible here only because auto-kill is off; otherwise the completed tween would be gone.
    tw.Rewind();
    EXPECT_FLOAT_EQ(t->LocalPosition().x, 0.0f);
    EXPECT_FALSE(tw.IsPlaying());
    EXPECT_FALSE(tw.IsComplete());

    tw.Restart();  // waits its delay again
    Frames(2);
    EXPECT_FLOAT_EQ(t->LocalPosition().x, 0.0f);
    Frames(2);
    EXPECT_FLOAT_EQ(t->LocalPosition().x, 1.0f);
    tw.Complete();
    EXPECT_FLOAT_EQ(t->LocalPosition().x, 4.0f);
    EXPECT_EQ(completes, 2);
    // Passing false skips the delay, so one frame already moves the box by 4 * 0.125 = 0.5.
    tw.Restart(false);
    Frames(1);
    EXPECT_FLOAT_EQ(t->LocalPosition().x, 0.5f);
}

TEST_F(TweenTest, IndependentTweensRunUnderTimeScaleZero) {
    Transform* scaled = Make("scaled");
    Transform* independent = Make("independent");
    bool called = false;
    Tweens::LocalMoveX(scaled, 1, 0.5f);
    Tweens::LocalMoveX(independent, 1, 0.5f).SetIndependentUpdate();
    // The final true makes the delayed call independent of the time scale too.
    Tweens::DelayedCall(
        0.25f, [&] { called = true; }, true);
    Time::SetTimeScale(0);
    Frames(4);
    EXPECT_FLOAT_EQ(scaled->LocalPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(independent->LocalPosition().x, 1.0f);
    EXPECT_TRUE(called);
    Time::SetTimeScale(1);
    Frames(4);
    // The scaled tween was held, not dropped: once the scale returns, it needs its full 0.5 s.
    EXPECT_FLOAT_EQ(scaled->LocalPosition().x, 1.0f);
}

TEST_F(TweenTest, RelativeAddsTheEndToTheStart) {
    Transform* t = Make("box");
    t->SetLocalPosition({1, 2, 0});
    Tweens::LocalMove(t, {2, 0, 0}, 0.5f).SetRelative();
    Tweens::LocalRotate(t, {0, 0, 270}, 0.5f).SetRelative();
    Frames(4);
    EXPECT_EQ(t->LocalPosition(), (Vector3{3, 2, 0}));
    // A relative rotation adds the whole 270 degrees and isn't shortened to a quarter turn the
    // other way.
    EXPECT_NEAR(t->LocalEulerAngles().z, 270.0f, 1e-4f);
}

TEST_F(TweenTest, FastRotationTakesTheShortWayRound) {
    Transform* t = Make("wheel");
    t->SetLocalEulerAngles({0, 0, 350});
    Tweens::LocalRotate(t, {0, 0, 10}, 0.5f).SetEase(Ease::Linear);
    Frames(2);
    // The short way from 350 to 10 goes up to 370, so half way is 360. The long way would read 180
    // here.
    EXPECT_NEAR(t->LocalEulerAngles().z, 360.0f, 1e-3f);
}

TEST_F(TweenTest, DestroyedTargetStopsItsTweensWithoutTouchingIt) {
    GameObject* go = GameObject::Create("doomed");
    Transform* t = go->GetTransform();
    GameObject* other = GameObject::Create("other");
    int callbacks = 0;
    Tween move = Tweens::LocalMove(t, {1, 0, 0}, 1.0f).OnComplete([&] { ++callbacks; }).OnKill([&] { ++callbacks; });
    // The setter never touches t; passing it as the target ties the tween's life to that object.
    Tween virt = Tweens::Virtual(
                     0, 1, 1.0f, [&](float) {}, t)
                     .OnUpdate([&] { ++callbacks; });
    Sequence seq = Tweens::CreateSequence();
    seq.Append(Tweens::Scale(t, 3.0f, 0.5f)).Append(Tweens::LocalMoveX(other->GetTransform(), 2, 0.5f));
    Frames(1);
    // Updates count as callbacks while the target lives, so the counter is zeroed again before the
    // frame in which silence is expected.
    callbacks = 0;
    Destroy(go);
    Frames(1);  // the object goes at the end of this frame
    callbacks = 0;
    Frames(1);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(virt.IsActive());
    EXPECT_EQ(callbacks, 0);
    // The sequence goes on with its living child.
    Frames(8);
    // The scale on the dead object still takes up its 0.5 s on the timeline; eleven frames in
    // total, 1.375 s, outlast both children.
    EXPECT_FLOAT_EQ(other->GetTransform()->LocalPosition().x, 2.0f);

    // Destroyed between frames, with the tween mid-way.
    GameObject* go2 = GameObject::Create("doomed2");
    Tween t2 = Tweens::PunchScale(go2->GetTransform(), {1, 1, 1}, 1.0f).OnComplete([&] { ++callbacks; });
    Frames(2);
    // Immediate destruction must make the handle inactive at once, without waiting for a frame.
    DestroyImmediate(go2);
    EXPECT_FALSE(t2.IsActive());
    // Calls through the handle of a dead tween must do nothing: no callback runs and no tween
    // comes back to life.
    t2.Complete();
    t2.Restart();
    Frames(10);
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(TweenManager::ActiveCount(), 0);
}

TEST_F(TweenTest, CallbacksMayKillCreateAndThrow) {
    Transform* a = Make("a");
    Transform* b = Make("b");
    Tween second;
    Tween victim = Tweens::LocalMoveX(b, 5, 1.0f);
    // The second frame completes this move, so the kill and the creation both happen while the
    // manager is in the middle of its pass.
    Tweens::LocalMoveX(a, 1, 0.25f).OnComplete([&] {
        victim.Kill();
        second = Tweens::LocalMoveY(a, 1, 0.25f).SetEase(Ease::Linear);
    });
    // Declared before it is assigned so that the callback can capture the variable by reference
    // and find the finished handle in it when it runs.
    Tween selfKilling;
    selfKilling = Tweens::Scale(a, 2.0f, 1.0f).OnUpdate([&] { selfKilling.Kill(); });
    int throws = 0;
    Tweens::Virtual(0, 1, 0.25f, [&](float) {
        // Throws on the first call only, which accounts for the single fault announced below;
        // later calls just count.
        if (throws++ == 0) throw std::runtime_error("boom");
    });
    ExpectFaults(1);
    Frames(2);
    EXPECT_FALSE(victim.IsActive());
    EXPECT_FALSE(selfKilling.IsActive());
    ASSERT_TRUE(second.IsActive());
    EXPECT_FLOAT_EQ(a->LocalPosition().y, 0.0f);  // made during the pass: starts on the next one
    Frames(1);
    EXPECT_FLOAT_EQ(a->LocalPosition().y, 0.5f);
    EXPECT_GE(throws, 2);  // the throwing tween kept going
}

TEST_F(TweenTest, VirtualFloatCanFollowAMovingTarget) {
    Transform* follower = Make("coin");
    Transform* goal = Make("icon");
    goal->SetPosition({10, 0, 0});
    Vector3 from = follower->Position();
    // The tween only drives v from 0 to 1, and the setter reads the goal afresh on each call. At v
    // = 1 the result is the goal's current position, so the coin lands on it even after it moved.
    Tweens::Virtual(0, 1, 1.0f, [&](float v) {
        follower->SetPosition(Vector3::LerpUnclamped(from, goal->Position(), v));
    }).SetEase(Ease::InOutSine);
    Frames(4);
    goal->SetPosition({10, 8, 0});  // the icon moves while the coin flies
    Frames(4);
    EXPECT_EQ(follower->Position(), (Vector3{10, 8, 0}));
}

// A component that starts a tween in its first Update, inside a frame.
class Starter : public Component {
public:
    void Update() override {
        if (!done) Tweens::LocalMoveX(GetTransform(), 1, 0.5f).SetEase(Ease::Linear);
        // Without this flag each Update would start another tween on the same transform.
        done = true;
    }
    bool done = false;
};

TEST_F(TweenTest, ATweenMadeInsideAFrameStartsCountingFromThatFrame) {
    GameObject* go = GameObject::Create("starter");
    go->AddComponent<Starter>();
    Frames(1);
    // The creating frame's own 0.125 s isn't counted, so x is still 0; the next frame brings 0.125
    // / 0.5 = 0.25.
    EXPECT_FLOAT_EQ(go->GetTransform()->LocalPosition().x, 0.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(go->GetTransform()->LocalPosition().x, 0.25f);
}

TEST_F(TweenTest, ResetDropsEveryTweenWithoutCallbacks) {
    Transform* t = Make("box");
    int kills = 0;
    Tween tw = Tweens::LocalMoveX(t, 1, 1.0f).OnKill([&] { ++kills; });
    Frames(1);
    Runtime::Reset();
    EXPECT_FALSE(tw.IsActive());
    // A reset differs from a kill: the handle goes inactive, but OnKill isn't run.
    EXPECT_EQ(kills, 0);
    EXPECT_EQ(TweenManager::ActiveCount(), 0);
}

TEST_F(TweenTest, IdsReachEveryTweenCarryingThem) {
    Transform* a = Make("a");
    Transform* b = Make("b");
    Tweens::LocalMoveX(a, 1, 0.5f).SetId("show").Pause();
    Tweens::LocalMoveX(b, 1, 0.5f).SetId("show").Pause();
    Tween other = Tweens::Scale(a, 2.0f, 0.5f).SetId("hide");
    other.Pause();
    // Returns how many tweens it resumed; the one with the id "hide" stays paused.
    EXPECT_EQ(TweenManager::PlayById("show"), 2);
    Frames(4);
    EXPECT_FLOAT_EQ(a->LocalPosition().x, 1.0f);
    EXPECT_FLOAT_EQ(b->LocalPosition().x, 1.0f);
    EXPECT_FALSE(other.IsPlaying());
    // Killing by id reaches a paused tween as well.
    EXPECT_EQ(TweenManager::KillById("hide"), 1);
    EXPECT_FALSE(other.IsActive());
}

}  // namespace
