#pragma once
// The sales' schedules (gift coupon, endless sale) and saved state: a data handler driven by UserDataManager. Its steps
// and rules come with the feature; until then it is the handler the framework holds, with no coupon running.
#include "game/nGame/nData/DataHandler.h"

namespace KRV::Sale {

class SaleDataHandler : public nGame::nData::DataHandler {
public:
    // The gift coupon is active.
    virtual bool IsHaveCoupon() const { return false; }
    // The purchase multiplier: 2 or 3 while a coupon is active, else 1.
    virtual int GetSaleMultiply() const { return 1; }
};

}  // namespace KRV::Sale
