#pragma once
// The sales' saved state and its rules: a data handler driven by UserDataManager.
// It holds the endless sale's chain and window, the special offer's timer and
// the gift coupon with its multiplier. Instants come from the calendar clock in
// UTC and every countdown is read from its saved end, never kept.
#include <string>

#include "game/etc/DateTime.h"
#include "game/nGame/nData/DataHandler.h"
#include "game/nGame/nShopSale/EndlessSaleConfig.h"

namespace KRV::Sale {

class SaleDataHandler : public nGame::nData::DataHandler {
public:
    EndlessSaleConfig endlessSaleConfig;

    // Loads the shipped endless-sale chain.
    void OnLoad() override;

    // --- endless sale ---
    // Seconds until the saved window ends (a missing end is the earliest instant: negative).
    double TimeLeftEndlessSale() const;
    bool IsStillHaveReward() const;
    bool IsUnlock() const;
    // Opens this week's window when the sale is on, the level reached and no
    // window runs: it ends at the midnight after the next endDay met before
    // the next startDay, with a fresh chain.
    void CheckEndlessSale();

    // --- special offer ---
    bool IsSpecialOfferActive() const;
    // The offer runs: saved active and its end ahead. The first look past its
    // end clears both, so an ended offer is never sold.
    static bool CheckSpecialOfferRunning();
    int TimeLeftSpecialOffer() const;
    // 0 for an empty text, else whole seconds (half to even) from now to the
    // instant (an unreadable one counts as now).
    static int CountTime(const std::string& dateTime);

    // --- gift coupon ---
    // The player's gift coupon runs: its saved end lies ahead.
    virtual bool IsHaveCoupon() const;
    // The purchase multiplier: 1 without a coupon; with one, fixed by its first
    // read (2 for a purchaser or the campaign's x2, else 3) and saved.
    virtual int GetSaleMultiply() const;
    // Seconds until the coupon ends; 0 when its end does not read as an instant.
    double CouponTimeLeft() const;
    // The remote coupon event's ends, from its Unix seconds (clamped to what an instant holds).
    static etc::DateTime CouponEventStart();
    static etc::DateTime CouponEventEnd();
    // Now lies inside the remote coupon event, both ends included.
    static bool IsInCouponEvent();
    // This event's coupon was given already (its end is the one saved at the gift).
    static bool IsCouponEventAnswered();
};

}  // namespace KRV::Sale
