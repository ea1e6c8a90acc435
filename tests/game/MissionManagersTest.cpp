// The mission managers in the booted game: what they pass to their handlers, their report lines, and the
// chests that are booked at the reward popup's claim.
#include <gtest/gtest.h>

#include "RaceScreensFixture.h"
#include "game/etc/EventReport.h"
#include "game/nGame/nData/UserDataManager.h"
#include "game/nGame/nGameEvent/EventDispatcher.h"
#include "game/nGame/nMissionControl/MissionControlDataHandler.h"
#include "game/nGame/nMissionControl/MissionControlManager.h"
#include "game/nGame/nMissionPursuit/MissionPursuitDataHandler.h"
#include "game/nGame/nMissionPursuit/MissionPursuitManager.h"

namespace {

using KRV::MissionType;
using KRV::MissionControl::MissionControlManager;
using KRV::MissionPursuit::MissionPursuitManager;
using nGame::nData::PersistentData;
namespace ev = nGame::nGameEvent;

// Calls the managers directly and compares their answers with the handlers' data and the report
// lines. Both mission features are switched on, and the date given to BootOn decides which one has
// a period to run: a Friday for mission control, a Monday for mission pursuit.
class MissionManagers : public gametest::RaceScreensFixture {
protected:
    // Flags, clock and saved values all have to stand before Boot; the steps after it let home
    // open and start the period.
    void BootOn(const char* now) {
        quietTurboRace = true;
        quietMissionControl = false;
        quietMissionPursuit = false;
        SetNow(now);
        PersistentData::SessionCount().SetValue(3);
        PersistentData::PlayingLevel().SetValue(40);
        Boot();
        Step(120);
    }
    // Answers the first line under that name. The "(none)" makes a missing report fail with a
    // readable text.
    static std::string Line(const std::string& name) {
        for (const auto& [n, line] : etc::EventReport::Lines())
            if (n == name) return line;
        return "(none)";
    }
    static void Progress(MissionType type, int value) {
        ev::EventDispatcher::Raise(ev::EventMissionProgress{{}, type, value});
    }
};

TEST_F(MissionManagers, MissionControlCountsWhileItsPeriodRunsAndBooksTheGrandChestAtTheClaim) {
    BootOn("2025-03-14T10:00:00Z");  // a Friday
    auto* data = MissionControlManager::DataHandler();
    ASSERT_TRUE(data && data->IsActive()) << "the home opening started a period";
    EXPECT_TRUE(MissionControlManager::Instance()->isShowIntroInNextHome);
    Progress(MissionType::WinLevel, 3);
    Progress(MissionType::CollectScrews, 3);
    EXPECT_EQ(data->GetMissionProgress(MissionType::WinLevel), 3);
    EXPECT_TRUE(MissionControlManager::Instance()->notifications.empty()) << "handed to the banner at home";
    // Counters are written as type:value. Type 5 is WinLevel, so 5:3 is the three wins, while the
    // three screws leave no trace in the line.
    EXPECT_EQ(Line("mission_control"), "end=2025-03-17T00:00:00Z counters=4:0,5:3 claimed=0 chests=- grand=0");

    EXPECT_TRUE(MissionControlManager::Instance()->ClaimMission(0, 1)) << "three wins";
    EXPECT_FALSE(MissionControlManager::Instance()->ClaimMission(0, 1));
    // Puts the three chests that the grand chest waits for into the saved text; LoadData makes the
    // handler take them in.
    PersistentData::MissionControlCollected().SetValue(etc::Text{R"({"chestCollected":[0,1,2]})"});
    data->LoadData();
    const int coins = Coins();
    ASSERT_TRUE(MissionControlManager::Instance()->ClaimGrandChest());
    // The handler still reports the grand chest as uncollected at this point, so the manager
    // itself has to refuse the second call while the reward is pending.
    EXPECT_FALSE(MissionControlManager::Instance()->ClaimGrandChest()) << "a second tap finds nothing";
    ASSERT_TRUE(Showing(nUI::nReward::PopupReward::gInstance()));
    EXPECT_FALSE(data->IsCollectedGrandChest()) << "booked at the claim, not before";
    TapRewardPopup();
    EXPECT_TRUE(data->IsCollectedGrandChest());
    EXPECT_EQ(Coins(), coins + 500);
    EXPECT_FALSE(MissionControlManager::Instance()->ClaimGrandChest());

    SetNow("2025-03-18T10:00:00Z");  // Tuesday: over, progress is no longer heard
    Progress(MissionType::WinLevel, 1);
    // A heard win would have made this 4. The old counters stay readable after the period's end.
    EXPECT_EQ(data->GetMissionProgress(MissionType::WinLevel), 3);
}

TEST_F(MissionManagers, MissionPursuitTakesWinsAndLossesAndOpensAChestOnceAfterItsWait) {
    BootOn("2025-03-17T10:00:00Z");  // a Monday
    auto* data = MissionPursuitManager::DataHandler();
    ASSERT_TRUE(data && data->IsActive());
    // Three wins of level 40 make a streak of 3 and three first wins. The loss ends the streak and
    // marks level 40 as lost, so the fourth win starts a streak of 1 and adds no first win.
    for (int i = 0; i < 3; ++i)
        ev::EventDispatcher::Raise(ev::EventWinGame{{}, 40, 0, 0});
    ev::EventDispatcher::Raise(ev::EventLoseGame{});
    ev::EventDispatcher::Raise(ev::EventWinGame{{}, 40, 0, 0});
    EXPECT_EQ(data->GetMissionProgress(MissionType::Winstreak), 1);
    EXPECT_EQ(data->MaxWinstreak(), 3);
    EXPECT_EQ(data->GetMissionProgress(MissionType::WinFistTime), 3) << "the level lost last is no first win";
    Progress(MissionType::WinLevel, 2);
    // Type 10 is WinFistTime at 3, 11 is Winstreak at 1 and 5 is WinLevel at 2; best keeps the
    // streak from before the loss.
    EXPECT_EQ(Line("mission_pursuit"), "end=2025-03-20T00:00:00Z counters=10:3,11:1,5:2 points=0 best=3 chests=-");

    EXPECT_TRUE(MissionPursuitManager::Instance()->ClaimMission(0, 0));
    EXPECT_EQ(data->PlayerPoint(), 10);
    // 40 points are enough for the first chest. The handler has to reload before it knows of them.
    PersistentData::MissionPursuitCollected().SetValue(etc::Text{R"({"pointGained":40})"});
    data->LoadData();
    const int coins = Coins();
    ASSERT_TRUE(MissionPursuitManager::Instance()->OpenChest(0));
    EXPECT_FALSE(MissionPursuitManager::Instance()->OpenChest(0)) << "a second tap finds it opened";
    // Opened is the manager's state from the tap on; collected is the handler's and comes with the
    // reward popup's claim. Between the two, the chest is open but unpaid.
    EXPECT_TRUE(MissionPursuitManager::Instance()->IsChestOpened(0));
    EXPECT_FALSE(Showing(nUI::nReward::PopupReward::gInstance()));
    Step(10);
    ASSERT_TRUE(Showing(nUI::nReward::PopupReward::gInstance())) << "after the wait";
    EXPECT_FALSE(data->IsChestCollected(0));
    TapRewardPopup();
    EXPECT_TRUE(data->IsChestCollected(0));
    EXPECT_EQ(Coins(), coins + 60);
    EXPECT_FALSE(MissionPursuitManager::Instance()->OpenChest(0));
}

}  // namespace
