// The sales manager on the booted game: what a home visit shows and queues,
// the remove-ads cadence over wins, the coupon's gift, and deliveries. The
// sale screens stand in as small recording templates, so this covers the
// manager's decisions alone.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>

#include "ShopFixture.h"
#include "engine/PlayerPrefs.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "game/GameManager.h"
#include "game/nGame/nGameEvent/EventDispatcher.h"
#include "game/nGame/nShopSale/SaleDataHandler.h"
#include "game/nGame/nShopSale/SaleHomeIcon.h"
#include "game/nUI/GUIManager.h"
#include "lib/qvm/PanelUI.h"

using gametest::At;
using gametest::ShopFixture;
using KRV::Sale::SaleHomeIcon;
using KRV::Sale::SaleManager;
using KRV::Sale::SaleScreen;
using nGame::nData::PersistentData;
using nGame::nRemoteConfig::RemoteConfigControl;
namespace ev = nGame::nGameEvent;

namespace {

constexpr SaleScreen ALL[] = {SaleScreen::PiggyBank, SaleScreen::EndlessSale, SaleScreen::RemoveAds,
                              SaleScreen::SpecialOffer, SaleScreen::GiftCoupon};

// An empty panel is enough here, because the manager finds and queues a popup without looking into
// it.
class StandInPopup : public lib::qvm::PanelUI {};
// Counts the checks instead of deciding what to show. The count belongs to the instance, so an
// icon that is built anew starts again from 0.
class StandInIcon : public SaleHomeIcon {
public:
    int checks = 0;
    void CheckIcon() override { ++checks; }
};

class SaleHome : public ShopFixture {
protected:
    void SetUp() override {
        ShopFixture::SetUp();
        Fresh();
    }
    // A new run on an empty saved state, with nothing running unless a case says so.
    void Fresh() {
        // Fresh also runs between the rows of a table, so what the last row left behind goes
        // first: the runtime, then the saved values, then the remote ones.
        engine::Runtime::Reset();
        engine::PlayerPrefs::UseMemoryStore();
        PersistentData::Init();
        RemoteConfigControl::ResetToCompiledDefaults();
        for (SaleScreen s : ALL) {
            // All five screens get the same kind of popup and icon. They are told apart by the
            // template name they are registered under, not by their type.
            engine::Templates::Register(SaleManager::PopupTemplate(s), [](engine::GameObject* parent) {
                engine::GameObject* go = engine::GameObject::CreateUI("StandInPopup", parent);
                go->AddComponent<StandInPopup>();
                return go;
            });
            engine::Templates::Register(SaleManager::IconTemplate(s), [](engine::GameObject* parent) {
                engine::GameObject* go = engine::GameObject::CreateUI("StandInIcon", parent);
                go->AddComponent<StandInIcon>();
                return go;
            });
        }
        Boot();
        RemoteConfigControl::endless_sale = 1;
        PersistentData::PlayingLevel().SetValue(25);
        // A purchase one day before the clock's start keeps the piggy bank inactive; a case
        // activates it by emptying this time.
        PersistentData::LastPiggyBankPurchaseTime().SetValue(PersistentData::TimeText(At("2025-03-11T10:00:00Z")));
        PersistentData::IsSpecialOfferActive().SetValue(false);
        ::GameManager::isBackShowSpecialOffer = false;
    }
    void TearDown() override {
        for (SaleScreen s : ALL) {
            engine::Templates::Unregister(SaleManager::PopupTemplate(s));
            engine::Templates::Unregister(SaleManager::IconTemplate(s));
        }
        ::GameManager::isBackShowSpecialOffer = false;
        ShopFixture::TearDown();
    }
    // Looked up at each call and not kept, because Fresh builds the game anew in the middle of a
    // test.
    static SaleManager* Sale() { return SaleManager::Instance(); }
    // Queue entries by screen, with their priorities.
    std::map<SaleScreen, int> Queued() const {
        std::map<SaleScreen, int> out;
        for (const auto& q : nUI::GUIManager::Instance()->panelsQueue)
            for (SaleScreen s : ALL)
                if (q.panel.Get() && q.panel.Get() == Sale()->FindPopup(s)) out[s] = q.order;
        return out;
    }
    static int Checks(SaleScreen s) {
        auto* icon = dynamic_cast<StandInIcon*>(Sale()->FindIcon(s));
        // A result of 0 would mean an icon that exists but was not checked, which is why a missing
        // icon needs a value of its own.
        return icon ? icon->checks : -1;  // -1: no icon
    }
    void Visit() {
        // The queue is emptied first so that it shows what this visit added, not what an earlier
        // one left.
        nUI::GUIManager::Instance()->panelsQueue.clear();
        Sale()->OnPanelHomeOpen({});
    }
};

TEST_F(SaleHome, EachSaleShowsItsIconAndQueuesItsPopupOnlyWhenItRuns) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
        SaleScreen screen;
        int checks;    // icon checks after the visit; -1 for no icon
        int priority;  // queue priority; 0 for not queued
    };
    const auto couponEvent = [] {
        // The first number is the level the coupon needs, which the row at level 9 just misses.
        // The event runs from 2025-03-11T13:33:20Z to 2025-03-13T21:06:40Z, so the starting clock
        // is inside it.
        RemoteConfigControl::saleCoupon = {10, 1741700000, 1741900000};  // around 2025-03-12
    };
    const Case cases[] = {
        {"piggy bank active", [] { PersistentData::LastPiggyBankPurchaseTime().SetValue(etc::Text{""}); },
         SaleScreen::PiggyBank, 1, 0},
        {"piggy bank bought a day ago", [] {}, SaleScreen::PiggyBank, -1, 0},
        {"remove ads due", [this] { Sale()->isShowRemoveAdsInNextHome = true; }, SaleScreen::RemoveAds, 1, 9},
        {"remove ads not due", [this] { Sale()->isShowRemoveAdsInNextHome = false; }, SaleScreen::RemoveAds, 1, 0},
        {"remove ads due but ads removed",
         [this] {
             Sale()->isShowRemoveAdsInNextHome = true;
             // A value of 1 stands for ads removed, though the key reads the other way round. It
             // wins over the due flag: neither icon nor popup appears.
             engine::PlayerPrefs::SetInt("Ads_Enable", 1);
         },
         SaleScreen::RemoveAds, -1, 0},
        {"endless sale off", [] { RemoteConfigControl::endless_sale = 0; }, SaleScreen::EndlessSale, -1, 0},
        {"endless sale inside its window",
         [this] {
             auto* data = &nGame::nData::UserDataManager::Instance()->Sale();
             // Days 1 through 0 take in the whole week, so the Wednesday of the clock is inside
             // the window whatever the loaded chain says.
             data->endlessSaleConfig.startDay = 1;
             data->endlessSaleConfig.endDay = 0;
             data->endlessSaleConfig.packs.resize(8);
         },
         SaleScreen::EndlessSale, 1, 0},
        {"endless sale chain done",
         [this] {
             auto* data = &nGame::nData::UserDataManager::Instance()->Sale();
             PersistentData::EndlessSaleEnd().SetValue(PersistentData::TimeText(At("2025-03-17T00:00:00Z")));
             // The window runs until the 17th, but progress equals the number of packs, so nothing
             // is left to take and the icon stays away.
             PersistentData::EndlessSaleProgress().SetValue(static_cast<int>(data->endlessSaleConfig.packs.size()));
         },
         SaleScreen::EndlessSale, -1, 0},
        {"special offer just started",
         [] {
             // An active offer with time left gives the icon. The popup needs the
             // isBackShowSpecialOffer flag as well; the next row leaves that off and gets the icon
             // alone.
             PersistentData::IsSpecialOfferActive().SetValue(true);
             PersistentData::SpecialOfferEnd().SetValue(PersistentData::TimeText(At("2025-03-14T10:00:00Z")));
             ::GameManager::isBackShowSpecialOffer = true;
         },
         SaleScreen::SpecialOffer, 1, 8},
        {"special offer running",
         [] {
             PersistentData::IsSpecialOfferActive().SetValue(true);
             PersistentData::SpecialOfferEnd().SetValue(PersistentData::TimeText(At("2025-03-14T10:00:00Z")));
         },
         SaleScreen::SpecialOffer, 1, 0},
        {"special offer past its end",
         [] {
             PersistentData::IsSpecialOfferActive().SetValue(true);
             // The end lies an hour before the clock, so the offer counts as over although its
             // active flag and the show flag are both set.
             PersistentData::SpecialOfferEnd().SetValue(PersistentData::TimeText(At("2025-03-12T09:00:00Z")));
             ::GameManager::isBackShowSpecialOffer = true;
         },
         SaleScreen::SpecialOffer, -1, 0},
        {"coupon below its level",
         [couponEvent] {
             couponEvent();
             PersistentData::PlayingLevel().SetValue(9);
         },
         SaleScreen::GiftCoupon, -1, 0},
        {"coupon outside the event", [] {}, SaleScreen::GiftCoupon, -1, 0},
        {"coupon event open", couponEvent, SaleScreen::GiftCoupon, -1, 1},
        {"coupon event answered",
         [couponEvent] {
             // The event must be configured before the next statement, which saves that event's
             // end as the mark that it was answered.
             couponEvent();
             PersistentData::GiftCouponEventEnd().SetValue(
                 PersistentData::TimeText(KRV::Sale::SaleDataHandler::CouponEventEnd()));
         },
         SaleScreen::GiftCoupon, -1, 0},
        {"coupon running",
         [couponEvent] {
             couponEvent();
             // The event is open and not marked as answered, yet a running coupon is enough to
             // keep the popup away and show the icon instead.
             PersistentData::GiftCouponEnd().SetValue(PersistentData::TimeText(At("2025-03-13T10:00:00Z")));
         },
         SaleScreen::GiftCoupon, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The order matters: arrange works on the newly booted manager and would lose its changes
        // if Fresh came after it.
        Fresh();
        c.arrange();
        Visit();
        EXPECT_EQ(Checks(c.screen), c.checks);
        auto queued = Queued();
        EXPECT_EQ(queued.contains(c.screen) ? queued[c.screen] : 0, c.priority);
    }
}

