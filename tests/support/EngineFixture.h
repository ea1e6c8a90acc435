#pragma once
// A fresh runtime on stepped clocks for every test. Unexpected faults (an
// exception escaping a callback) fail the test unless the test expects them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/Runtime.h"

namespace testsupport {

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Steps `count` frames of `dt` seconds, moving the wall clock by the same amount.
    void Step(int count = 1, double dt = 1.0 / 60.0);
    void ExpectFaults(int n) { expectedFaults += n; }
    const std::vector<std::string>& Faults() const { return faults; }

    engine::ManualWallClock wall;
    engine::ManualCalendar calendar;

private:
    int expectedFaults = 0;
    std::vector<std::string> faults;
};

}  // namespace testsupport
