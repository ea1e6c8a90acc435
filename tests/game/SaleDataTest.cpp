// The sales' data rules on a stepped calendar: the endless sale's weekly
// window and its chain's checks, the special offer's end, and the gift
// coupon's event and multiplier.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "GameFixture.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nRemoteConfig/RemoteConfigControl.h"
#include "game/nGame/nShopSale/EndlessSaleConfig.h"
#include "game/nGame/nShopSale/SaleDataHandler.h"

using gametest::At;
using KRV::Sale::EndlessSaleConfig;
using KRV::Sale::SaleDataHandler;
using nGame::nData::PersistentData;
using nGame::nRemoteConfig::RemoteConfigControl;

namespace {

// Runs the sale rules of SaleDataHandler on a clock the tests set themselves, with saved values in
// PersistentData and remote values in RemoteConfigControl. A test arranges those two shared stores
// and the handler's own endlessSaleConfig, moves the time, calls a check and then reads back both
// the answer and what the check wrote. The remote values are statics that outlive a test, so they
// are reset on the way in and on the way out. The chain parser is tested apart, on plain JSON
// text. The fixture's clock starts at 2025-03-12T10:00:00Z, a Wednesday.
class SaleData : public gametest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        RemoteConfigControl::ResetToCompiledDefaults();
        RemoteConfigControl::endless_sale = 1;
        sale.endlessSaleConfig.levelUnlock = 20;
        sale.endlessSaleConfig.packs.resize(8);
        // Level 25 lies above the unlock level of 20, so the level does not hold the sale back
        // unless a test lowers it.
        PersistentData::PlayingLevel().SetValue(25);
    }
    void TearDown() override {
        RemoteConfigControl::ResetToCompiledDefaults();
        GameFixture::TearDown();
    }
    // The fallback text keeps an end that was never saved apart from one saved as empty text.
    static std::string EndlessEnd() { return PersistentData::EndlessSaleEnd().Value().value_or("(none)"); }

    SaleDataHandler sale;
};

// --- endless sale window ----------------------------------------------------------------------

TEST_F(SaleData, TheWindowRunsFromStartDayThroughEndDayAndReopensWithAFreshChain) {
    struct Case {
        int startDay, endDay;
        const char* visit;
        const char* end;  // nullptr: no window opens
    };
    // 2025-03-09 is a Sunday.
    const Case cases[] = {
        {5, 0, "2025-03-15T13:00:00Z", "2025-03-17T00:00:00Z"},  // Saturday
        {5, 0, "2025-03-14T00:00:00Z", "2025-03-17T00:00:00Z"},  // Friday, its first instant
        {5, 0, "2025-03-16T23:59:59Z", "2025-03-17T00:00:00Z"},  // Sunday, its last second
        {5, 0, "2025-03-11T10:00:00Z", nullptr},                 // Tuesday
        {5, 0, "2025-03-13T10:00:00Z", nullptr},                 // Thursday
        {3, 3, "2025-03-12T10:00:00Z", "2025-03-13T00:00:00Z"},  // the one day
        {3, 3, "2025-03-13T10:00:00Z", nullptr},
        {3, 3, "2025-03-11T10:00:00Z", nullptr},
        {1, 0, "2025-03-10T08:00:00Z", "2025-03-17T00:00:00Z"},  // Monday through Sunday
        {1, 0, "2025-03-15T08:00:00Z", "2025-03-17T00:00:00Z"},
        {1, 0, "2025-03-16T08:00:00Z", "2025-03-17T00:00:00Z"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.startDay) + "/" + std::to_string(c.endDay) + " " + c.visit);
        // Without this the end saved by the row before could still count as a running window, and
        // the check would have no reason to open a new one.
        PersistentData::EndlessSaleEnd().SetValue(etc::Text{});
        // Progress 4 is a marker: an opening window must put it back to 0, while a visit outside
        // the window must leave it at 4.
        PersistentData::EndlessSaleProgress().SetValue(4);
        sale.endlessSaleConfig.startDay = c.startDay;
        sale.endlessSaleConfig.endDay = c.endDay;
        SetNow(c.visit);
        sale.CheckEndlessSale();
        if (c.end) {
            // The end is the midnight after endDay. For 5/0 the days run over the week's turn from
            // Friday the 14th to Sunday the 16th, so the end is Monday the 17th at 00:00,
            // whichever of those days the visit falls on.
            EXPECT_EQ(EndlessEnd(), c.end);
            EXPECT_EQ(PersistentData::EndlessSaleProgress().Value(), 0);
            EXPECT_TRUE(sale.IsUnlock());
            // A second visit inside the window changes nothing.
            PersistentData::EndlessSaleProgress().SetValue(2);
            // In the row that visits at 23:59:59 on Sunday this second lands on the end itself.
            // Monday is outside 5/0, so no new window opens and the saved end and progress stay as
            // they are there too.
            AdvanceSeconds(1);
            sale.CheckEndlessSale();
            EXPECT_EQ(EndlessEnd(), c.end);
            EXPECT_EQ(PersistentData::EndlessSaleProgress().Value(), 2);
        } else {
            // A missing end is written back as the earliest instant; the chain keeps its place.
            EXPECT_EQ(EndlessEnd(), "0001-01-01T00:00:00Z");
            EXPECT_EQ(PersistentData::EndlessSaleProgress().Value(), 4);
            EXPECT_FALSE(sale.IsUnlock());
            // From year 1 to March 2025 there are about 739,000 days of 86,400 seconds, some
            // 6.39e10 seconds, so the time left is below -6e10.
            EXPECT_LT(sale.TimeLeftEndlessSale(), -6e10);
        }
    }
}

