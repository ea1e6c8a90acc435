/*
 * Checks the rules a caller can rely on when raising events through the static EventDispatcher:
 * the order of listeners, what identifies one, and what happens when the set changes, a raise
 * nests or a handler throws. Test listeners append entries to gLog, and the tests compare that log
 * with the expected sequence. The registrations and gLog outlive a test, so the fixture empties
 * both before each one. Listeners are locals of the test bodies, registered by address, so the
 * registrations are cleared again afterwards.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "game/nGame/nGameEvent/EventDispatcher.h"
#include "game/nGame/nGameEvent/GameEvents.h"

namespace {
using namespace nGame::nGameEvent;

std::vector<std::string> gLog;

struct Listener {
    std::string name;
    std::function<void()> during;  // runs inside the handler
    void OnWin(const EventWinGame& e) {
        // Logged before the callback, so whatever a nested raise logs comes after this entry. The
        // check for an empty callback is needed because calling an empty std::function throws.
        gLog.push_back(name + ":" + std::to_string(e.levelId));
        if (during) during();
    }
    void OnHome(const EventHomeOpen&) { gLog.push_back(name + ":home"); }
};

void FreeHandler(const EventWinGame&) {
    gLog.push_back("free");
}

class EventDispatcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        EventDispatcher::Clear();
        gLog.clear();
    }
    void TearDown() override { EventDispatcher::Clear(); }
    static void Win(int level) {
        EventWinGame e;
        e.levelId = level;
        EventDispatcher::Raise(e);
    }
};

TEST_F(EventDispatcherTest, ListenersRunInSubscriptionOrderAndDuplicatesRunTwice) {
    Listener a{"A", {}}, b{"B", {}};
    EventDispatcher::AddListener(&a, &Listener::OnWin);
    EventDispatcher::AddListener(&b, &Listener::OnWin);
    EventDispatcher::AddListener(&FreeHandler);
    EventDispatcher::AddListener(&a, &Listener::OnWin);
    Win(3);
    EXPECT_EQ(gLog, (std::vector<std::string>{"A:3", "B:3", "free", "A:3"}));

    gLog.clear();
    EventDispatcher::RemoveListener(&a, &Listener::OnWin);  // the most recent of the two
    EventDispatcher::RemoveListener(&FreeHandler);
    Win(4);
    // The list A, B, free, A has lost its last A and then free. Had the first A gone instead, the
    // log would read B:4, A:4.
    EXPECT_EQ(gLog, (std::vector<std::string>{"A:4", "B:4"}));
}

TEST_F(EventDispatcherTest, IdentityIsOwnerAndMethod) {
    Listener a{"A", {}}, b{"B", {}};
    EventDispatcher::AddListener(&a, &Listener::OnWin);
    EventDispatcher::AddListener(&a, &Listener::OnHome);
    EventDispatcher::RemoveListener(&b, &Listener::OnWin);  // another owner: not in the list
    EXPECT_EQ(EventDispatcher::ListenerCount<EventWinGame>(), 1u);
    EventDispatcher::RemoveListener(&a, &Listener::OnWin);
    EXPECT_EQ(EventDispatcher::ListenerCount<EventWinGame>(), 0u);
    EXPECT_EQ(EventDispatcher::ListenerCount<EventHomeOpen>(), 1u) << "other types keep theirs";
}

TEST_F(EventDispatcherTest, ChangesDuringARaiseApplyToLaterRaises) {
    Listener a{"A", {}}, b{"B", {}}, c{"C", {}};
    // A removes itself and B, and adds C; B and A still run in this raise, C does not.
    a.during = [&] {
        EventDispatcher::RemoveListener(&a, &Listener::OnWin);
        EventDispatcher::RemoveListener(&b, &Listener::OnWin);
        EventDispatcher::AddListener(&c, &Listener::OnWin);
    };
    EventDispatcher::AddListener(&a, &Listener::OnWin);
    EventDispatcher::AddListener(&b, &Listener::OnWin);
    // The raise runs the listeners that were registered when it began. For the second raise only C
    // is left, hence its lone entry.
    Win(1);
    EXPECT_EQ(gLog, (std::vector<std::string>{"A:1", "B:1"}));
    gLog.clear();
    Win(2);
    EXPECT_EQ(gLog, (std::vector<std::string>{"C:2"}));
}

TEST_F(EventDispatcherTest, NestedRaisesFinishBeforeTheNextOuterListener) {
    Listener a{"A", {}}, b{"B", {}}, h{"H", {}};
    a.during = [] { EventDispatcher::Raise(EventHomeOpen{}); };
    EventDispatcher::AddListener(&a, &Listener::OnWin);
    EventDispatcher::AddListener(&b, &Listener::OnWin);
    EventDispatcher::AddListener(&h, &Listener::OnHome);
    EventDispatcher::AddListener(&b, &Listener::OnHome);
    // A's handler raises the home event in the middle of the win event. Both home listeners finish
    // before control returns to A and the win raise goes on to B.
    Win(7);
    EXPECT_EQ(gLog, (std::vector<std::string>{"A:7", "H:home", "B:home", "B:7"}));
}

TEST_F(EventDispatcherTest, AThrowingListenerEndsItsRaise) {
    Listener a{"A", {}}, b{"B", {}};
    a.during = [] { throw std::runtime_error("boom"); };
    EventDispatcher::AddListener(&a, &Listener::OnWin);
    EventDispatcher::AddListener(&b, &Listener::OnWin);
    // The exception leaves Raise and reaches the caller, so B, second in the list, does not run
    // and logs nothing.
    EXPECT_THROW(Win(1), std::runtime_error);
    EXPECT_EQ(gLog, std::vector<std::string>{"A:1"});
}

TEST_F(EventDispatcherTest, NoListenerPrintsTheTypeToStandardOutput) {
    testing::internal::CaptureStdout();
    Win(1);
    Listener a{"A", {}};
    EventDispatcher::RemoveListener(&a, &Listener::OnWin);
    EventDispatcher::AddListener(&a, &Listener::OnWin);
    EventDispatcher::RemoveListener(&a, &Listener::OnWin);  // the last one: the entry goes
    Win(2);
    std::string out = testing::internal::GetCapturedStdout();
    // One line each for the raise with nobody registered, the removal of an unregistered listener,
    // and the raise after the last removal. Adding a listener and removing a registered one print
    // nothing.
    EXPECT_EQ(out,
              "No listeners found for event type: EventWinGame\n"
              "No listeners found for event type: EventWinGame\n"
              "No listeners found for event type: EventWinGame\n");
    EXPECT_TRUE(gLog.empty());
}

}  // namespace
