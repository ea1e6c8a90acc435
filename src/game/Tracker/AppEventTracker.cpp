#include "game/Tracker/AppEventTracker.h"

#include "game/GameLog.h"
#include "game/Tracker/AdjustEventTracking.h"
#include "game/Tracker/Tracker.h"
#include "game/nGame/nData/PersistentData.h"

namespace Analytics {
namespace {
std::string ShownLevel() {
    return std::to_string(nGame::nData::PersistentData::PlayingLevel().Value() + 1);
}
}  // namespace

void AppEventTracker::PushEvent_LevelStatusStart() {
    Feature_LEVEL_STATUS e;
    e.action_type = Feature_LEVEL_STATUS::ACTION_TYPE::_start;
    e.level = ShownLevel();
    Tracker::LogEvent(e);
}

void AppEventTracker::PushEvent_LevelStatusRevive(Feature_LEVEL_STATUS::REVIVE_REASON reviveReason,
                                                  Feature_LEVEL_STATUS::REVIVE_TYPE reviveType) {
    Feature_LEVEL_STATUS e;
    e.action_type = Feature_LEVEL_STATUS::ACTION_TYPE::_revive;
    e.level = ShownLevel();
    e.revive_reason = reviveReason;
    e.revive_type = reviveType;
    Tracker::LogEvent(e);
}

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
    e.booster_1 = std::to_string(numBoosterDrill);
    e.booster_2 = std::to_string(numBoosterMagnet);
    e.booster_3 = std::to_string(numBoosterHammer);
    e.booster_4 = std::to_string(numBoosterExtrabox);
    GameLog::Log("PushEvent_LevelStatusEnd " + e.level);
    Tracker::LogEvent(e);
}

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
            return;
    }
    e.level = playingLevel + 1;
    GameLog::Log("PushEvent_LevelWin_ " + std::to_string(e.level));
    Tracker::LogEvent(e);
}

void AppEventTracker::PushEvent_InAppPurchase(const std::string& productID, const std::string& valueUSD) {
    Feature_IN_APP_PURCHASE e;
    e.product_id = productID;
    e.event_value_in_usd = valueUSD;
    Tracker::LogEvent(e);
    AdjustEventTracking::OnPackGranted(productID);
}

void AppEventTracker::IAPWithCoupon(int multiply, const std::string& productId) {
    Feature_VOUCHER_TRACK e;
    e.action_type = Feature_VOUCHER_TRACK::ACTION_TYPE::action;
    e.action_name = Feature_VOUCHER_TRACK::ACTION_NAME::purchase;
    e.voucher_name = multiply == 3 ? Feature_VOUCHER_TRACK::VOUCHER_NAME::voucher_x3_reward
                                   : Feature_VOUCHER_TRACK::VOUCHER_NAME::voucher_x2_reward;
    e.product_id = productId;
    Tracker::LogEvent(e);
}

}  // namespace Analytics
