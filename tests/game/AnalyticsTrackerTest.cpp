#include <gtest/gtest.h>

#include "GameFixture.h"
#include "game/Tracker/AppEventTracker.h"
#include "game/Tracker/Tracker.h"

namespace {
using namespace Analytics;
using nGame::nData::PersistentData;

class AnalyticsTrackerTest : public gametest::GameFixture {
protected:
    // The events sent, each as "name k=v k=v".
    std::vector<std::string> Sent() {
        std::vector<std::string> out;
        for (const auto& r : analytics->Events()) {
            std::string line = r.name;
            for (const auto& p : r.params)
                line += " " + p.name + "=" + std::get<std::string>(p.value);
            out.push_back(line);
        }
        return out;
    }
};

TEST_F(AnalyticsTrackerTest, RecordsBecomeEventsWithoutEmptyOrNoneFields) {
    Feature_LEVEL_STATUS start;
    start.action_type = Feature_LEVEL_STATUS::ACTION_TYPE::_start;
    start.level = "12";
    Tracker::LogEvent(start);

    Feature_EVENTS_TRACK track;
    track.view_from = Feature_EVENTS_TRACK::VIEW_FROM::auto_;
    track.event_points = "0";
    Tracker::LogEvent(track);

    Feature_EVENTS_TRACK none;
    none.view_from = Feature_EVENTS_TRACK::VIEW_FROM::none;  // "none" is not "NONE"
    Tracker::LogEvent(none);

    Feature_BUTTON button;
    button.action_type = Feature_BUTTON::ACTION_TYPE::_tap;
    Tracker::LogEvent(button);

    EXPECT_EQ(Sent(), (std::vector<std::string>{
                          "level_status action_type=_start level=12",
                          "events_track action_type=start event_name=win_streak action_name=impression "
                          "view_from=auto event_points=0",
                          "events_track action_type=start event_name=win_streak action_name=impression "
                          "view_from=none",
                          "button action_type=_tap",
                      }));
}

TEST_F(AnalyticsTrackerTest, NothingIsSentBeforeInitOrFromChinaButTheSdkPathOnlyWaitsForInit) {
    tracker->GetGameObject()->SetActive(false);
    engine::Destroy(tracker->GetGameObject());
    Step();
    auto* fresh = engine::GameObject::Create("Tracker2")->AddComponent<TrackerController>();
    AppEventTracker::PushEvent_Coin(true, 5, "x");
    fresh->LogEvent("ad_impression", {{"value", 0.01}});
    Tracker::SetUserProperties({USER_PROPERTIES_TYPE::audience, "blended"});
    EXPECT_TRUE(analytics->Records().empty()) << "dropped, not queued";

    fresh->Init();
    Ads::CheckLocationManager::IsLocationChina = true;
    AppEventTracker::PushEvent_Coin(true, 5, "x");
    Tracker::SetUserProperties({USER_PROPERTIES_TYPE::audience, "blended"});
    fresh->LogEvent("ad_impression", {{"value", 0.01}});
    fresh->SetUserProperty("ad_provider", "max");
    ASSERT_EQ(analytics->Records().size(), 2u);
    EXPECT_EQ(analytics->Records()[0].name, "ad_impression");
    EXPECT_EQ(analytics->Records()[1].value, "max");
}

TEST_F(AnalyticsTrackerTest, UserPropertiesNeedAValue) {
    Tracker::SetUserProperties({USER_PROPERTIES_TYPE::unlock_level, ""});
    Tracker::SetUserProperties({USER_PROPERTIES_TYPE::audience_level, Name(AUDIENCE_LEVEL::level_hard)});
    ASSERT_EQ(analytics->Records().size(), 1u);
    EXPECT_EQ(analytics->Records()[0].kind, platform::AnalyticsRecord::Kind::UserProperty);
    EXPECT_EQ(analytics->Records()[0].name, "audience_level");
    EXPECT_EQ(analytics->Records()[0].value, "level_hard");
}

TEST_F(AnalyticsTrackerTest, FacadeOperations) {
    using LS = Feature_LEVEL_STATUS;
    PersistentData::PlayingLevel().SetValue(11);
    AppEventTracker::PushEvent_LevelStatusStart();
    AppEventTracker::PushEvent_LevelStatusRevive(LS::REVIVE_REASON::_bomb, LS::REVIVE_TYPE::_ads);
    AppEventTracker::PushEvent_LevelStatusEnd(LS::RESULT::_lose, LS::LOSE_REASON::_full, 0, 95, 1, 0, 2, 0);
    AppEventTracker::PushEvent_Booster(false, "Drill", "ingame", 1, 500);
    AppEventTracker::PushEvent_Coin(false, 550, "refill");
    AppEventTracker::PushEvent_ClickButton(Feature_BUTTON::BUTTON_NAME::_shop);
    EXPECT_EQ(Sent(), (std::vector<std::string>{
                          "level_status action_type=_start level=12",
                          "level_status action_type=_revive level=12 revive_reason=_bomb revive_type=_ads",
                          "level_status action_type=_end level=12 result=_lose duration=95 lose_reason=_full "
                          "remaining=0 booster_1=1 booster_2=0 booster_3=2 booster_4=0",
                          "booster action_type=_out booster_type=Drill placement=ingame amout=1",
                          "coin action_type=_out placement=refill cost=550",
                          "button action_type=_tap button_name=_shop",
                      }));
}

TEST_F(AnalyticsTrackerTest, WinMilestonesOnlyForTheirLevels) {
    const std::pair<int, const char*> cases[] = {{14, "level_win_15 level=15"},
                                                 {29, "level_win_30 level=30"},
                                                 {59, "level_win_60 level=60"},
                                                 {119, "level_win_120 level=120"},
                                                 {199, "level_win_200 level=200"},
                                                 {15, nullptr},
                                                 {38, nullptr}};
    for (const auto& [level, sent] : cases) {
        SCOPED_TRACE(level);
        analytics->Clear();
        PersistentData::PlayingLevel().SetValue(level);
        AppEventTracker::PushEvent_AdjustWinLevel();
        EXPECT_EQ(Sent(), sent ? std::vector<std::string>{sent} : std::vector<std::string>{});
    }
}

TEST_F(AnalyticsTrackerTest, ASecondTrackerGivesWayToTheFirst) {
    engine::GameObject::Create("Tracker2")->AddComponent<TrackerController>();
    Step();
    EXPECT_EQ(TrackerController::Instance(), tracker);
}

}  // namespace
