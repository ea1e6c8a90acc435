// The SDK root object: its one persistent instance, delayed actions in game
// time, and the main-thread queue drained once per frame.
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "VexaFixture.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "vexa/core/VexaGo.h"

namespace {

using Vexa::VexaGo;

class VexaGoTest : public vexatest::VexaFixture {};

TEST_F(VexaGoTest, TheRootIsOnePersistentObjectAndTheLastOneCreatedWins) {
    engine::SceneManager::RegisterScene("Empty", [] {});
    VexaGo* root = VexaGo::Instance();
    EXPECT_EQ(root->Name(), "VexaGo");
    EXPECT_EQ(VexaGo::Instance(), root);
    engine::SceneManager::LoadScene("Empty");
    EXPECT_EQ(VexaGo::Instance(), root);

    auto* later = engine::GameObject::Create("SceneRoot")->AddComponent<VexaGo>();
    EXPECT_EQ(VexaGo::Instance(), later);
    // With the later root destroyed, Instance has to answer with an object named VexaGo again, not
    // with null or the object called SceneRoot.
    engine::DestroyImmediate(later->GetGameObject());
    VexaGo* fresh = VexaGo::Instance();
    EXPECT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->Name(), "VexaGo");
}

TEST_F(VexaGoTest, InvokeDelayWaitsInGameTime) {
    int runs = 0;
    engine::Time::SetTimeScale(0);
    VexaGo::Instance()->InvokeDelay([&] { ++runs; }, 2.0f);
    // At time scale 0 game time stands still, so 300 frames use up none of the 2 second delay. At
    // scale 1 the first 60 frames are too few and 121 are enough.
    Step(60 * 5);
    EXPECT_EQ(runs, 0);

    engine::Time::SetTimeScale(1);
    Step(60);
    EXPECT_EQ(runs, 0);
    Step(61);
    EXPECT_EQ(runs, 1);
}

TEST_F(VexaGoTest, AZeroDelayRunsOnALaterFrameAndAMissingActionIsHarmless) {
    int runs = 0;
    VexaGo::Instance()->InvokeDelay([&] { ++runs; }, 0.0f);
    VexaGo::Instance()->InvokeDelay(nullptr, 0.0f);
    // Even a zero delay does not run the action inside the InvokeDelay call; the next frame does.
    EXPECT_EQ(runs, 0);
    Step();
    EXPECT_EQ(runs, 1);
}

TEST_F(VexaGoTest, TheQueueDrainsOncePerFrameInOrder) {
    VexaGo* root = VexaGo::Instance();
    std::vector<int> ran;
    root->InvokeOnMainThread([&] { ran.push_back(1); });
    root->InvokeOnMainThread(nullptr);  // ignored
    root->InvokeOnMainThread([&] {
        ran.push_back(2);
        root->InvokeOnMainThread([&] { ran.push_back(3); });  // queued during the drain: next frame
    });
    EXPECT_TRUE(ran.empty());
    Step();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    Step();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    // One more frame adds nothing, so an action leaves the queue once it has run.
    Step();
    EXPECT_EQ(ran.size(), 3u);
}

TEST_F(VexaGoTest, AThrowingActionIsLoggedAndTheNextStillRuns) {
    VexaGo* root = VexaGo::Instance();
    bool next = false;
    root->InvokeOnMainThread([]() -> void { throw std::runtime_error("no network"); });
    root->InvokeOnMainThread([&] { next = true; });
    // A single frame covers both actions, so the exception must not end the drain or put the
    // second action off.
    Step();
    EXPECT_TRUE(next);
    EXPECT_EQ(CountLines("VexaGo: a main-thread action failed: no network"), 1);
}

TEST_F(VexaGoTest, SStartCoroutineRunsOnTheRoot) {
    bool reached = false;
    // The flag comes in as a parameter because parameters are kept in the coroutine's frame, while
    // a capture would stay in the lambda object and depend on its lifetime.
    auto routine = [](bool& flag) -> engine::Routine {
        co_await engine::NextFrame{};
        flag = true;
    };
    EXPECT_TRUE(VexaGo::SStartCoroutine(routine(reached)));
    Step();
    EXPECT_TRUE(reached);
}

// Run under ThreadSanitizer by scripts/test-tsan: other threads feed the queue
// while the main thread steps frames.
class VexaGoThreads : public vexatest::VexaFixture {};

TEST_F(VexaGoThreads, ActionsFromOtherThreadsAllRunOnTheMainThreadInTheirOrder) {
    constexpr int PRODUCERS = 4;
    constexpr int PER_PRODUCER = 500;
    VexaGo* root = VexaGo::Instance();
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::vector<int>> seen(PRODUCERS);  // touched on the main thread only
    int offMain = 0;
    std::atomic<int> finished{0};

    std::vector<std::thread> producers;
    for (int p = 0; p < PRODUCERS; ++p)
        producers.emplace_back([&, p] {
            for (int i = 0; i < PER_PRODUCER; ++i)
                root->InvokeOnMainThread([&, p, i] {
                    if (std::this_thread::get_id() != mainThread) ++offMain;
                    // This plain vector needs no lock as long as the queue runs its actions on the
                    // main thread. The values 0 to 499 must arrive in order for each producer; the
                    // order between producers is not checked.
                    seen[p].push_back(i);
                    // An action may feed the queue too; that one runs next frame.
                    if (i == PER_PRODUCER - 1) root->InvokeOnMainThread([&] { ++finished; });
                });
        });
    // Ends when the closing actions of all four producers have run, or after a million frames, so
    // a lost action cannot hang the test.
    for (int frame = 0; finished.load() < PRODUCERS && frame < 1000000; ++frame) {
        Step();
        std::this_thread::yield();
    }
    // The threads use locals of this test by reference, so they have to be joined before it
    // returns.
    for (auto& t : producers)
        t.join();

    EXPECT_EQ(offMain, 0);
    for (int p = 0; p < PRODUCERS; ++p) {
        ASSERT_EQ(seen[p].size(), static_cast<size_t>(PER_PRODUCER)) << p;
        for (int i = 0; i < PER_PRODUCER; ++i)
            ASSERT_EQ(seen[p][i], i) << p;
    }
}

}  // namespace
