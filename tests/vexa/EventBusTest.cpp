// The SDK event bus: snapshot rules of a raise, handler failures, double
// registration, and the start-up listing of the game's own records.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "VexaFixture.h"
#include "vexa/core/EventBusUtil.h"
#include "vexa/core/Events.h"

namespace probe {
// Records of the tests' own, so every test starts with empty buses.
struct Ping : Vexa::IEvent {
    // The default lets the tests raise with {} when the value does not matter.
    int value = 0;
};
struct Pong : Vexa::IEvent {};
}  // namespace probe
VEXA_TYPE_NAME(probe::Ping, "probe", "Ping")
VEXA_TYPE_NAME(probe::Pong, "probe", "Pong")

namespace {

using probe::Ping;
using probe::Pong;
using Vexa::EventBinding;
using Vexa::EventBus;
using Vexa::EventBusUtil;

class EventBusTest : public vexatest::VexaFixture {
protected:
    // Runs once, before the first test's SetUp(), so the types are already known when the fixture
    // starts its runtime. The order counts: the listing test expects Ping at index 0 and Pong at
    // index 1.
    static void SetUpTestSuite() {
        EventBusUtil::RegisterGameEventType<Ping>();
        EventBusUtil::RegisterGameEventType<Pong>();
    }
    void TearDown() override {
        // The handlers capture the fixture and locals of the test body by reference, so they have
        // to be off the buses before another test raises. This reaches the two registered types
        // only; a test that binds another event type must deregister it itself.
        EventBusUtil::ClearAllBuses();  // listed at the fixture's fresh runtime
        VexaFixture::TearDown();
    }
    // Makes a binding with one handler and registers it. The std::function deduction picks the
    // kind of handler from the callable's signature: a lambda taking a Ping becomes a typed
    // handler, one without parameters a no-args handler. A generic lambda would not compile here.
    // The result may be dropped, since the bus keeps the binding alive.
    template <typename T, typename F>
    std::shared_ptr<EventBinding<T>> Bind(F handler) {
        auto b = std::make_shared<EventBinding<T>>(std::function(handler));
        EventBus<T>::Register(b);
        return b;
    }
    std::vector<std::string> calls;
};

TEST_F(EventBusTest, RaisingWithoutBindingsDoesNothingAndLogsNothing) {
    EventBus<Vexa::AdPaidEvent>::Raise({Vexa::EAdFormat::Banner, 0.01});
    EXPECT_TRUE(lines.empty());
}

TEST_F(EventBusTest, ABindingRegisteredTwiceIsCalledOncePerRaise) {
    auto b = Bind<Ping>([&](Ping p) { calls.push_back("ping " + std::to_string(p.value)); });
    // The second registration of the same pointer adds nothing, and the single Deregister below is
    // enough to silence it.
    EventBus<Ping>::Register(b);
    Ping p;
    p.value = 7;
    EventBus<Ping>::Raise(p);
    EXPECT_EQ(calls, std::vector<std::string>{"ping 7"});

    EventBus<Ping>::Deregister(b);
    EventBus<Ping>::Raise(p);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(EventBusTest, AThrowingHandlerStopsNeitherItsOtherHandlerNorTheNextBinding) {
    // The first binding fails in its typed handler and the second in its no-args handler, so each
    // kind is seen to fail while the other kind still runs. The log wording tells the two apart.
    auto first = Bind<Ping>([&](Ping) -> void { throw std::runtime_error("boom"); });
    first->Add(std::function<void()>([&] { calls.push_back("first no-args"); }));
    auto second = Bind<Ping>(std::function<void()>([&]() -> void { throw std::logic_error("bang"); }));
    second->Add(std::function<void(Ping)>([&](Ping) { calls.push_back("second typed"); }));
    Bind<Ping>([&](Ping) { calls.push_back("third"); });

    EventBus<Ping>::Raise({});
    EXPECT_EQ(calls, (std::vector<std::string>{"first no-args", "second typed", "third"}));
    EXPECT_EQ(CountLines("Error in event handler for Ping: boom"), 1);
    EXPECT_EQ(CountLines("Error in no-args event handler for Ping: bang"), 1);
    EXPECT_EQ(lines.size(), 2u);
}

TEST_F(EventBusTest, ARaiseRunsOverTheBindingsAsTheyWereWhenItBegan) {
    // Declared before the first handler, which captures both by reference; victim is filled only
    // after that handler is bound, so it comes second on the bus.
    std::shared_ptr<EventBinding<Ping>> late;
    std::shared_ptr<EventBinding<Ping>> victim;
    Bind<Ping>([&](Ping) {
        calls.push_back("first");
        // A binding removed during a raise is skipped by that same raise, although its turn had
        // not come yet. In the second raise victim is already null, so Deregister is also called
        // with an empty pointer and must tolerate it.
        EventBus<Ping>::Deregister(victim);
        victim.reset();  // the raise keeps it alive while it needs it
        // The check keeps the second raise from binding another one. A binding added during a
        // raise is first called by the next raise, hence "late" appears once, at the end.
        if (!late) late = Bind<Ping>([&](Ping) { calls.push_back("late"); });
    });
    victim = Bind<Ping>([&](Ping) { calls.push_back("victim"); });

    EventBus<Ping>::Raise({});
    EXPECT_EQ(calls, std::vector<std::string>{"first"});
    EventBus<Ping>::Raise({});
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "first", "late"}));
}

