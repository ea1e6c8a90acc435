/*
 * Translates gameplay moments into analytics records and passes each to Tracker::LogEvent. Callers
 * supply the facts of the moment, but the level and collection numbers are read from saved
 * progress during the call, so a call must come before that progress moves on. Small helpers build
 * the frame shared by the collection, star and voucher events. A purchase also goes on to
 * AdjustEventTracking.
 */
#include "game/Tracker/AppEventTracker.h"

#include "game/GameLog.h"
#include "game/Tracker/AdjustEventTracking.h"
#include "game/Tracker/Tracker.h"
#include "game/nGame/nData/PersistentData.h"

namespace Analytics {
namespace {
// Saved levels count from 0 and reports from 1, so a stored 14 is sent as "15".
std::string ShownLevel() {
    return std::to_string(nGame::nData::PersistentData::PlayingLevel().Value() + 1);
}

using ET = Feature_EVENTS_TRACK;

// Every collection event has the same frame: event "collection", seen from "auto",
// and the index of the collection under way.
Feature_EVENTS_TRACK CollectionRecord(ET::ACTION_TYPE actionType, ET::ACTION_NAME actionName) {
    // event_points is left empty here and so drops out, unlike in PushEvent_EventsTrack, which
    // sends a number.
    Feature_EVENTS_TRACK e;
    e.action_type = actionType;
    e.event_name = ET::EVENT_NAME::collection;
    e.action_name = actionName;
    e.view_from = ET::VIEW_FROM::auto_;
    e.event_index = std::to_string(AppEventTracker::CollectionIndex());
    return e;
}

// The value is sent as given; whether stars were gained or spent shows only in actionName, "_in"
// or "_out".
void SendStars(ET::ACTION_NAME actionName, int value, const std::string& placement) {
    auto e = CollectionRecord(ET::ACTION_TYPE::action, actionName);
    e.placement = placement;
    e.currency = "star";
    e.value = std::to_string(value);
    Tracker::LogEvent(e);
}

void SendVoucher(Feature_VOUCHER_TRACK::ACTION_TYPE actionType, Feature_VOUCHER_TRACK::ACTION_NAME actionName,
                 int multiply, const std::string& productId = {}) {
    using V = Feature_VOUCHER_TRACK;
    V e;
    e.action_type = actionType;
    e.action_name = actionName;
    // Only 3 selects the x3 name; every other multiplier is reported as x2.
    e.voucher_name = multiply == 3 ? V::VOUCHER_NAME::voucher_x3_reward : V::VOUCHER_NAME::voucher_x2_reward;
    // Empty for every step but the purchase, which removes the parameter from those events.
    e.product_id = productId;
    Tracker::LogEvent(e);
}
}  // namespace

void AppEventTracker::PushEvent_LevelStatusStart() {
    Feature_LEVEL_STATUS e;
    e.action_type = Feature_LEVEL_STATUS::ACTION_TYPE::_start;
    e.level = ShownLevel();
    Tracker::LogEvent(e);
}

// The reason and the means of revival are independent, and passing NONE for either leaves that
// parameter out.
void AppEventTracker::PushEvent_LevelStatusRevive(Feature_LEVEL_STATUS::REVIVE_REASON reviveReason,
                                                  Feature_LEVEL_STATUS::REVIVE_TYPE reviveType) {
    Feature_LEVEL_STATUS e;
    e.action_type = Feature_LEVEL_STATUS::ACTION_TYPE::_revive;
    e.level = ShownLevel();
    e.revive_reason = reviveReason;
    e.revive_type = reviveType;
    Tracker::LogEvent(e);
}

// For a win, a loseReason of NONE keeps lose_reason out of the event. The counts are always sent,
// so a level ended without boosters reports "0" four times.
void AppEventTracker::PushEvent_LevelStatusEnd(Feature_LEVEL_STATUS::RESULT result,
                                               Feature_LEVEL_STATUS::LOSE_REASON loseReason, int remaining,
                                               int duration, int numBoosterDrill, int numBoosterMagnet,
                                               int numBoosterHammer, int numBoosterExtrabox) {
    Feature_LEVEL_STATUS e;
    e.action_type = Feature_LEVEL_STATUS::ACTION_TYPE::_end;
    e.level = ShownLevel();
    e.result = result;
    e.duration = std::to_string(duration);
    e.lose_reason = loseReason;
    e.remaining = std::to_string(remaining);
    // The numbered slots carry no booster names, so this order is the only key to them: drill,
    // magnet, hammer, extra box.
    e.booster_1 = std::to_string(numBoosterDrill);
    e.booster_2 = std::to_string(numBoosterMagnet);
    e.booster_3 = std::to_string(numBoosterHammer);
    e.booster_4 = std::to_string(numBoosterExtrabox);
    GameLog::Log("PushEvent_LevelStatusEnd " + e.level);
    Tracker::LogEvent(e);
}

// The direction comes from isIN alone, so amount is the size of the change: using one booster is
// "_out" with "1".
void AppEventTracker::PushEvent_Booster(bool isIN, const std::string& boosterType, const std::string& position,
                                        int amount, int /*cost*/) {
    Feature_BOOSTER e;
    e.action_type = isIN ? Feature_BOOSTER::ACTION_TYPE::_in : Feature_BOOSTER::ACTION_TYPE::_out;
    e.booster_type = boosterType;
    e.placement = position;
    e.amout = std::to_string(amount);
    Tracker::LogEvent(e);
}

void AppEventTracker::PushEvent_Coin(bool isIN, int amount, const std::string& position) {
    Feature_COIN e;
    e.action_type = isIN ? Feature_COIN::ACTION_TYPE::_in : Feature_COIN::ACTION_TYPE::_out;
    e.placement = position;
    e.cost = std::to_string(amount);
    Tracker::LogEvent(e);
}

void AppEventTracker::PushEvent_ClickButton(Feature_BUTTON::BUTTON_NAME buttonName) {
    Feature_BUTTON e;
    e.action_type = Feature_BUTTON::ACTION_TYPE::_tap;
    e.button_name = buttonName;
    Tracker::LogEvent(e);
}

// Feeds two separate channels: the record carries the product and its value, then the attribution
// side searches the product id for known pack names.
void AppEventTracker::PushEvent_InAppPurchase(const std::string& productID, const std::string& valueUSD) {
    Feature_IN_APP_PURCHASE e;
    e.product_id = productID;
    e.event_value_in_usd = valueUSD;
    Tracker::LogEvent(e);
    AdjustEventTracking::OnPackGranted(productID);
}

// Expects PlayingLevel to still point at the level just won. Winning level 15 reads 14 and
// matches; had the progress already moved to 15, nothing would be sent.
void AppEventTracker::PushEvent_AdjustWinLevel() {
    using N = Feature_LEVEL_WIN::EVENT_NAME;
    int playingLevel = nGame::nData::PersistentData::PlayingLevel().Value();
    Feature_LEVEL_WIN e;
    switch (playingLevel) {
        case 14:
            e.eventName = N::level_win_15;
            break;
        case 29:
            e.eventName = N::level_win_30;
            break;
        case 59:
            e.eventName = N::level_win_60;
            break;
        case 119:
            e.eventName = N::level_win_120;
            break;
        case 199:
            e.eventName = N::level_win_200;
            break;
        default:
            // Must leave here, because a fresh record already says level_win_15 and would
            // otherwise be sent for ordinary levels.
            return;
    }
    e.level = playingLevel + 1;
    GameLog::Log("PushEvent_LevelWin_ " + std::to_string(e.level));
    Tracker::LogEvent(e);
}

// The empty placement is dropped, but the 0 points are sent as "0".
void AppEventTracker::OpenEventPopup(ET::EVENT_NAME eventName, bool isAutoShow) {
    PushEvent_EventsTrack(ET::ACTION_TYPE::start, ET::ACTION_NAME::impression, eventName,
                          isAutoShow ? ET::VIEW_FROM::auto_ : ET::VIEW_FROM::click_icon, "", 0);
}

void AppEventTracker::ClaimEventReward(ET::EVENT_NAME eventName, const std::string& placement, int eventPoints) {
    PushEvent_EventsTrack(ET::ACTION_TYPE::action, ET::ACTION_NAME::claim_reward, eventName, ET::VIEW_FROM::none,
                          placement, eventPoints);
}

void AppEventTracker::CloseEventPopup(ET::EVENT_NAME eventName) {
    PushEvent_EventsTrack(ET::ACTION_TYPE::end, ET::ACTION_NAME::close_popup, eventName, ET::VIEW_FROM::none, "", 0);
}

// Leaves event_index empty; the collection events fill it through their own helper instead.
void AppEventTracker::PushEvent_EventsTrack(ET::ACTION_TYPE actionType, ET::ACTION_NAME actionName,
                                            ET::EVENT_NAME eventName, ET::VIEW_FROM viewFrom,
                                            const std::string& placement, int eventPoints) {
    Feature_EVENTS_TRACK e;
    e.action_type = actionType;
    e.event_name = eventName;
    e.action_name = actionName;
    e.view_from = viewFrom;
    e.placement = placement;
    e.event_points = std::to_string(eventPoints);
    Tracker::LogEvent(e);
}

// The collection under way is one past those completed: with none completed this gives 1.
int AppEventTracker::CollectionIndex() {
    return nGame::nData::PersistentData::CollectionCompleted().Value() + 1;
}

void AppEventTracker::ViewPanelCollection() {
    Tracker::LogEvent(CollectionRecord(ET::ACTION_TYPE::start, ET::ACTION_NAME::impression));
}

void AppEventTracker::ClosePanelCollection() {
    Tracker::LogEvent(CollectionRecord(ET::ACTION_TYPE::end, ET::ACTION_NAME::close_popup));
}

void AppEventTracker::OpenCollectionCardPack(const std::string& placement) {
    auto e = CollectionRecord(ET::ACTION_TYPE::action, ET::ACTION_NAME::open_pack);
    e.placement = placement;
    Tracker::LogEvent(e);
}

void AppEventTracker::CollectionGetStar(int value, const std::string& placement) {
    SendStars(ET::ACTION_NAME::_in, value, placement);
}

void AppEventTracker::CollectionUseStar(int value, const std::string& placement) {
    SendStars(ET::ACTION_NAME::_out, value, placement);
}

// placement carries the set's index here, passed on exactly as the caller counts it.
void AppEventTracker::CollectionCompleteSet(int setIdx) {
    auto e = CollectionRecord(ET::ACTION_TYPE::action, ET::ACTION_NAME::collected_set);
    e.placement = std::to_string(setIdx);
    Tracker::LogEvent(e);
}

// Call before the completed count is raised, or the prize is booked under the next collection's
// index.
void AppEventTracker::CollectionGrandPrize() {
    auto e = CollectionRecord(ET::ACTION_TYPE::action, ET::ACTION_NAME::claim_reward);
    e.placement = "grand_prize";
    Tracker::LogEvent(e);
}

void AppEventTracker::OpenPopupCoupon(int multiply) {
    SendVoucher(Feature_VOUCHER_TRACK::ACTION_TYPE::start, Feature_VOUCHER_TRACK::ACTION_NAME::impression, multiply);
}

void AppEventTracker::ClaimCoupon(int multiply) {
    SendVoucher(Feature_VOUCHER_TRACK::ACTION_TYPE::action, Feature_VOUCHER_TRACK::ACTION_NAME::claim, multiply);
}

void AppEventTracker::ClickCouponIcon(int multiply) {
    SendVoucher(Feature_VOUCHER_TRACK::ACTION_TYPE::action, Feature_VOUCHER_TRACK::ACTION_NAME::click_icon_shop_now,
                multiply);
}

// Reports only the voucher side of the sale; the purchase event itself comes from
// PushEvent_InAppPurchase.
void AppEventTracker::IAPWithCoupon(int multiply, const std::string& productId) {
    SendVoucher(Feature_VOUCHER_TRACK::ACTION_TYPE::action, Feature_VOUCHER_TRACK::ACTION_NAME::purchase, multiply,
                productId);
}

}  // namespace Analytics