TEST_F(SaleHome, RemoveAdsIsDueEveryTenthWinFromItsStartLevel) {
    struct Case {
        const char* who;
        int userType, profile;
        std::set<int> due;  // 0-based indexes of the won levels that make it due, among 0..45
    };
    // Either a user type of 1 or the profile id 3 is enough to move the first due level from 10 to
    // 21; from there on it comes round every ten levels. Running up to 45 takes in the fourth turn
    // of the first row, at 40.
    for (Case c : {Case{"built-in profile", 0, 1, {10, 20, 30, 40}}, Case{"blended user", 1, 1, {21, 31, 41}},
                   Case{"profile id 3", 0, 3, {21, 31, 41}}}) {
        SCOPED_TRACE(c.who);
        PersistentData::UserType().SetValue(c.userType);
        RemoteConfigControl::monetData.id = c.profile;
        RemoteConfigControl::monetData.inter_lv = 8;
        for (int level = 0; level <= 45; ++level) {
            // The manager sets this flag and a win that is not due may leave it alone, so a true
            // from level 10 could still be standing at level 11.
            Sale()->isShowRemoveAdsInNextHome = false;
            ev::EventWinGame win;
            win.levelId = level;
            ev::EventDispatcher::Raise(win);
            EXPECT_EQ(Sale()->isShowRemoveAdsInNextHome, c.due.contains(level)) << level;
        }
    }
    // With ads removed no win makes it due.
    engine::PlayerPrefs::SetInt("Ads_Enable", 1);
    ev::EventWinGame win;
    // Level 21 was due under the profile of the last row, which is still in place, so the removed
    // ads are what keeps the flag down.
    win.levelId = 21;
    ev::EventDispatcher::Raise(win);
    EXPECT_FALSE(Sale()->isShowRemoveAdsInNextHome);
}

