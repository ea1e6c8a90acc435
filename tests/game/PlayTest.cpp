#include <gtest/gtest.h>

#include "PlayFixture.h"
#include "game/nGame/nController/PlayRules.h"

using namespace gametest;
using nGame::nController::PlayRules;
using nGame::nLevel::LevelDef;

namespace {

constexpr int RED = 5, BLUE = 3, GREEN = 0;

class Play : public PlayFixture {};

TEST_F(Play, TappingEveryScrewIntoItsBoxWinsOnceTheBarHasFallen) {
    LevelDef def;
    def.boxes = {Box(RED, {0, 0})};
    def.layers.push_back({0, 1, {Rect({-1, 0}, {1, 0}, {Sc(1, -1, 0, RED), Sc(2, 1, 0, RED)})}});
    Place(def);
    Tap(1);
    EXPECT_EQ(S(1)->currentState, State::InBox);
    Tap(2);
    EXPECT_EQ(S(2)->currentState, State::InBox);
    EXPECT_TRUE(Boxes()->_currentBox->isFullBox);
    EXPECT_EQ(Lvl()->countScrewInBar, 0);
    Seconds(1.2);
    EXPECT_TRUE(popups.empty()) << "the bar is still falling";
    Seconds(4);
    EXPECT_FALSE(Lvl()->IsStillHaveBar());
    EXPECT_EQ(popups, std::vector<std::string>{"win"});
}

}  // namespace
