#include "game/nGame/nShopSale/SaleDataHandler.h"

#include <cmath>

#include "game/etc/DateTime.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nRemoteConfig/RemoteConfigControl.h"

namespace KRV::Sale {

using nGame::nData::PersistentData;

bool SaleDataHandler::IsHaveCoupon() const {
    return PersistentData::ToDateTime(PersistentData::GiftCouponEnd()) > etc::DateTimeText::UtcNow();
}

int SaleDataHandler::GetSaleMultiply() const {
    if (!IsHaveCoupon()) return 1;
    if (PersistentData::GiftCouponMultiply().Value() == 1)
        PersistentData::GiftCouponMultiply().SetValue(nGame::nRemoteConfig::RemoteConfigControl::IsX2Coupon() ? 2 : 3);
    return PersistentData::GiftCouponMultiply().Value();
}

double SaleDataHandler::CouponTimeLeft() const {
    etc::Text end = PersistentData::GiftCouponEnd().Value();
    if (!end || end->empty()) return 0;
    auto t = etc::DateTimeText::Parse(*end);
    if (!t) return 0;
    return etc::DateTimeText::SecondsBetween(etc::DateTimeText::UtcNow(), *t);
}

int SaleDataHandler::CountTime(const std::string& dateTime) {
    if (dateTime.empty()) return 0;
    double s = etc::DateTimeText::SecondsBetween(etc::DateTimeText::UtcNow(), PersistentData::GetTime(dateTime));
    return static_cast<int>(std::nearbyint(s));  // the default rounding mode is half to even
}

int SaleDataHandler::TimeLeftSpecialOffer() const {
    return CountTime(PersistentData::SpecialOfferEnd().Value().value_or(""));
}

}  // namespace KRV::Sale