TEST_F(SaleData, NoWindowOpensWhileTheSaleIsOffBelowItsLevelOrWithARejectedChain) {
    // Days 1 through 0 cover the whole week, so the calendar cannot be what keeps the window shut
    // in these rows.
    sale.endlessSaleConfig.startDay = 1;
    sale.endlessSaleConfig.endDay = 0;
    struct Case {
        const char* what;
        int remote, level;
        size_t packs;
    };
    // A row breaks one condition and keeps the other two; level 19 is one short of the unlock
    // level.
    for (Case c : {Case{"remote off", 0, 25, 8}, Case{"below its level", 1, 19, 8}, Case{"no chain", 1, 25, 0}}) {
        SCOPED_TRACE(c.what);
        RemoteConfigControl::endless_sale = c.remote;
        PersistentData::PlayingLevel().SetValue(c.level);
        sale.endlessSaleConfig.packs.resize(c.packs);
        sale.CheckEndlessSale();
        // The end is still absent, not the earliest instant that a visit on a wrong weekday writes
        // back: these conditions stop the check before it touches the saved end. That is also why
        // the rows need no clearing between them.
        EXPECT_FALSE(PersistentData::EndlessSaleEnd().Value().has_value());
        EXPECT_FALSE(sale.IsUnlock());
    }
}

TEST_F(SaleData, TheSaleIsUnlockedOnlyWhilePacksRemainInARunningWindow) {
    PersistentData::EndlessSaleEnd().SetValue(PersistentData::TimeText(At("2025-03-13T00:00:00Z")));
    // Progress counts the packs already taken. With 8 packs, 7 leaves the last one to take, and 8
    // leaves none even though the window still runs.
    PersistentData::EndlessSaleProgress().SetValue(7);
    EXPECT_TRUE(sale.IsUnlock());
    PersistentData::EndlessSaleProgress().SetValue(8);
    EXPECT_FALSE(sale.IsStillHaveReward());
    EXPECT_FALSE(sale.IsUnlock());
    PersistentData::EndlessSaleProgress().SetValue(0);
    // Progress is back at 0, so the clock alone decides here. At the very instant of the end the
    // window is already closed.
    SetNow("2025-03-13T00:00:00Z");
    EXPECT_FALSE(sale.IsUnlock());
    // Unreadable ends read as long past.
    PersistentData::EndlessSaleEnd().SetValue(etc::Text{"next friday"});
    EXPECT_LT(sale.TimeLeftEndlessSale(), 0);
}

