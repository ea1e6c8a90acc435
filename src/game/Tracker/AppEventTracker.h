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
    // `valueUSD` is the catalogue entry's price text. Then one attribution event per
    // pack name the product id contains.
    static void PushEvent_InAppPurchase(const std::string& productID, const std::string& valueUSD);
    // The analytics milestone of the level being won (PlayingLevel not yet advanced);
    // nothing for other levels.
    static void PushEvent_AdjustWinLevel();

    // Live-event popups.
    using EventsTrack = Feature_EVENTS_TRACK;
    static void OpenEventPopup(EventsTrack::EVENT_NAME eventName, bool isAutoShow);
    static void ClaimEventReward(EventsTrack::EVENT_NAME eventName, const std::string& placement, int eventPoints);
    static void CloseEventPopup(EventsTrack::EVENT_NAME eventName);
    static void PushEvent_EventsTrack(EventsTrack::ACTION_TYPE actionType, EventsTrack::ACTION_NAME actionName,
                                      EventsTrack::EVENT_NAME eventName, EventsTrack::VIEW_FROM viewFrom,
                                      const std::string& placement, int eventPoints);

    // The card collection; every event names the collection under way.
    static int CollectionIndex();
    static void ViewPanelCollection();
    static void ClosePanelCollection();
    static void OpenCollectionCardPack(const std::string& placement);
    static void CollectionGetStar(int value, const std::string& placement);
    static void CollectionUseStar(int value, const std::string& placement);
    static void CollectionCompleteSet(int setIdx);
    static void CollectionGrandPrize();

    // The gift coupon; a multiplier of 3 is the x3 voucher, any other the x2 one.
    static void OpenPopupCoupon(int multiply);
    static void ClaimCoupon(int multiply);
    static void ClickCouponIcon(int multiply);
    static void IAPWithCoupon(int multiply, const std::string& productId);
};

}  // namespace Analytics
