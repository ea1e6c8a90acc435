#pragma once
// The sales' saved state and its rules: a data handler driven by UserDataManager.
// This holds the gift coupon and the special offer's timer that the shop reads;
// the endless sale's window comes with its screens.
#include <string>

#include "game/nGame/nData/DataHandler.h"

namespace KRV::Sale {

class SaleDataHandler : public nGame::nData::DataHandler {
public:
    // The player's gift coupon runs: its saved end lies ahead.
    virtual bool IsHaveCoupon() const;
    // The purchase multiplier: 1 without a coupon; with one, fixed by its first
    // read (2 for a purchaser or the campaign's x2, else 3) and saved.
    virtual int GetSaleMultiply() const;
    // Seconds until the coupon ends; 0 when its end does not read as an instant.
    double CouponTimeLeft() const;
    // 0 for an empty text, else whole seconds (half to even) from now to the
    // instant (an unreadable one counts as now).
    static int CountTime(const std::string& dateTime);
    int TimeLeftSpecialOffer() const;
};

}  // namespace KRV::Sale