TEST(EndlessSaleChain, BadChainsAreRejectedWhole) {
    // Paid packs must name an id from this set. Id 0 marks a free pack and passes without being
    // listed, as the first row shows.
    const std::set<int> catalogue{40, 41};
    struct Case {
        const char* what;
        const char* text;
        bool ok;
    };
    const Case cases[] = {
        {"a free and a paid pack",
         R"({"startDay":5,"endDay":0,"packs":[{"storeId":0,"rewards":[{"type":0,"value":100}]},
             {"storeId":41,"rewards":[{"type":0,"value":1200},{"type":2,"value":1}]}]})",
         true},
        {"end day 7", R"({"startDay":5,"endDay":7,"packs":[]})", false},
        {"start day -1", R"({"startDay":-1,"endDay":0,"packs":[]})", false},
        {"no start day", R"({"endDay":0,"packs":[]})", false},
        {"weekday as text", R"({"startDay":"5","endDay":0,"packs":[]})", false},
        {"pack id not in the catalogue",
         R"({"startDay":5,"endDay":0,"packs":[{"storeId":99,"rewards":[{"type":0,"value":1}]}]})", false},
        {"pack without rewards", R"({"startDay":5,"endDay":0,"packs":[{"storeId":40,"rewards":[]}]})", false},
        {"reward value as text",
         R"({"startDay":5,"endDay":0,"packs":[{"storeId":0,"rewards":[{"type":0,"value":"9"}]}]})", false},
        {"no chain", R"([1,2])", false},
        {"not json", "{", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        auto config = EndlessSaleConfig::FromJsonText(c.text, "test", catalogue, &error);
        EXPECT_EQ(config.has_value(), c.ok) << error;
        if (!c.ok) {
            // A rejected chain has to say why; the text is also what the failure message above
            // prints.
            EXPECT_FALSE(error.empty());
        }
    }
    // This reads the first row by its index, so the accepted chain must stay at the top of the
    // table. It also shows that a caller may pass no error string.
    auto ok = EndlessSaleConfig::FromJsonText(cases[0].text, "test", catalogue, nullptr);
    ASSERT_TRUE(ok);
    // The text of that row has no levelUnlock, so 20 is the value a chain gets when it leaves the
    // field out.
    EXPECT_EQ(ok->levelUnlock, 20);
    ASSERT_EQ(ok->packs.size(), 2u);
    EXPECT_EQ(ok->packs[1].storeId, 41);
    EXPECT_EQ(ok->packs[1].rewards[0].value, 1200);
}

TEST_F(SaleData, TheShippedChainIsAWeeklyChainOfFreeAndPaidPacks) {
    EndlessSaleConfig shipped = EndlessSaleConfig::Load();
    ASSERT_GE(shipped.packs.size(), 7u);
    bool free = false, paid = false;
    // The conditional picks one of the two flags as the target of the assignment, so both end up
    // true only if the chain holds at least one pack of either kind.
    for (const auto& pack : shipped.packs)
        (pack.storeId == 0 ? free : paid) = true;
    EXPECT_TRUE(free && paid);
}

// --- special offer ------------------------------------------------------------------------------

