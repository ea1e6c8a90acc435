/*
 * Puts the engine's process-wide clocks, fault hook and runtime under the test's control in SetUp
 * and gives them back in TearDown, with Step moving wall clock and runtime together.
 */
#include "support/EngineFixture.h"

namespace testsupport {

void EngineFixture::SetUp() {
    engine::Clock::SetWallClock(&wall);
    engine::Clock::SetCalendar(&calendar);
    engine::Runtime::SetFaultHook([this](const std::string& m) { faults.push_back(m); });
    engine::Runtime::Reset();
}

void EngineFixture::TearDown() {
    // Resetting comes before the hook is removed, so that faults raised while objects are torn
    // down are still counted below.
    engine::Runtime::Reset();
    engine::Runtime::SetFaultHook(nullptr);
    engine::Clock::SetWallClock(nullptr);
    engine::Clock::SetCalendar(nullptr);
    EXPECT_EQ(static_cast<int>(faults.size()), expectedFaults)
        << "unexpected faults, first: " << (faults.empty() ? "" : faults.front());
}

void EngineFixture::Step(int count, double dt) {
    for (int i = 0; i < count; ++i) {
        // The wall clock moves first, so code running in the frame already sees the frame's time.
        wall.Advance(dt);
        engine::Runtime::Get().Step(dt);
    }
}

}  // namespace testsupport
