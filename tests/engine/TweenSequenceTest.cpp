#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/TweenShortcuts.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

constexpr double DT = 0.125;

class TweenSequenceTest : public testsupport::EngineFixture {
protected:
    Transform* Make(const std::string& name) { return GameObject::Create(name)->GetTransform(); }
    void Frames(int n) { Step(n, DT); }
    static Tween MoveX(Transform* t, float x, float d) { return Tweens::LocalMoveX(t, x, d).SetEase(Ease::Linear); }
};

TEST_F(TweenSequenceTest, TimelineWithAppendJoinInsertIntervalsAndCallbacks) {
    Transform* a = Make("a");
    Transform* b = Make("b");
    Transform* c = Make("c");
    std::vector<std::string> log;
    Sequence seq = Tweens::CreateSequence();
    seq.Append(MoveX(a, 1, 0.5f))                                  // 0.25 .. 0.75 after the prepend
        .Join(Tweens::Scale(a, 3.0f, 0.5f).SetEase(Ease::Linear))  // beside it
        .AppendInterval(0.25f)                                     // 0.75 .. 1.0
        .Append(MoveX(b, 1, 0.25f))                                // 1.0 .. 1.25
        .Insert(0.25f, MoveX(c, 2, 0.5f))                          // 0.5 .. 1.0
        .InsertCallback(0.5f, [&] { log.push_back("middle"); })    // 0.75
        .AppendCallback([&] { log.push_back("end"); })             // 1.25
        .PrependInterval(0.25f);
    seq.OnComplete([&] { log.push_back("done"); });
    EXPECT_FLOAT_EQ(seq.Duration(), 1.25f);

    Frames(2);  // 0.25: the prepended wait is over, nothing has moved
    EXPECT_FLOAT_EQ(a->LocalPosition().x, 0.0f);
    Frames(2);  // 0.5
    EXPECT_FLOAT_EQ(a->LocalPosition().x, 0.5f);
    EXPECT_FLOAT_EQ(a->LocalScale().x, 2.0f);
    EXPECT_FLOAT_EQ(c->LocalPosition().x, 0.0f);
    Frames(2);  // 0.75
    EXPECT_FLOAT_EQ(a->LocalPosition().x, 1.0f);
    EXPECT_FLOAT_EQ(c->LocalPosition().x, 1.0f);
    EXPECT_EQ(log, std::vector<std::string>{"middle"});
    Frames(2);  // 1.0: the interval; b has not begun
    EXPECT_FLOAT_EQ(b->LocalPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(c->LocalPosition().x, 2.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(b->LocalPosition().x, 0.5f);
    Frames(1);
    EXPECT_FLOAT_EQ(b->LocalPosition().x, 1.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"middle", "end", "done"}));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenSequenceTest, AnAppendedTweenStartsWhereThePreviousOneLeftTheTarget) {
    Transform* t = Make("box");
    Sequence seq = Tweens::CreateSequence();
    seq.Append(MoveX(t, 1, 0.25f)).Append(MoveX(t, 3, 0.25f).SetDelay(0.25f));
    EXPECT_FLOAT_EQ(seq.Duration(), 0.75f);  // a nested delay becomes its place on the timeline
    Frames(4);
    EXPECT_FLOAT_EQ(t->LocalPosition().x, 1.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(t->LocalPosition().x, 2.0f);
}

TEST_F(TweenSequenceTest, RestartAndYoyoLoopsReplayTheChildren) {
    Transform* t = Make("box");
    int childCompletes = 0, steps = 0, callbacks = 0;
    Sequence seq = Tweens::CreateSequence();
    seq.Append(MoveX(t, 1, 0.25f).OnComplete([&] { ++childCompletes; })).Append(MoveX(t, 2, 0.25f)).AppendCallback([&] {
        ++callbacks;
    });
    seq.SetLoops(3, LoopType::Restart).OnStepComplete([&] { ++steps; });
    Frames(5);  // second loop, a quarter in: back at the start and moving again
    EXPECT_FLOAT_EQ(t->LocalPosition().x, 0.5f);
    Frames(7);
    EXPECT_FLOAT_EQ(t->LocalPosition().x, 2.0f);
    EXPECT_EQ(childCompletes, 3);
    EXPECT_EQ(callbacks, 3);
    EXPECT_EQ(steps, 3);

    Transform* y = Make("yoyo");
    Sequence back = Tweens::CreateSequence();
    back.Append(MoveX(y, 1, 0.25f)).Append(MoveX(y, 2, 0.25f));
    back.SetLoops(2, LoopType::Yoyo);
    Frames(5);  // on the way back, inside the second child
    EXPECT_FLOAT_EQ(y->LocalPosition().x, 1.5f);
    Frames(2);
    EXPECT_FLOAT_EQ(y->LocalPosition().x, 0.5f);
    Frames(1);
    EXPECT_FLOAT_EQ(y->LocalPosition().x, 0.0f);
    EXPECT_FALSE(back.IsActive());
}

TEST_F(TweenSequenceTest, ChildrenBelongToTheirSequence) {
    Transform* t = Make("box");
    int childKills = 0;
    Tween child = MoveX(t, 1, 0.5f).OnKill([&] { ++childKills; });
    Sequence seq = Tweens::CreateSequence();
    seq.Append(child).SetAutoKill(false);
    EXPECT_TRUE(child.IsNested());
    // Controls on a nested tween and kills by its target leave it to the sequence.
    child.Kill();
    child.Pause();
    EXPECT_EQ(TweenManager::Kill(t), 0);
    Frames(2);
    EXPECT_FLOAT_EQ(t->LocalPosition().x, 0.5f);
    // A tween can be in one sequence only, and a started sequence takes nothing more.
    Sequence other = Tweens::CreateSequence();
    other.Append(child);
    EXPECT_FLOAT_EQ(other.Duration(), 0.0f);
    Tween spare = MoveX(Make("spare"), 5, 1.0f);
    seq.Append(spare);
    EXPECT_FLOAT_EQ(seq.Duration(), 0.5f);
    EXPECT_FALSE(spare.IsNested());

    seq.Complete();
    EXPECT_FLOAT_EQ(t->LocalPosition().x, 1.0f);
    seq.Rewind();
    EXPECT_FLOAT_EQ(t->LocalPosition().x, 0.0f);
    seq.Restart();
    Frames(1);
    EXPECT_FLOAT_EQ(t->LocalPosition().x, 0.25f);
    seq.Kill();
    EXPECT_FALSE(child.IsActive());
    EXPECT_EQ(childKills, 0);
    Frames(1);
    EXPECT_EQ(TweenManager::ActiveCount(), 1);  // the spare tween that was refused still stands alone
}

TEST_F(TweenSequenceTest, ASequenceKilledBeforeItsFirstFrameFreesChildrenMadeAfterIt) {
    // The children stand after their sequence in the manager's list until a frame sweeps them.
    Transform* t = Make("box");
    Sequence seq = Tweens::CreateSequence();
    seq.Append(MoveX(t, 1, 0.5f));
    seq.AppendInterval(1);
    seq.Append(MoveX(t, 0, 0.5f));
    seq.Kill();
    Frames(2);
    EXPECT_EQ(TweenManager::ActiveCount(), 0);
    EXPECT_FLOAT_EQ(t->LocalPosition().x, 0.0f);
}

TEST_F(TweenSequenceTest, PrependPutsATweenBeforeEverything) {
    Transform* t = Make("box");
    Sequence seq = Tweens::CreateSequence();
    seq.Append(MoveX(t, 2, 0.25f)).Prepend(MoveX(t, 1, 0.25f));
    Frames(2);
    EXPECT_FLOAT_EQ(t->LocalPosition().x, 1.0f);
    Frames(2);
    EXPECT_FLOAT_EQ(t->LocalPosition().x, 2.0f);
}

}  // namespace

