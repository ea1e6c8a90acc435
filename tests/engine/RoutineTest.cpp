/*
 * Checks when a coroutine body runs relative to StartCoroutine and the frame steps, and what ends
 * it early: its owner's deactivation or destruction, an explicit stop, or an exception. The tests
 * start lambda coroutines on an empty component, move time on with Step, and read the outcome from
 * captured locals, the shared log or the Runtime's routine bookkeeping. The lambdas sit in named
 * locals because a coroutine lambda reaches its captures through the closure object, which must
 * outlive the suspended body.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Adds no behaviour: it only gives routines an owner that can be disabled, deactivated or
// destroyed.
class Host : public Component {};

class Routines : public testsupport::EngineFixture {
protected:
    Host* NewHost(const char* name = "host") { return GameObject::Create(name)->AddComponent<Host>(); }
    std::vector<std::string> log;
};

TEST_F(Routines, FirstStepRunsInsideTheStartCall) {
    auto* h = NewHost();
    auto body = [this]() -> Routine {
        log.push_back("first");
        co_await NextFrame{};
        log.push_back("second");
    };
    auto handle = h->StartCoroutine(body());
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    EXPECT_TRUE(Runtime::Get().IsRoutineRunning(handle));
    Step();
    EXPECT_EQ(log.size(), 2u);
    // The body runs off its end inside that Step, and the handle stops counting as running in the
    // same step, not one later.
    EXPECT_FALSE(Runtime::Get().IsRoutineRunning(handle));
}

TEST_F(Routines, TimeScaleZeroFreezesScaledWaitsButNotRealtimeWaits) {
    auto* h = NewHost();
    bool scaledDone = false, realDone = false;
    auto scaled = [&]() -> Routine {
        co_await WaitForSeconds{0.5f};
        scaledDone = true;
    };
    auto real = [&]() -> Routine {
        co_await WaitForSecondsRealtime{0.5f};
        realDone = true;
    };
    h->StartCoroutine(scaled());
    h->StartCoroutine(real());
    // Both routines are already waiting when time freezes, so the scale must be applied as time
    // passes, not fixed when a wait begins.
    Time::SetTimeScale(0.0f);
    Step(40, 0.02);  // 0.8 s unscaled
    EXPECT_TRUE(realDone);
    EXPECT_FALSE(scaledDone);
    Time::SetTimeScale(1.0f);
    Step(24, 0.02);
    EXPECT_FALSE(scaledDone) << "0.48 s of game time is not yet 0.5 s";
    // 0.48 s plus two steps makes 0.52 s. The first of them lands on 0.50 s, where rounding could
    // tip the comparison either way, so the check waits for the second.
    Step(2, 0.02);
    EXPECT_TRUE(scaledDone);
}

TEST_F(Routines, OwnerDeactivationOrDestructionEndsTheRoutineButDisablingDoesNot) {
    struct Case {
        const char* name;
        std::function<void(Host*)> act;
        bool keepsRunning;
        int ticks;  // destruction lands at the end of the frame, so one more step runs
    };
    const std::vector<Case> cases = {
        {"disable component", [](Host* h) { h->SetEnabled(false); }, true, 5},
        {"deactivate object", [](Host* h) { h->GetGameObject()->SetActive(false); }, false, 2},
        {"deactivate parent", [](Host* h) { h->GetGameObject()->Parent()->SetActive(false); }, false, 2},
        {"destroy object", [](Host* h) { Destroy(h->GetGameObject()); }, false, 3},
        {"destroy component", [](Host* h) { Destroy(h); }, false, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* parent = GameObject::Create("parent");
        auto* h = GameObject::Create("child", parent)->AddComponent<Host>();
        int ticks = 0;
        auto body = [&]() -> Routine {
            for (;;) {
                ++ticks;
                co_await NextFrame{};
            }
        };
        auto handle = h->StartCoroutine(body());
        Step();
        c.act(h);
        Step(3);
        EXPECT_EQ(Runtime::Get().IsRoutineRunning(handle), c.keepsRunning);
        // The start call counts 1 and the first Step 2. Step(3) then adds three for a disabled
        // component (5), nothing after a deactivation (2), and one for a destroyed owner, which
        // still runs in the frame that removes it (3).
        EXPECT_EQ(ticks, c.ticks);
        // In the disabled case the routine is still running and refers to this iteration's ticks
        // and closure. Destroying the parent and stepping once ends it before those locals go out
        // of scope.
        Destroy(parent);
        Step();
    }
}

TEST_F(Routines, NestedRoutinesRunInlineAndTheParentWaitsForThem) {
    auto* h = NewHost();
    auto child = [this](int n) -> Routine {
        log.push_back("child" + std::to_string(n) + " start");
        co_await WaitForSeconds{0.1f};
        log.push_back("child" + std::to_string(n) + " end");
    };
    auto instant = [this]() -> Routine {
        log.push_back("instant");
        co_return;
    };
    auto parent = [&]() -> Routine {
        log.push_back("parent start");
        // This child finishes without suspending, so the parent carries on within the same call
        // and StartCoroutine returns only once child 1 is waiting.
        co_await instant();
        log.push_back("after instant");
        co_await child(1);
        co_await child(2);
        log.push_back("parent end");
    };
    h->StartCoroutine(parent());
    EXPECT_EQ(log, (std::vector<std::string>{"parent start", "instant", "after instant", "child1 start"}));
    // Two 0.1 s waits in a row need 0.2 s, which is exactly ten steps of 0.02 s. The second child
    // therefore has to start in the step that ends the first, with no idle frame between them.
    Step(10, 0.02);
    EXPECT_EQ(log.back(), "parent end");
    EXPECT_EQ(log, (std::vector<std::string>{"parent start", "instant", "after instant", "child1 start", "child1 end",
                                             "child2 start", "child2 end", "parent end"}));
}

TEST_F(Routines, WaitsOnPredicatesOtherRoutinesAndEndOfFrame) {
    auto* h = NewHost();
    bool flag = false;
    int stage = 0;
    auto other = [&]() -> Routine { co_await WaitUntil{[&] { return flag; }}; };
    auto otherHandle = h->StartCoroutine(other());
    auto main = [&]() -> Routine {
        // Waits on a routine that was started separately, through its handle, instead of running a
        // new one inline.
        co_await otherHandle;
        stage = 1;
        co_await WaitForEndOfFrame{};
        stage = 2;
        // The flag that released the first wait now holds this one, so stage stays at 2 until the
        // test clears it.
        co_await WaitWhile{[&] { return flag; }};
        stage = 3;
    };
    h->StartCoroutine(main());
    Step(3);
    EXPECT_EQ(stage, 0);
    flag = true;
    Step();
    // Same frame: the other routine ends, main wakes, then waits for the end of this frame.
    EXPECT_EQ(stage, 2);
    Step(2);
    EXPECT_EQ(stage, 2);
    flag = false;
    Step();
    EXPECT_EQ(stage, 3);
}

TEST_F(Routines, StopByHandleOrAllAndAThrowingRoutineIsReported) {
    auto* h = NewHost();
    int a = 0, b = 0;
    // The counter is a reference parameter, and the coroutine frame keeps only the reference, so a
    // and b must outlive both loops.
    auto loop = [](int& n) -> Routine {
        for (;;) {
            ++n;
            co_await NextFrame{};
        }
    };
    auto ha = h->StartCoroutine(loop(a));
    h->StartCoroutine(loop(b));
    Step();
    h->StopCoroutine(ha);
    Step();
    // Each loop counts once in its start call and once in the first Step. Stopping ha freezes a at
    // 2, while b goes on to 3.
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 3);
    h->StopAllCoroutines();
    Step();
    EXPECT_EQ(b, 3);
    EXPECT_EQ(Runtime::Get().RoutineCount(), 0u);

    // The throw comes after a suspension, so the exception arises inside Step and not inside
    // StartCoroutine.
    auto thrower = []() -> Routine {
        co_await NextFrame{};
        throw std::runtime_error("bad step");
    };
    h->StartCoroutine(thrower());
    Step();
    // The exception does not escape Step: it is recorded as a fault, and the routine leaves the
    // running set.
    ExpectFaults(1);
    EXPECT_EQ(Runtime::Get().RoutineCount(), 0u);
}

TEST_F(Routines, ARoutineMayDeactivateItsOwnObject) {
    auto* h = NewHost();
    bool after = false;
    auto body = [&]() -> Routine {
        co_await NextFrame{};
        h->GetGameObject()->SetActive(false);
        after = true;  // the current step finishes; no further step runs
        co_await NextFrame{};
        ADD_FAILURE() << "resumed after deactivation";
    };
    h->StartCoroutine(body());
    Step(3);
    EXPECT_TRUE(after);
    EXPECT_EQ(Runtime::Get().RoutineCount(), 0u);
}

TEST_F(Routines, InactiveOwnerStartsNothing) {
    auto* h = NewHost();
    h->GetGameObject()->SetActive(false);
    bool ran = false;
    auto body = [&]() -> Routine {
        ran = true;
        co_return;
    };
    // Calling body() only creates the coroutine. The refused start never resumes it, so ran stays
    // false and the returned handle tests false.
    EXPECT_FALSE(h->StartCoroutine(body()));
    EXPECT_FALSE(ran);
}

}  // namespace

namespace {

// The shared int is held by the coroutine frame and by the predicate's capture, and watch sees
// when the last holder goes. The value stays 1, so the routine parks at its first wait and only
// the teardown of that suspended frame can free it.
TEST_F(Routines, StoppingANamedWaitWhosePredicateOwnsStateFreesIt) {
    auto* h = GameObject::Create("owner")->AddComponent<Host>();
    std::weak_ptr<int> watch;
    auto body = [&watch]() -> Routine {
        auto state = std::make_shared<int>(1);
        watch = state;
        // The wait is a named object that is moved into co_await, so the capture passes through
        // more than one object. A single copy left undestroyed would keep watch alive.
        WaitUntil untilTwo{[state] { return *state == 2; }};
        co_await std::move(untilTwo);
        WaitWhile whileOne{[state] { return *state == 1; }};
        co_await std::move(whileOne);
    };
    h->StartCoroutine(body());
    Step();
    EXPECT_FALSE(watch.expired());
    Destroy(h->GetGameObject());
    // Destruction lands at the end of a frame, so the state can be expected to be gone only after
    // this step.
    Step();
    EXPECT_TRUE(watch.expired());
}

}  // namespace