TEST_F(EventBusTest, ANestedRaiseRunsToItsEndBeforeTheOuterOneGoesOn) {
    Bind<Ping>([&](Ping) {
        calls.push_back("ping a");
        // The inner raise is synchronous: "pong" is recorded before this handler returns and so
        // before "ping b".
        EventBus<Pong>::Raise({});
    });
    Bind<Ping>([&](Ping) { calls.push_back("ping b"); });
    Bind<Pong>([&](Pong) { calls.push_back("pong"); });
    EventBus<Ping>::Raise({});
    EXPECT_EQ(calls, (std::vector<std::string>{"ping a", "pong", "ping b"}));
}

TEST_F(EventBusTest, EachHandlerGetsItsOwnCopyAndANoArgsBindingIgnoresTheFields) {
    auto b = Bind<Vexa::PlayerEvent>([&](Vexa::PlayerEvent e) {
        // Changes the handler's own copy. The next handler of the same binding still reads 50, the
        // value that was raised.
        e.health = 0;
        calls.push_back("typed " + std::to_string(e.health));
    });
    b->Add(std::function<void(Vexa::PlayerEvent)>(
        [&](Vexa::PlayerEvent e) { calls.push_back("second " + std::to_string(e.health)); }));
    auto noArgs = Bind<Vexa::PlayerEvent>(std::function<void()>([&] { calls.push_back("no-args"); }));
    EventBus<Vexa::PlayerEvent>::Raise({50, 10});
    EXPECT_EQ(calls, (std::vector<std::string>{"typed 0", "second 50", "no-args"}));
    // PlayerEvent is not registered with EventBusUtil, so TearDown() would leave these bindings,
    // with their references to this test, on the bus.
    EventBus<Vexa::PlayerEvent>::Deregister(b);
    EventBus<Vexa::PlayerEvent>::Deregister(noArgs);
}

TEST_F(EventBusTest, HandlersComeOutByTheIdTheyWentInWith) {
    auto b = Bind<Ping>([&](Ping) { calls.push_back("a"); });
    // Add returns the id that Remove takes. The first Remove succeeds, the second finds nothing
    // and returns false, and the remaining handlers keep their order.
    auto id = b->Add(std::function<void(Ping)>([&](Ping) { calls.push_back("b"); }));
    b->Add(std::function<void(Ping)>([&](Ping) { calls.push_back("c"); }));
    EXPECT_TRUE(b->Remove(id));
    EXPECT_FALSE(b->Remove(id));
    EventBus<Ping>::Raise({});
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c"}));
}

TEST_F(EventBusTest, StartUpListsTheGameRecordsAndClearingEmptiesTheirBuses) {
    // The fixture's fresh runtime has run the listing.
    ASSERT_EQ(EventBusUtil::EventTypes().size(), 2u);
    // Both lists follow the order of registration in SetUpTestSuite().
    EXPECT_EQ(EventBusUtil::EventTypes()[0].shortName, "Ping");
    EXPECT_EQ(EventBusUtil::EventBusTypes()[1].name, "EventBus<Pong>");

    lines.clear();
    EventBusUtil::Initialize();
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Initialized EventBus<Ping>", "Initialized EventBus<Pong>"}));

    // The bus is the only owner of this binding, as the result of Bind is dropped; clearing
    // therefore leaves nothing to call.
    Bind<Ping>([&](Ping) { calls.push_back("ping"); });
    lines.clear();
    EventBusUtil::ClearAllBuses();
    EXPECT_EQ(Texts(),
              (std::vector<std::string>{"Clearing all buses...", "Clearing Ping bindings", "Clearing Pong bindings"}));
    EventBus<Ping>::Raise({});
    EXPECT_TRUE(calls.empty());
}

}  // namespace