TEST_F(SaleHome, ClosingTheOffersTakesThemOutOfTheQueue) {
    Sale()->isShowRemoveAdsInNextHome = true;
    PersistentData::IsSpecialOfferActive().SetValue(true);
    PersistentData::SpecialOfferEnd().SetValue(PersistentData::TimeText(At("2025-03-14T10:00:00Z")));
    ::GameManager::isBackShowSpecialOffer = true;
    Visit();
    EXPECT_EQ(Queued(), (std::map<SaleScreen, int>{{SaleScreen::RemoveAds, 9}, {SaleScreen::SpecialOffer, 8}}));
    for (SaleScreen s : {SaleScreen::RemoveAds, SaleScreen::SpecialOffer}) {
        ev::EventHidePanel hide;
        // The manager knows which offer was closed by comparing this panel with its own popups.
        hide.lastPanel = Sale()->FindPopup(s);
        ev::EventDispatcher::Raise(hide);
    }
    // No visit has emptied the queue since the popups were added, so it was the hide events that
    // took them out.
    EXPECT_TRUE(Queued().empty());
    EXPECT_FALSE(Sale()->isShowRemoveAdsInNextHome);
    EXPECT_FALSE(Sale()->isShowSpecialOfferInNextHome);
    // The next visit does not bring them back.
    Visit();
    // The offer itself still runs until the 14th. What is used up is the request to show its
    // popup, so the visit has nothing to queue.
    EXPECT_TRUE(Queued().empty());
}

