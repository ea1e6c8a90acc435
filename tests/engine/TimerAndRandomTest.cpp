/*
 * Checks wall-clock timers, which fire as frames are stepped even while game time is frozen, and
 * the ranges and repeatability of the random stream. The timer callbacks write to captured locals,
 * so those must outlive the timers.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

using Timers = testsupport::EngineFixture;

TEST_F(Timers, RunOnTheWallClockWhateverTheTimeScale) {
    std::vector<int> order;
    auto& rt = Runtime::Get();
    rt.ScheduleWallTimer(0.0, [&] { order.push_back(0); });
    EXPECT_EQ(order, std::vector<int>{0}) << "a zero delay runs at once";
    rt.ScheduleWallTimer(0.2, [&] { order.push_back(2); });
    rt.ScheduleWallTimer(0.1, [&] { order.push_back(1); });
    auto cancelled = rt.ScheduleWallTimer(0.1, [&] { order.push_back(99); });
    rt.CancelWallTimer(cancelled);
    // With game time frozen, five steps of 0.05 s still pass 0.25 s of wall time, enough for both
    // timers. They fire by due time, although the later one was scheduled first.
    Time::SetTimeScale(0.0f);
    Step(5, 0.05);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(rt.PendingWallTimers(), 0u);
}

TEST_F(Timers, OwnedTimersAreDroppedWithTheirOwner) {
    auto* go = GameObject::Create("owner");
    bool ran = false;
    Runtime::Get().ScheduleWallTimer(
        0.1, [&] { ran = true; }, Ref<GameObject>(go));
    // The destruction comes well before the 0.1 s delay is up, so the timer is still pending when
    // its owner goes.
    Destroy(go);
    Step(10, 0.05);
    EXPECT_FALSE(ran);
}

TEST_F(Timers, AThrowingTimerIsReportedAndOthersStillRun) {
    bool second = false;
    // Both timers are due at 0.1 s and the throwing one is scheduled first, so its exception must
    // not end the pass over due timers.
    Runtime::Get().ScheduleWallTimer(0.1, [] { throw std::runtime_error("timer"); });
    Runtime::Get().ScheduleWallTimer(0.1, [&] { second = true; });
    Step(3, 0.05);
    ExpectFaults(1);
    EXPECT_TRUE(second);
}

TEST(RandomRanges, IntegersExcludeTheTopFloatsIncludeBothEnds) {
    RandomStream r(42);
    bool sawZero = false, sawTwo = false;
    for (int i = 0; i < 2000; ++i) {
        int v = r.Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        sawZero |= v == 0;
        sawTwo |= v == 2;
        float f = r.Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
    // The fixed seed makes the 2000 draws repeatable. Seeing both 0 and 2 shows that the range
    // reaches its lowest and highest allowed values.
    EXPECT_TRUE(sawZero && sawTwo);
    // An empty or reversed range gives back its first argument.
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(5, 1), 5);
    RandomStream a(7), b(7);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
}

}  // namespace
