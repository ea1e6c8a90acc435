// The data handler framework: the fixed order of the fourteen handlers, the
// frame time they get, pause/resume/quit, and the rating schedule.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "game/nGame/nData/UserDataManager.h"
#include "game/nLocalization/LocalizationController.h"

using namespace gametest;
using nGame::nData::AllDataHandler;
using nGame::nData::PersistentData;
using nGame::nData::UserDataManager;

namespace {

std::vector<std::string> journal;

// Each handler type, recording its steps under a short name.
template <typename H>
struct Recording : H {
    // Deriving from the real handler type lets the recorder fit the manager's typed field. The
    // overrides below do not call H, so the real steps do not run and only the calls themselves
    // are seen.
    explicit Recording(std::string n) : name(std::move(n)) {}
    std::string name;
    void OnLoad() override { journal.push_back(name + ".load"); }
    void OnUpdate(float dt) override { journal.push_back(name + ".update " + std::to_string(dt)); }
    void OnPause() override { journal.push_back(name + ".pause"); }
    void OnResume() override { journal.push_back(name + ".resume"); }
    void OnQuit() override { journal.push_back(name + ".quit"); }
};

class DataHandlerTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        journal.clear();
    }
};

UserDataManager* MakeRecordingManager() {
    engine::ConstructionScope scope;  // the handlers are bound before the manager wakes, as its asset is
    auto* m = engine::GameObject::Create("UserDataManager")->AddComponent<UserDataManager>();
    m->allDataHandler = std::make_shared<Recording<AllDataHandler>>("all");
    m->boatRace = std::make_shared<Recording<KRV::BoatRaceDataHandler>>("boat");
    m->tournament = std::make_shared<Recording<KRV::Tournament::TournamentConfig>>("tournament");
    m->winStreak = std::make_shared<Recording<KRV::Winstreak::WinStreakConfig>>("streak");
    m->battlePass = std::make_shared<Recording<KRV::BattlePass::BattlePassConfigDatabase>>("pass");
    m->iceQuest = std::make_shared<Recording<KRV::IceQuest::IceQuestConfig>>("ice");
    m->screwCollection = std::make_shared<Recording<KRV::ScrewCollection::ScrewCollectionConfigDatabase>>("screws");
    m->luckyWheel = std::make_shared<Recording<KRV::ExtraEvent::LuckyWheel::LuckyWheelConfig>>("wheel");
    m->dailyReward = std::make_shared<Recording<KRV::DailyReward::DailyRewardDataHandler>>("daily");
    m->sale = std::make_shared<Recording<KRV::Sale::SaleDataHandler>>("sale");
    m->turboRace = std::make_shared<Recording<KRV::TurboRace::TurboRaceConfig>>("turbo");
    m->missionControl = std::make_shared<Recording<KRV::MissionControl::MissionControlDataHandler>>("control");
    m->missionPursuit = std::make_shared<Recording<KRV::MissionPursuit::MissionPursuitDataHandler>>("pursuit");
    m->collection = std::make_shared<Recording<KRV::Collection::CollectionDataHandler>>("cards");
    return m;
}

// The names given in MakeRecordingManager, in the order the manager must visit them for each kind
// of step. A handler added there needs its place here too.
const std::vector<std::string> ORDER = {"all",   "boat",  "tournament", "streak", "pass",    "ice",     "screws",
                                        "wheel", "daily", "sale",       "turbo",  "control", "pursuit", "cards"};

std::vector<std::string> Expected(const std::string& step) {
    std::vector<std::string> out;
    for (auto& n : ORDER)
        out.push_back(n + step);
    return out;
}

