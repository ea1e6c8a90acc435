/*
 * Decides when each sale runs, from saved values, remote settings and the UTC clock. Each
 * countdown is worked out afresh from a saved end, so nothing here has to tick. Most checks only
 * read, but CheckEndlessSale opens windows, CheckSpecialOfferRunning clears an ended offer and
 * GetSaleMultiply saves its choice. The endless sale also needs OnLoad to have run, as its chain
 * and weekdays come from there.
 */
#include "game/nGame/nShopSale/SaleDataHandler.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/PlayerPrefs.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nRemoteConfig/RemoteConfigControl.h"

namespace KRV::Sale {

using nGame::nData::PersistentData;
using nGame::nRemoteConfig::RemoteConfigControl;
namespace chr = std::chrono;

namespace {
constexpr int DAYS_IN_WEEK = 7;

etc::DateTime Now() {
    return etc::DateTimeText::UtcNow();
}

// Unix seconds as an instant, held between year 1 and year 9999 so that no
// remote value can overflow the microsecond count.
etc::DateTime FromUnixSeconds(int64_t seconds) {
    constexpr int64_t EARLIEST = -62135596800;  // 0001-01-01
    constexpr int64_t LATEST = 253402300799;    // 9999-12-31 23:59:59
    return etc::DateTime{chr::seconds(std::clamp(seconds, EARLIEST, LATEST))};
}
}  // namespace

void SaleDataHandler::OnLoad() {
    endlessSaleConfig = EndlessSaleConfig::Load();
}

// --- endless sale ---------------------------------------------------------------------------

double SaleDataHandler::TimeLeftEndlessSale() const {
    return etc::DateTimeText::SecondsBetween(Now(), PersistentData::ToDateTime(PersistentData::EndlessSaleEnd()));
}

// Progress counts from 0 along the chain: with 5 packs, 4 still leaves one and 5 none. An empty
// chain has no reward at all.
bool SaleDataHandler::IsStillHaveReward() const {
    return PersistentData::EndlessSaleProgress().Value() < static_cast<int>(endlessSaleConfig.packs.size());
}

// A finished chain locks the sale although its window still runs; CheckEndlessSale opens no new
// one until that window is over.
bool SaleDataHandler::IsUnlock() const {
    return TimeLeftEndlessSale() > 0 && IsStillHaveReward() && RemoteConfigControl::endless_sale != 0;
}

void SaleDataHandler::CheckEndlessSale() {
    if (RemoteConfigControl::endless_sale == 0 || TimeLeftEndlessSale() > 0 ||
        PersistentData::PlayingLevel().Value() < endlessSaleConfig.levelUnlock)
        return;
    // A rejected chain is empty: it never opens a window.
    if (endlessSaleConfig.packs.empty()) return;
    // Starts as the saved end, so a search that finds no window writes the old end back and a
    // later call searches again.
    etc::DateTime end = PersistentData::ToDateTime(PersistentData::EndlessSaleEnd());
    bool opened = false;
    // Cut to midnight UTC, so the window's end falls on a day's edge whatever the hour now.
    chr::sys_days day = chr::floor<chr::days>(Now());
    // Weekdays are checked at load, so a week always settles it.
    for (int walked = 0; walked < DAYS_IN_WEEK; ++walked) {
        // Days count from 0 for Sunday. With startDay 5 and endDay 0, a Saturday walks on to
        // Sunday and the window ends on Monday at 00:00; a Tuesday meets Friday first and opens
        // nothing.
        if (static_cast<int>(chr::weekday{day}.c_encoding()) == endlessSaleConfig.endDay) {
            end = etc::DateTime{day + chr::days{1}};
            opened = true;
            break;
        }
        day += chr::days{1};
        // Tested only after stepping on, so today being the start day does not end the search.
        if (static_cast<int>(chr::weekday{day}.c_encoding()) == endlessSaleConfig.startDay) break;
    }
    // Progress and end are committed together, so a new window goes with a chain at its start.
    engine::PlayerPrefs::WriteBatch batch;
    if (opened) PersistentData::EndlessSaleProgress().SetValue(0);
    PersistentData::EndlessSaleEnd().SetValue(PersistentData::TimeText(end));
    batch.Commit();
}

// --- special offer --------------------------------------------------------------------------

bool SaleDataHandler::IsSpecialOfferActive() const {
    return PersistentData::IsSpecialOfferActive().Value();
}

bool SaleDataHandler::CheckSpecialOfferRunning() {
    if (!PersistentData::IsSpecialOfferActive().Value()) return false;
    if (PersistentData::IsSpecialOfferInProgress()) return true;
    // Flag and end are cleared in one batch; with the end empty, TimeLeftSpecialOffer gives 0.
    engine::PlayerPrefs::WriteBatch batch;
    PersistentData::IsSpecialOfferActive().SetValue(false);
    PersistentData::SpecialOfferEnd().SetValue(etc::Text{""});
    batch.Commit();
    return false;
}

int SaleDataHandler::TimeLeftSpecialOffer() const {
    return CountTime(PersistentData::SpecialOfferEnd().Value().value_or(""));
}

// An instant already past gives a negative count, so callers must not take 0 as the lowest result.
int SaleDataHandler::CountTime(const std::string& dateTime) {
    if (dateTime.empty()) return 0;
    double s = etc::DateTimeText::SecondsBetween(Now(), PersistentData::GetTime(dateTime));
    return static_cast<int>(std::nearbyint(s));  // the default rounding mode is half to even
}

// --- gift coupon ----------------------------------------------------------------------------

bool SaleDataHandler::IsHaveCoupon() const {
    return PersistentData::ToDateTime(PersistentData::GiftCouponEnd()) > Now();
}

// Writes to the save although it is const. A saved 1 means not chosen yet; once 2 or 3 is stored,
// a later change of the remote setting does not alter a running coupon.
int SaleDataHandler::GetSaleMultiply() const {
    if (!IsHaveCoupon()) return 1;
    if (PersistentData::GiftCouponMultiply().Value() == 1)
        PersistentData::GiftCouponMultiply().SetValue(RemoteConfigControl::IsX2Coupon() ? 2 : 3);
    return PersistentData::GiftCouponMultiply().Value();
}

// Gives 0 for a missing, empty or unreadable end, but a negative number for one that has passed.
double SaleDataHandler::CouponTimeLeft() const {
    etc::Text end = PersistentData::GiftCouponEnd().Value();
    if (!end || end->empty()) return 0;
    auto t = etc::DateTimeText::Parse(*end);
    if (!t) return 0;
    return etc::DateTimeText::SecondsBetween(Now(), *t);
}

etc::DateTime SaleDataHandler::CouponEventStart() {
    return FromUnixSeconds(RemoteConfigControl::saleCoupon.startTimestamp);
}

etc::DateTime SaleDataHandler::CouponEventEnd() {
    return FromUnixSeconds(RemoteConfigControl::saleCoupon.endTimestamp);
}

bool SaleDataHandler::IsInCouponEvent() {
    // Read once, so both ends are compared with the same instant.
    const etc::DateTime now = Now();
    return now >= CouponEventStart() && now <= CouponEventEnd();
}

// An event is known by its end alone: moving the remote end makes it a new event, while moving
// only the start does not. An unreadable saved end counts as not answered.
bool SaleDataHandler::IsCouponEventAnswered() {
    etc::Text saved = PersistentData::GiftCouponEventEnd().Value();
    if (!saved || saved->empty()) return false;
    auto t = etc::DateTimeText::Parse(*saved);
    return t && *t == CouponEventEnd();
}

}  // namespace KRV::Sale
