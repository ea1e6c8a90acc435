#pragma once
// One operation per analytics event of the game. Each fills its record and sends
// it through Tracker at once. The level sent is the shown level, PlayingLevel + 1.
#include <string>

#include "game/Tracker/AnalyticsRecords.h"

namespace Analytics {

class AppEventTracker {
public:
    static void PushEvent_LevelStatusStart();
    static void PushEvent_LevelStatusRevive(Feature_LEVEL_STATUS::REVIVE_REASON reviveReason,
                                            Feature_LEVEL_STATUS::REVIVE_TYPE reviveType);
    static void PushEvent_LevelStatusEnd(Feature_LEVEL_STATUS::RESULT result,
                                         Feature_LEVEL_STATUS::LOSE_REASON loseReason, int remaining, int duration,
                                         int numBoosterDrill, int numBoosterMagnet, int numBoosterHammer,
                                         int numBoosterExtrabox);
    // `cost` is accepted and not sent.
    static void PushEvent_Booster(bool isIN, const std::string& boosterType, const std::string& position, int amount,
                                  int cost);
    static void PushEvent_Coin(bool isIN, int amount, const std::string& position);
    static void PushEvent_ClickButton(Feature_BUTTON::BUTTON_NAME buttonName);
    // The analytics milestone of the level being won (PlayingLevel not yet advanced);
    // nothing for other levels.
    static void PushEvent_AdjustWinLevel();
    // "in_app_purchase" with the product and the catalogue's price text, then the
    // attribution token of every pack name the product id contains.
    static void PushEvent_InAppPurchase(const std::string& productID, const std::string& valueUSD);
    // The gift coupon spent on a purchase.
    static void IAPWithCoupon(int multiply, const std::string& productId);
};

}  // namespace Analytics