TEST_F(DataHandlerTest, HandlersRunInTheirFixedOrderWithTheFramesElapsedTime) {
    // A language chosen before the handlers load would show up in their journal as a wrong start.
    nLocalization::LocalizationController::SelectLanguage("German");
    UserDataManager* m = MakeRecordingManager();
    EXPECT_EQ(UserDataManager::Instance(), m);
    // The handlers are bound but not yet listed: the list is filled and they load in the first
    // frame, not when the manager is created.
    EXPECT_TRUE(m->dataHandlers.empty());

    // Half speed separates the two clocks: a 0.02 second frame must reach the handlers as 0.01, so
    // passing unscaled time would fail the update check below.
    engine::Time::SetTimeScale(0.5f);
    Step(1, 0.02);
    auto loads = Expected(".load");
    // The same frame may add entries after the loads, so only the first fourteen are compared. The
    // size check has to abort the test, or begin() + 14 could run past the end.
    ASSERT_GE(journal.size(), loads.size());
    EXPECT_EQ(std::vector<std::string>(journal.begin(), journal.begin() + loads.size()), loads)
        << "the handlers load in their order";
    EXPECT_EQ(nLocalization::LocalizationController::CurrentLanguage(), "English")
        << "then the language is chosen: English while the remote switch is off";
    EXPECT_EQ(m->dataHandlers.size(), 14u);
    EXPECT_TRUE(PersistentData::IsInitialized());

    journal.clear();
    Step(1, 0.02);
    // std::to_string writes six decimals, so both sides must build the number with it: the
    // handlers log 0.01 as 0.010000.
    EXPECT_EQ(journal, Expected(".update " + std::to_string(0.01f))) << "scaled game time of the frame";

    journal.clear();
    engine::Runtime::Get().SendApplicationPause(true);
    engine::Runtime::Get().SendApplicationPause(false);
    engine::Runtime::Get().SendApplicationQuit();
    // One whole round per event: all fourteen pause before the first resumes, and all resume
    // before the first quits, 42 entries in total.
    auto steps = Expected(".pause");
    for (auto& s : Expected(".resume"))
        steps.push_back(s);
    for (auto& s : Expected(".quit"))
        steps.push_back(s);
    EXPECT_EQ(journal, steps);

    // A second manager does not take the instance.
    auto* second = engine::GameObject::Create("Second")->AddComponent<UserDataManager>();
    EXPECT_EQ(UserDataManager::Instance(), m);
    EXPECT_NE(second, m);
}

TEST_F(DataHandlerTest, TheSessionCounterCountsPerLocalDay) {
    AllDataHandler handler;
    // Three hours ahead of UTC puts local midnight at 21:00Z, so the two dates differ for the last
    // three hours of the UTC day and the test can tell which one is used.
    calendar.SetLocalOffset(3 * 3600);
    SetNow("2025-03-12T19:00:00Z");  // 22:00 local
    handler.OnLoad();
    EXPECT_EQ(handler.sessionCount.Value(), 1) << "a fresh install: reset from 1970, then counted";
    handler.OnLoad();
    EXPECT_EQ(handler.sessionCount.Value(), 2);
    SetNow("2025-03-12T21:30:00Z");  // 00:30 local on the next day, still the 12th in UTC
    handler.OnLoad();
    // The new local day resets the count to 0 before it is raised, which gives 1; going by the UTC
    // date it would be 3.
    EXPECT_EQ(handler.sessionCount.Value(), 1);
}

TEST_F(DataHandlerTest, TheRatingPromptFollowsItsGrowingSchedule) {
    AllDataHandler handler;
    std::vector<int> offered;
    for (int level = 1; level <= 110; ++level) {
        PersistentData::PlayingLevel().SetValue(level - 1);  // the won level, not advanced yet
        // A true answer also moves the schedule on, so the loop asks once per level and in rising
        // order.
        if (handler.CheckShowRateGame()) offered.push_back(level);
    }
    EXPECT_EQ(offered, (std::vector<int>{6, 16, 31, 51, 76, 106}));
    // The gaps between offers were 10, 15, 20, 25 and 30. The next is 35, giving 106 + 35 = 141,
    // and the saved increase has already grown to 40 for the offer after that.
    EXPECT_EQ(AllDataHandler::LevelRateGame(), 141);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("RateGameLevelIncrease", 0), 40);

    // Rated (or switched off): never again.
    PersistentData::PlayingLevel().SetValue(140);
    AllDataHandler::SetIsRateGame(true);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("IsRateGame", 0), 1);
    EXPECT_FALSE(handler.CheckShowRateGame());
    AllDataHandler::SetIsRateGame(false);
    handler.rateGameEnable = false;
    EXPECT_FALSE(handler.CheckShowRateGame());
    handler.rateGameEnable = true;
    // The refused checks did not use up the offer at 141; it is still made once both conditions
    // allow it.
    EXPECT_TRUE(handler.CheckShowRateGame());
}

}  // namespace