namespace {

TEST_F(TweenSequenceTest, ASequenceKilledInTheFrameItWasMadeFreesItsTweensOnce) {
    // Made before its tweens, so they are listed after it when the killed tree is freed.
    auto* go = GameObject::Create("Target");
    Sequence s = Tweens::CreateSequence();
    s.Append(MoveX(go->GetTransform(), 5, 1));
    s.AppendInterval(0.5f);
    s.Append(MoveX(go->GetTransform(), 0, 1));
    s.Kill();
    Step(3);
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(TweenManager::ActiveCount(), 0);
    EXPECT_FLOAT_EQ(go->GetTransform()->LocalPosition().x, 0);
}

// A toast shown twice in one frame did this: the second kills, by target, the first's
// sequence and the tweens made after it.
TEST_F(TweenSequenceTest, KillingASequenceWhoseTweensWereMadeAfterItFreesThemSafely) {
    Transform* a = Make("a");
    for (int round = 0; round < 3; ++round) {
        Sequence seq = Tweens::CreateSequence(a);
        seq.Append(MoveX(a, 1, 0.5f)).Join(Tweens::Scale(a, 2.0f, 0.5f));
        // Killed in the frame it was made, before the manager has tidied its list.
        TweenManager::Kill(a);
        Frames(2);
        EXPECT_FALSE(seq.IsActive());
    }
}

}  // namespace
