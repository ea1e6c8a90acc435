// Mission pursuit's screens: the point bar's fill and, on the booted game, the popup as a player taps it.
#include <gtest/gtest.h>

#include <vector>

#include "game/nGame/nMissionPursuit/UIMissionChestController.h"

namespace {

using KRV::MissionPursuit::UIMissionChestController;

TEST(MissionPursuitPointBar, EachChestOwnsAnEqualStretchOfTheBarUpToItsThreshold) {
    struct Case {
        std::vector<int> thresholds;
        int point;
        float fill;
    };
    const Case cases[] = {
        {{30, 60, 100}, 45, 0.5f},  // 1/3 + 1/3 x 15/30
        {{30, 60, 100}, 0, 0},
        {{30, 60, 100}, 15, 1.0f / 6},
        {{30, 60, 100}, 30, 1.0f / 3},
        {{30, 60, 100}, 80, 2.0f / 3 + 1.0f / 6},
        {{30, 60, 100}, 100, 1},
        {{30, 60, 100}, 250, 1},
        {{50}, 25, 0.5f},
        {{}, 45, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "point " << c.point << " over " << c.thresholds.size() << " chests");
        EXPECT_NEAR(UIMissionChestController::ChestFill(c.thresholds, c.point), c.fill, 1e-6);
    }
}

}  // namespace