TEST_F(SaleData, AnOfferPastItsEndIsClearedAtTheFirstLook) {
    PersistentData::IsSpecialOfferActive().SetValue(true);
    PersistentData::SpecialOfferEnd().SetValue(PersistentData::TimeText(At("2025-03-12T10:00:05Z")));
    EXPECT_TRUE(SaleDataHandler::CheckSpecialOfferRunning());
    EXPECT_EQ(sale.TimeLeftSpecialOffer(), 5);
    // Five seconds bring the clock exactly to the end, and at that instant the offer is already
    // over.
    AdvanceSeconds(5);
    EXPECT_FALSE(SaleDataHandler::CheckSpecialOfferRunning());
    // The check that answers false is also what clears the saved state: the flag goes off and the
    // end becomes empty text. Calling it is therefore more than a query.
    EXPECT_FALSE(PersistentData::IsSpecialOfferActive().Value());
    EXPECT_EQ(PersistentData::SpecialOfferEnd().Value(), etc::Text{""});
    // A cleared end gives 0 and not a large negative number, unlike the endless sale's unreadable
    // end.
    EXPECT_EQ(sale.TimeLeftSpecialOffer(), 0);
}

// --- gift coupon --------------------------------------------------------------------------------

TEST_F(SaleData, TheCouponEventIncludesBothEnds) {
    RemoteConfigControl::saleCoupon.startTimestamp = 1741773600;  // 2025-03-12T10:00:00Z
    RemoteConfigControl::saleCoupon.endTimestamp = 1741777200;    // 2025-03-12T11:00:00Z
    struct Case {
        const char* now;
        bool inside;
    };
    // Both bounds belong to the event, but half a second past the end does not. The comparison
    // must keep fractions, as cutting 11:00:00.5 down to whole seconds would let it in.
    for (Case c : {Case{"2025-03-12T09:59:59Z", false}, Case{"2025-03-12T10:00:00Z", true},
                   Case{"2025-03-12T11:00:00Z", true}, Case{"2025-03-12T11:00:00.5Z", false}}) {
        SCOPED_TRACE(c.now);
        SetNow(c.now);
        EXPECT_EQ(SaleDataHandler::IsInCouponEvent(), c.inside);
    }
    // Remote values past what an instant holds are clamped, never wrapped.
    RemoteConfigControl::saleCoupon.endTimestamp = INT64_MAX;
    // The clock still stands at 11:00:00.5, just past the former end. A wrapped conversion would
    // put the new end in the distant past and close the event.
    EXPECT_TRUE(SaleDataHandler::IsInCouponEvent());
    RemoteConfigControl::saleCoupon.startTimestamp = INT64_MIN;
    EXPECT_TRUE(SaleDataHandler::IsInCouponEvent());
}

TEST_F(SaleData, TheMultiplierIsFixedByItsFirstRead) {
    struct Case {
        const char* who;
        bool purchaser, campaign;
        int multiply;
    };
    for (Case c :
         {Case{"purchaser", true, false, 2}, Case{"campaign", false, true, 2}, Case{"neither", false, false, 3}}) {
        SCOPED_TRACE(c.who);
        // The coupon of the row before would still be running, so it is taken away before the next
        // row starts.
        PersistentData::GiftCouponEnd().SetValue(etc::Text{});
        // A stored 1 means that no multiplier has been fixed yet; a read without a coupon returns
        // it and leaves it stored.
        PersistentData::GiftCouponMultiply().SetValue(1);
        PersistentData::IsPurchaseIAP().SetValue(c.purchaser);
        RemoteConfigControl::setX2Coupon = c.campaign;
        EXPECT_EQ(sale.GetSaleMultiply(), 1);  // no coupon yet
        EXPECT_EQ(PersistentData::GiftCouponMultiply().Value(), 1);
        PersistentData::GiftCouponEnd().SetValue(PersistentData::TimeText(At("2025-03-15T10:00:00Z")));
        // The first read with a running coupon makes the choice: a purchaser or a campaign gives
        // 2, neither gives 3.
        EXPECT_EQ(sale.GetSaleMultiply(), c.multiply);
        // Buying something later in the same coupon does not change it.
        PersistentData::IsPurchaseIAP().SetValue(!c.purchaser);
        RemoteConfigControl::setX2Coupon = !c.campaign;
        EXPECT_EQ(sale.GetSaleMultiply(), c.multiply);
    }
}

}  // namespace