TEST_F(SaleHome, TheCouponIsGivenOncePerEventAndItsIconGoesWhenItIsSpent) {
    RemoteConfigControl::saleCoupon = {10, 1741700000, 1741900000};
    Visit();
    ASSERT_EQ(Queued(), (std::map<SaleScreen, int>{{SaleScreen::GiftCoupon, 1}}));
    Sale()->ActiveCoupon();
    // The coupon lasts three days from the moment it is given: the 12th at 10:00 becomes the 15th
    // at 10:00.
    EXPECT_EQ(PersistentData::GiftCouponEnd().Value(), etc::Text{"2025-03-15T10:00:00Z"});
    EXPECT_EQ(Checks(SaleScreen::GiftCoupon), 1);
    // A second gift while it runs neither restarts nor extends it.
    AdvanceSeconds(60);
    Sale()->ActiveCoupon();
    EXPECT_EQ(PersistentData::GiftCouponEnd().Value(), etc::Text{"2025-03-15T10:00:00Z"});
    Visit();
    EXPECT_TRUE(Queued().empty());
    // The count went from 1 to 2, so the visit checked the icon already there; a rebuilt one would
    // stand at 1.
    EXPECT_EQ(Checks(SaleScreen::GiftCoupon), 2);
    Sale()->UseCoupon("screwpin.coin_pack_1");
    Step();
    EXPECT_EQ(Checks(SaleScreen::GiftCoupon), -1);
    // Spent, and this event answered: never offered again, even once it would have expired.
    AdvanceSeconds(4 * 86400);
    Visit();
    EXPECT_TRUE(Queued().empty());
    // A new event with another end offers it again.
    RemoteConfigControl::saleCoupon = {10, 1741700000, 1742300000};
    Visit();
    EXPECT_EQ(Queued(), (std::map<SaleScreen, int>{{SaleScreen::GiftCoupon, 1}}));
}

TEST_F(SaleHome, TheCheatCouponStartsAnEventOfExactlyThreeDaysFromNow) {
    SetNow("2025-03-12T10:00:00.75Z");
    // An old mark is saved first so that the test can see the cheat clear it.
    PersistentData::GiftCouponEventEnd().SetValue(etc::Text{"2025-01-02T00:00:00Z"});
    nUI::GUIManager::Instance()->panelsQueue.clear();
    Sale()->CheatCoupon();
    // The timestamps are whole seconds, so the 0.75 is cut off, and the end is counted from the
    // cut value: 1741773600 + 259200 = 1742032800.
    EXPECT_EQ(RemoteConfigControl::saleCoupon.startTimestamp, 1741773600);
    EXPECT_EQ(RemoteConfigControl::saleCoupon.endTimestamp, 1741773600 + 3 * 86400);
    EXPECT_EQ(PersistentData::GiftCouponEventEnd().Value(), etc::Text{""});
    // The cheat queues the popup by itself; no home visit takes place here.
    EXPECT_EQ(Queued(), (std::map<SaleScreen, int>{{SaleScreen::GiftCoupon, 1}}));
}

TEST_F(SaleHome, ADeliveryChecksOnlyTheIconsOfWhatWasBought) {
    PersistentData::IsSpecialOfferActive().SetValue(true);
    PersistentData::SpecialOfferEnd().SetValue(PersistentData::TimeText(At("2025-03-14T10:00:00Z")));
    Visit();
    ASSERT_EQ(Checks(SaleScreen::SpecialOffer), 1);
    ASSERT_EQ(Checks(SaleScreen::RemoveAds), 1);
    struct Case {
        int id;
        bool adsRemoved;
        int offerChecks, removeAdsChecks;
    };
    // The counts add up over the rows, as nothing is reset between them, so the order of the rows
    // matters. Id 1 checks neither icon, 15 and 14 each add one check of the offer, and 20 adds
    // one of remove-ads.
    for (Case c : {Case{1, false, 1, 1}, Case{15, false, 2, 1}, Case{14, false, 3, 1}, Case{20, true, 3, 2}}) {
        SCOPED_TRACE(c.id);
        engine::PlayerPrefs::SetInt("Ads_Enable", c.adsRemoved ? 1 : 0);
        ev::EventIAPComplete done;
        done.storeConfig.id = c.id;
        ev::EventDispatcher::Raise(done);
        EXPECT_EQ(Checks(SaleScreen::SpecialOffer), c.offerChecks);
        EXPECT_EQ(Checks(SaleScreen::RemoveAds), c.removeAdsChecks);
    }
}

}  // namespace
