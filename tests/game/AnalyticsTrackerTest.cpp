/*
 * Checks the analytics records that leave the game through the typed records, the AppEventTracker
 * facade and the TrackerController itself. Each event is flattened to one line of text, so a test
 * compares name, parameters and their order in one go. The base fixture supplies a tracker that is
 * ready to send, and tests about start-up destroy it and create their own. Only one tracker can be
 * the shared instance, so the old one must be gone before the new one is created.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "GameFixture.h"
#include "game/Tracker/AppEventTracker.h"
#include "game/Tracker/Tracker.h"
#include "platform/Device.h"

namespace {
using namespace Analytics;
using nGame::nData::PersistentData;

class AnalyticsTrackerTest : public gametest::GameFixture {
protected:
    // The events sent, each as "name k=v k=v".
    std::vector<std::string> Sent() {
        // Reads Events(), which holds events only. Records() also holds the user id and user
        // properties. std::get throws unless the value is a string, so an event with a numeric
        // value such as ad_impression must be checked another way.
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
    // Only two fields are set, and the expected line has only those two: unset fields are left out
    // and not sent empty.
    Feature_LEVEL_STATUS start;
    start.action_type = Feature_LEVEL_STATUS::ACTION_TYPE::_start;
    start.level = "12";
    Tracker::LogEvent(start);

    // Action type, event name and action name are not set here but appear in the expected line, so
    // this record has defaults for them. The "0" points are a non-empty text and are kept.
    Feature_EVENTS_TRACK track;
    track.view_from = Feature_EVENTS_TRACK::VIEW_FROM::auto_;
    track.event_points = "0";
    Tracker::LogEvent(track);

    // Points are not set this time, so event_points is missing from the line, while the view_from
    // value "none" is sent like any other.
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
    // The fixture's tracker is switched off, destroyed and given a frame to go. Otherwise the new
    // one would be the second tracker and give way to it.
    tracker->GetGameObject()->SetActive(false);
    engine::Destroy(tracker->GetGameObject());
    Step();
    auto* fresh = engine::GameObject::Create("Tracker2")->AddComponent<TrackerController>();
    analytics->Clear();  // the user id it set at creation
    AppEventTracker::PushEvent_Coin(true, 5, "x");
    // Three routes are tried before Init: a facade event, a direct event and a user property. None
    // may leave a record.
    fresh->LogEvent("ad_impression", {{"value", 0.01}});
    Tracker::SetUserProperties({USER_PROPERTIES_TYPE::audience, "blended"});
    EXPECT_TRUE(analytics->Records().empty()) << "dropped, not queued";

    fresh->Init();
    // From here the facade event and the facade property are blocked, while calls made directly on
    // the controller go through. Four calls therefore leave two records.
    Ads::CheckLocationManager::IsLocationChina = true;
    AppEventTracker::PushEvent_Coin(true, 5, "x");
    Tracker::SetUserProperties({USER_PROPERTIES_TYPE::audience, "blended"});
    fresh->LogEvent("ad_impression", {{"value", 0.01}});
    fresh->SetUserProperty("ad_provider", "max");
    // The events dropped before Init would also raise this count if they had been queued and sent
    // later.
    ASSERT_EQ(analytics->Records().size(), 2u);
    EXPECT_EQ(analytics->Records()[0].name, "ad_impression");
    EXPECT_EQ(analytics->Records()[1].value, "max");
}

TEST_F(AnalyticsTrackerTest, UserPropertiesNeedAValue) {
    // The empty value is dropped without a record, so the property set next is the only one found.
    Tracker::SetUserProperties({USER_PROPERTIES_TYPE::unlock_level, ""});
    Tracker::SetUserProperties({USER_PROPERTIES_TYPE::audience_level, Name(AUDIENCE_LEVEL::level_hard)});
    ASSERT_EQ(analytics->Records().size(), 1u);
    EXPECT_EQ(analytics->Records()[0].kind, platform::AnalyticsRecord::Kind::UserProperty);
    EXPECT_EQ(analytics->Records()[0].name, "audience_level");
    EXPECT_EQ(analytics->Records()[0].value, "level_hard");
}

TEST_F(AnalyticsTrackerTest, FacadeOperations) {
    using LS = Feature_LEVEL_STATUS;
    // The stored level counts from zero, so 11 is reported as level 12 in the three level_status
    // events.
    PersistentData::PlayingLevel().SetValue(11);
    AppEventTracker::PushEvent_LevelStatusStart();
    AppEventTracker::PushEvent_LevelStatusRevive(LS::REVIVE_REASON::_bomb, LS::REVIVE_TYPE::_ads);
    // The zeros for remaining and for two boosters are real values and are sent as "0". Only empty
    // text is left out.
    AppEventTracker::PushEvent_LevelStatusEnd(LS::RESULT::_lose, LS::LOSE_REASON::_full, 0, 95, 1, 0, 2, 0);
    // The last argument, 500, does not appear in the expected event. The parameter name "amout" is
    // sent as spelled, so the expected text has to match it.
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
    // The first number is the stored level, one less than the level won: 14 is level 15. Stored 15
    // is level 16, no milestone. Stored 38 is level 39, which has an attribution token but no
    // analytics event here.
    const std::pair<int, const char*> cases[] = {{14, "level_win_15 level=15"},
                                                 {29, "level_win_30 level=30"},
                                                 {59, "level_win_60 level=60"},
                                                 {119, "level_win_120 level=120"},
                                                 {199, "level_win_200 level=200"},
                                                 {15, nullptr},
                                                 {38, nullptr}};
    for (const auto& [level, sent] : cases) {
        SCOPED_TRACE(level);
        // Clears the previous row's event, so a level without a milestone must give an empty list.
        analytics->Clear();
        PersistentData::PlayingLevel().SetValue(level);
        AppEventTracker::PushEvent_AdjustWinLevel();
        EXPECT_EQ(Sent(), sent ? std::vector<std::string>{sent} : std::vector<std::string>{});
    }
}

TEST_F(AnalyticsTrackerTest, ASecondTrackerGivesWayToTheFirst) {
    engine::GameObject::Create("Tracker2")->AddComponent<TrackerController>();
    // The second tracker steps aside when a frame runs, and the fixture's tracker must remain the
    // shared instance.
    Step();
    EXPECT_EQ(TrackerController::Instance(), tracker);
}

TEST_F(AnalyticsTrackerTest, LiveEventCollectionAndCouponOperations) {
    using ET = Feature_EVENTS_TRACK;
    // Two finished collections make the current one the third, which is why the collection events
    // below carry event_index=3. The other live events carry no index.
    PersistentData::CollectionCompleted().SetValue(2);
    // Each row pairs a call with the exact line it must send. For OpenEventPopup the flag picks
    // the source: true gives "auto", false "click_icon". Empty placements are left out, but zero
    // amounts stay, as in the star exchange with value=0. Coupon 3 gives the x3 voucher name,
    // while 2 and 5 both give x2, so a multiplier other than 3 falls back to x2.
    const std::vector<std::pair<std::function<void()>, std::string>> cases = {
        {[] { AppEventTracker::OpenEventPopup(ET::EVENT_NAME::boat_race, false); },
         "events_track action_type=start event_name=boat_race action_name=impression view_from=click_icon "
         "event_points=0"},
        {[] { AppEventTracker::OpenEventPopup(ET::EVENT_NAME::win_streak, true); },
         "events_track action_type=start event_name=win_streak action_name=impression view_from=auto "
         "event_points=0"},
        {[] { AppEventTracker::ClaimEventReward(ET::EVENT_NAME::ice_quest, "ice_quest_chest", 7); },
         "events_track action_type=action event_name=ice_quest action_name=claim_reward view_from=none "
         "placement=ice_quest_chest event_points=7"},
        {[] { AppEventTracker::CloseEventPopup(ET::EVENT_NAME::battle_pass); },
         "events_track action_type=end event_name=battle_pass action_name=close_popup view_from=none "
         "event_points=0"},
        {[] {
             // The general call beneath the helpers. The empty placement is left out of the line,
             // while the 3 points are kept.
             AppEventTracker::PushEvent_EventsTrack(ET::ACTION_TYPE::action, ET::ACTION_NAME::open_pack,
                                                    ET::EVENT_NAME::mission_control, ET::VIEW_FROM::auto_, "", 3);
         },
         "events_track action_type=action event_name=mission_control action_name=open_pack view_from=auto "
         "event_points=3"},
        {[] { AppEventTracker::ViewPanelCollection(); },
         "events_track action_type=start event_name=collection action_name=impression view_from=auto event_index=3"},
        {[] { AppEventTracker::ClosePanelCollection(); },
         "events_track action_type=end event_name=collection action_name=close_popup view_from=auto event_index=3"},
        {[] { AppEventTracker::OpenCollectionCardPack("shop"); },
         "events_track action_type=action event_name=collection action_name=open_pack view_from=auto "
         "placement=shop event_index=3"},
        {[] { AppEventTracker::CollectionGetStar(5, "duplicate"); },
         "events_track action_type=action event_name=collection action_name=_in view_from=auto "
         "placement=duplicate event_index=3 currency=star value=5"},
        {[] { AppEventTracker::CollectionUseStar(0, "exchange"); },
         "events_track action_type=action event_name=collection action_name=_out view_from=auto "
         "placement=exchange event_index=3 currency=star value=0"},
        {[] { AppEventTracker::CollectionCompleteSet(4); },
         "events_track action_type=action event_name=collection action_name=collected_set view_from=auto "
         "placement=4 event_index=3"},
        {[] { AppEventTracker::CollectionGrandPrize(); },
         "events_track action_type=action event_name=collection action_name=claim_reward view_from=auto "
         "placement=grand_prize event_index=3"},
        {[] { AppEventTracker::OpenPopupCoupon(2); },
         "voucher_track action_type=start action_name=impression voucher_name=voucher_x2_reward"},
        {[] { AppEventTracker::OpenPopupCoupon(5); },
         "voucher_track action_type=start action_name=impression voucher_name=voucher_x2_reward"},
        {[] { AppEventTracker::OpenPopupCoupon(3); },
         "voucher_track action_type=start action_name=impression voucher_name=voucher_x3_reward"},
        {[] { AppEventTracker::ClaimCoupon(3); },
         "voucher_track action_type=action action_name=claim voucher_name=voucher_x3_reward"},
        {[] { AppEventTracker::ClickCouponIcon(2); },
         "voucher_track action_type=action action_name=click_icon_shop_now voucher_name=voucher_x2_reward"},
        {[] { AppEventTracker::IAPWithCoupon(3, "coin_pack_2"); },
         "voucher_track action_type=action action_name=purchase voucher_name=voucher_x3_reward "
         "product_id=coin_pack_2"},
    };
    // Calls run one by one on an emptied log, so each must send its own line and nothing more.
    for (const auto& [send, line] : cases) {
        SCOPED_TRACE(line);
        analytics->Clear();
        send();
        EXPECT_EQ(Sent(), std::vector<std::string>{line});
    }
}

TEST_F(AnalyticsTrackerTest, TheUserIdIsTheInstallIdAndLeadsEverythingSent) {
    tracker->GetGameObject()->SetActive(false);
    // As in the start-up test above, the old tracker has to be gone before the new one is created.
    engine::Destroy(tracker->GetGameObject());
    Step();
    // Cleared before the new tracker exists, because the user id is recorded at its creation and
    // would be lost by clearing later.
    analytics->Clear();
    auto* fresh = engine::GameObject::Create("Tracker2")->AddComponent<TrackerController>();
    fresh->Init();
    AppEventTracker::PushEvent_LevelStatusStart();
    // Exactly two records: the user id from creation, then the level event. Init adds none of its
    // own, and the id comes first, so what follows can be tied to the install.
    ASSERT_EQ(analytics->Records().size(), 2u);
    EXPECT_EQ(analytics->Records()[0].kind, platform::AnalyticsRecord::Kind::UserId);
    EXPECT_EQ(analytics->Records()[0].value, platform::Device::InstallId());
    EXPECT_EQ(analytics->Records()[1].name, "level_status");
}

}  // namespace
