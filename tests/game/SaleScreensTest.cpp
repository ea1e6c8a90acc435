// The sale screens on the booted game, played through the pointer where a
// player would: the piggy bank's looks and delivery, the endless sale's road,
// the special offer, remove-ads and gift coupon popups from the home queue to
// the delivered rewards, and each sale's purchase replayed from its record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShopFixture.h"
#include "engine/PlayerPrefs.h"
#include "engine/Runtime.h"
#include "game/GameManager.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nData/UserDataManager.h"
#include "game/nGame/nGameEvent/EventDispatcher.h"
#include "game/nGame/nRemoteConfig/RemoteConfigControl.h"
#include "game/nGame/nShop/IAPController.h"
#include "game/nGame/nShopSale/PopupEndlessSale.h"
#include "game/nGame/nShopSale/PopupGiftCoupon.h"
#include "game/nGame/nShopSale/PopupPiggyBank.h"
#include "game/nGame/nShopSale/PopupRemoveAds.h"
#include "game/nGame/nShopSale/PopupShopOld.h"
#include "game/nGame/nShopSale/PopupSpecialOffer.h"
#include "game/nGame/nShopSale/SaleGrants.h"
#include "game/nGame/nShopSale/SaleHomeIcons.h"
#include "game/nGame/nShopSale/ShopPacks.h"
#include "game/nUI/GUIManager.h"
#include "platform/LocalStore.h"
#include "support/TempDir.h"

using gametest::At;
using gametest::ShopFixture;
using KRV::Sale::PiggyBankHomeIcon;
using KRV::Sale::PopupEndlessSale;
using KRV::Sale::PopupGiftCoupon;
using KRV::Sale::PopupPiggyBank;
using KRV::Sale::PopupRemoveAds;
using KRV::Sale::PopupShopOld;
using KRV::Sale::PopupSpecialOffer;
using KRV::Sale::SaleManager;
using KRV::Sale::SaleScreen;
using nGame::nData::PersistentData;
using nGame::nRemoteConfig::RemoteConfigControl;
using nGame::nShop::IAPController;
using platform::ScriptedStore;
namespace ev = nGame::nGameEvent;

namespace {

// Drives the booted game through its sale popups and checks the wallet, the saved counters and the
// home icons afterwards. A test first writes the saved values and the remote config, then raises
// home open, since that is when the sales decide what to queue and which icons stand. Popups are
// then reached through their gInstance, pressed by pointer, and paid for by an answer queued at
// the scripted store before the press. Saved data, remote config and the back-home flag are
// global, so they are set up again for a test. The two tests that need another store or an earlier
// run reset the runtime and boot a second time.
class SaleScreens : public ShopFixture {
protected:
    // The saved values go in before Boot, because the first home visit already reads them.
    void SetUp() override {
        ShopFixture::SetUp();
        PersistentData::SessionCount().SetValue(3);  // a later run: the game opens on home
        PersistentData::PlayingLevel().SetValue(24);
        // A recorded purchase starts the bank's four-day rest, which keeps the piggy bank out of
        // tests about other sales. Tests that want the bank overwrite this with an empty text,
        // which counts as no purchase.
        PersistentData::LastPiggyBankPurchaseTime().SetValue(PersistentData::TimeText(At("2025-03-11T10:00:00Z")));
        PersistentData::IsSpecialOfferActive().SetValue(false);
        ::GameManager::isBackShowSpecialOffer = false;
        Boot();
        Step(60);
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can rely on home
        // being up.
        ASSERT_TRUE(nUI::PanelHome::gInstance() && nUI::PanelHome::gInstance()->IsShow());
        // Set only once home is up: what the sales decided during the boot did not depend on this
        // line, and the next Visit sees it.
        RemoteConfigControl::endless_sale = 1;
    }
    // The flag is a static of the game manager and outlives the fixture, so it is lowered here too
    // and not just at the next SetUp.
    void TearDown() override {
        ::GameManager::isBackShowSpecialOffer = false;
        ShopFixture::TearDown();
    }
    static SaleManager* Sale() { return SaleManager::Instance(); }
    // Returns the live sale data by reference, so a test that assigns to endlessSaleConfig changes
    // the chain the popup will read.
    static KRV::Sale::SaleDataHandler& Data() { return nGame::nData::UserDataManager::Instance()->Sale(); }
    // Home shows again: the sales decide, then the home queue opens what they queued.
    void Visit() {
        ev::EventDispatcher::Raise(ev::EventHomeOpen{});
        // The popups open from a queue and not inside Raise, so the frames must run before a test
        // looks for one.
        Step(60);
    }
    // Gives null both when the sale has no icon and when its icon is of another type, so callers
    // assert on the result before they use it.
    template <typename Icon>
    Icon* IconOf(SaleScreen s) {
        return dynamic_cast<Icon*>(Sale()->FindIcon(s));
    }
    // The answer is queued before the press, so it is waiting when the store is asked to sell. The
    // five steps after it give the delivery time to arrive. Not for free packs, which never reach
    // the store and would leave the answer in the queue.
    void Buy(engine::GameObject* button) {
        scripted->QueueAnswer(ScriptedStore::Answer::Paid);
        Press(button);
        Step(5);
    }
    // A popup that was never created counts as not shown, so gInstance can be passed in unchecked.
    static bool Shows(lib::qvm::PanelUI* popup) { return popup && popup->IsShow(); }
    // The products the store was asked to sell, in order.
    std::vector<std::string> Purchases() const {
        std::vector<std::string> out;
        // A search from the back limited to position 0 matches only at the front of the line. The
        // prefix with its space is 9 characters, so "Purchase abc" yields "abc", and other journal
        // lines are left out.
        for (const std::string& line : scripted->Journal())
            if (line.rfind("Purchase ", 0) == 0) out.push_back(line.substr(9));
        return out;
    }
    // Takes the first button below the root with this name. On a miss it records a failure without
    // stopping and hands back the root, so the caller's Press still has an object to work on.
    static engine::GameObject* Named(engine::Component* root, const std::string& name) {
        for (auto* b : root->GetGameObject()->GetComponentsInChildren<lib::qvm::UIButton>(true))
            if (b->GetGameObject()->Name() == name) return b->GetGameObject();
        ADD_FAILURE() << "no button " << name;
        return root->GetGameObject();
    }
};

// --- piggy bank ---------------------------------------------------------------------------------

TEST_F(SaleScreens, ThePiggyBankIconShowsItsFillAndThePopupSellsFromHalfFull) {
    // No purchase on record, so the bank is not resting and its icon can stand.
    PersistentData::LastPiggyBankPurchaseTime().SetValue(etc::Text{""});
    struct Case {
        int coins;
        std::string label;
        const char* clip;  // nullptr: the animation is off
        bool locked;
    };
    // Half of 1200 is 600: 500 and 400 stay locked with the animation off, 1100 is open and idles,
    // and 1200 swaps the count for the word Full. Going from 500 down to 400 also shows that the
    // label follows the saved value and does not just grow.
    for (const Case& c : {Case{500, "500/1200", nullptr, true}, Case{400, "400/1200", nullptr, true},
                          Case{1100, "1100/1200", PiggyBankHomeIcon::CLIP_IDLE, false},
                          Case{1200, "Full", PiggyBankHomeIcon::CLIP_FULL, false}}) {
        SCOPED_TRACE(c.coins);
        // Written before the visit, as the icon takes its fill from the saved count when home
        // opens.
        PersistentData::CurrentPiggyCoin().SetValue(c.coins);
        Visit();
        auto* icon = IconOf<PiggyBankHomeIcon>(SaleScreen::PiggyBank);
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->txtFillPiggyBank->Text(), c.label);
        // Compared with a tolerance because the fill is a float fraction, such as 500 / 1200 =
        // 0.41667.
        EXPECT_NEAR(icon->fillPiggyBank->FillAmount(), c.coins / 1200.0f, 1e-4f);
        EXPECT_EQ(icon->animPiggyBank->IsEnabled(), c.clip != nullptr);
        if (c.clip) {
            EXPECT_TRUE(icon->animPiggyBank->IsPlaying(c.clip));
        }
        Press(icon->GetGameObject());
        PopupPiggyBank* popup = PopupPiggyBank::gInstance();
        ASSERT_TRUE(Shows(popup));
        // The first child of the buy button is the cover that marks it locked, so it must be
        // active exactly in the cases below half.
        EXPECT_EQ(popup->btnBuy->GetTransform()->GetChild(0)->GetGameObject()->ActiveSelf(), c.locked);
        if (c.locked) {
            // Below half the press does nothing: no store, no coins.
            const int before = Coins();
            Press(popup->btnBuy->GetGameObject());
            Step(5);
            EXPECT_TRUE(Purchases().empty());
            EXPECT_EQ(Coins(), before);
        }
        // The popup has to be gone before the next round, which presses the home icon again
        // through the pointer.
        popup->HHide();
        Step(30);
    }
}

// 600 is exactly half and so the smallest fill that sells; 900 sells at the same price. The
// delivery pays the saved count itself, empties the bank, closes the popup and takes the icon
// away.
TEST_F(SaleScreens, TheFullPiggyBankIsBoughtFromItsIconAndRestsForFourDays) {
    for (int coins : {600, 900}) {
        SCOPED_TRACE(coins);
        // The first round's delivery started the rest. Without this reset the second round would
        // find no icon to press.
        PersistentData::LastPiggyBankPurchaseTime().SetValue(etc::Text{""});
        PersistentData::CurrentPiggyCoin().SetValue(coins);
        Visit();
        Press(IconOf<PiggyBankHomeIcon>(SaleScreen::PiggyBank)->GetGameObject());
        PopupPiggyBank* popup = PopupPiggyBank::gInstance();
        ASSERT_TRUE(Shows(popup));
        EXPECT_EQ(popup->priceTxt->Text(), "$2.99 (store)");
        // Read before the purchase, so that the difference is the delivery alone.
        const int before = Coins();
        Buy(popup->btnBuy->GetGameObject());
        EXPECT_EQ(Coins() - before, coins);
        EXPECT_EQ(PersistentData::CurrentPiggyCoin().Value(), 0);
        EXPECT_FALSE(popup->IsShow());
        EXPECT_EQ(Sale()->FindIcon(SaleScreen::PiggyBank), nullptr) << "delivered, it rests";
        Step(30);
    }
    // Back 4.0 days after the delivery, and not a second earlier.
    AdvanceSeconds(4 * 86400 - 1);
    // 4 * 86400 - 1 is 345599 seconds, one short of the rest, so a visit must still leave the icon
    // out. The single second added next completes it.
    Visit();
    EXPECT_EQ(Sale()->FindIcon(SaleScreen::PiggyBank), nullptr);
    AdvanceSeconds(1);
    Visit();
    ASSERT_NE(IconOf<PiggyBankHomeIcon>(SaleScreen::PiggyBank), nullptr);
    // The bank comes back empty: the delivery cleared the count and resting adds nothing.
    EXPECT_EQ(IconOf<PiggyBankHomeIcon>(SaleScreen::PiggyBank)->txtFillPiggyBank->Text(), "0/1200");
}

// --- endless sale -------------------------------------------------------------------------------

TEST_F(SaleScreens, TheEndlessRoadShowsSixPacksAndSlidesOnOnePackAtATime) {
    // A chain of 8: odd packs are paid (catalogue id 40), even ones free; pack i gives 100 (i + 1) coins.
    std::vector<KRV::Sale::EndlessSalePack> chain;
    // By the formula pack 3 is paid and gives 400, pack 4 is free and gives 500. Distinct amounts
    // let the test tell the packs apart by their coins.
    for (int i = 0; i < 8; ++i)
        chain.push_back({{{nGame::nConfig::TypeReward::coin, 100 * (i + 1)}}, i % 2 ? 40 : 0});
    // The chain must be in place before the popup is shown, since its items take their packs from
    // it.
    Data().endlessSaleConfig.packs = chain;
    // Days 0 to 6 span the whole week, so the sale is open whatever weekday the test clock stands
    // on.
    Data().endlessSaleConfig.startDay = 0;
    Data().endlessSaleConfig.endDay = 6;
    // Progress is the index of the next pack to take, so the road starts at pack 3 with five packs
    // left.
    PersistentData::EndlessSaleProgress().SetValue(3);
    PersistentData::EndlessSaleEnd().SetValue(PersistentData::TimeText(At("2025-03-16T00:00:00Z")));
    Visit();
    Sale()->ShowPopupEndlessSale();
    Step(30);
    PopupEndlessSale* popup = PopupEndlessSale::gInstance();
    ASSERT_TRUE(Shows(popup));
    // Six places for the packs on view and one spare that slides in behind them.
    ASSERT_EQ(popup->sales.size(), 7u);
    auto shown = [&] {
        std::vector<int> coins;  // the coins of each item's pack; 0 for a hidden item
        for (auto& item : popup->sales)
            coins.push_back(item->IsHide() ? 0 : item->m_Data.rewards.front().value);
        return coins;
    };
    // From progress 3 the items hold packs 3 to 7, which is 400 to 800 coins. The chain has no
    // pack for the last two items, so they hide.
    EXPECT_EQ(shown(), (std::vector<int>{400, 500, 600, 700, 800, 0, 0}));
    // Only the front pack can be taken; the one behind it stays locked even though it is free.
    EXPECT_FALSE(popup->sales[0]->lockGO->ActiveSelf());
    EXPECT_TRUE(popup->sales[1]->lockGO->ActiveSelf());
    EXPECT_EQ(popup->sales[0]->txtPrice->Text(), "$0.99 (store)");
    EXPECT_EQ(popup->sales[1]->txtPrice->Text(), "Free");

    // A locked pack takes no press.
    Press(popup->sales[1]->buttonBuy->GetGameObject());
    EXPECT_TRUE(Purchases().empty());

    // The paid first pack, through the store.
    int before = Coins();
    Buy(popup->sales[0]->buttonBuy->GetGameObject());
    EXPECT_EQ(Coins() - before, 400);
    // The progress is saved with the delivery, before the slide has finished, so the sale does not
    // depend on the animation ending.
    EXPECT_EQ(PersistentData::EndlessSaleProgress().Value(), 4);
    // Mid-shift every press is ignored.
    Step(30);
    ASSERT_TRUE(popup->IsShifting());
    // Both ways in are tried: calling the handler directly passes by the pointer, so the item
    // itself must refuse, while Press goes through the raycast. Item 1 holds the free pack, which
    // would grant at once if it were let through.
    for (int i : {0, 1}) {
        popup->sales[i]->OnClickBuy();
        Press(popup->sales[i]->buttonBuy->GetGameObject());
    }
    EXPECT_EQ(PersistentData::EndlessSaleProgress().Value(), 4);
    // Long enough for the slide to end. After it the items have moved on by one pack, and item 0
    // holds pack 4.
    Step(150);
    ASSERT_FALSE(popup->IsShifting());
    EXPECT_EQ(shown(), (std::vector<int>{500, 600, 700, 800, 0, 0, 0})) << "no spare past the chain's end";

    // The free packs grant at once, with no delivery.
    const size_t events = Purchases().size();
    before = Coins();
    Press(popup->sales[0]->buttonBuy->GetGameObject());
    EXPECT_EQ(Coins() - before, 500);
    EXPECT_EQ(Purchases().size(), events);
    // The slide must finish first, or the next press would be ignored.
    Step(200);
    // The rest of the chain; the last pack closes the popup.
    for (int p = 5; p < 8; ++p) {
        SCOPED_TRACE(p);
        ASSERT_TRUE(popup->IsShow());
        // Odd packs are paid and need a store answer; pack 6 is free and is only pressed.
        if (p % 2)
            Buy(popup->sales[0]->buttonBuy->GetGameObject());
        else
            Press(popup->sales[0]->buttonBuy->GetGameObject());
        Step(200);
    }
    // Progress equal to the chain's length of 8 means nothing is left, and the sale is no longer
    // unlocked.
    EXPECT_EQ(PersistentData::EndlessSaleProgress().Value(), 8);
    EXPECT_FALSE(popup->IsShow());
    EXPECT_FALSE(Data().IsUnlock());
}

// Hiding the popup in the middle of a slide leaves the shift flag up, the raycasts blocked and the
// items half moved. SShow has to put these right and bind the items from the saved progress, or
// the road would take no more presses.
TEST_F(SaleScreens, ShowingTheRoadAgainMendsAShiftCutShortByAHide) {
    PersistentData::EndlessSaleProgress().SetValue(0);
    Data().endlessSaleConfig.startDay = 0;
    Data().endlessSaleConfig.endDay = 6;
    Visit();
    Sale()->ShowPopupEndlessSale();
    Step(30);
    PopupEndlessSale* popup = PopupEndlessSale::gInstance();
    ASSERT_TRUE(Shows(popup));
    // The test rests on this: a free pack starts the slide from a single press, with no store
    // answer.
    ASSERT_EQ(Data().endlessSaleConfig.packs.front().storeId, 0) << "the shipped chain opens with a free pack";
    Press(popup->sales[0]->buttonBuy->GetGameObject());
    Step(30);
    ASSERT_TRUE(popup->IsShifting());
    popup->HHide();
    Step(10);
    popup->SShow();
    EXPECT_FALSE(popup->IsShifting());
    EXPECT_TRUE(popup->canvasGroup->blocksRaycasts);
    EXPECT_FALSE(popup->roadAnim->IsEnabled());
    // Pack 0 was granted before the hide, so item 0 must now hold pack 1, and unlocked.
    EXPECT_EQ(popup->sales[0]->m_Data.rewards, Data().endlessSaleConfig.packs[1].rewards);
    EXPECT_FALSE(popup->sales[0]->lockGO->ActiveSelf());
}

// --- special offer, remove ads, gift coupon ---------------------------------------------------

TEST_F(SaleScreens, TheSpecialOfferComesHomeAfterTheWinAndSellsOnceForGood) {
    // As the win of level 21 leaves it.
    PersistentData::IsSpecialOfferActive().SetValue(true);
    // The offer needs both the active flag and an end still ahead; the flag set next asks for the
    // popup at the coming home visit.
    PersistentData::SpecialOfferEnd().SetValue(PersistentData::TimeText(At("2025-03-14T10:00:00Z")));
    ::GameManager::isBackShowSpecialOffer = true;
    Visit();
    PopupSpecialOffer* popup = PopupSpecialOffer::gInstance();
    ASSERT_TRUE(Shows(popup));
    ASSERT_NE(Sale()->FindIcon(SaleScreen::SpecialOffer), nullptr);
    EXPECT_EQ(popup->priceTxt->Text(), IAPController::PriceLabel(*IAPController::GetConfig(15)))
        << "the label shows what the button sells";
    // Two products share this popup: entry 15 is the one sold, and entry 14 only lends its price
    // to the second label.
    EXPECT_EQ(popup->priceTxtSale->Text(), IAPController::PriceLabel(*IAPController::GetConfig(14)));
    EXPECT_EQ(popup->drillTxt->Text(), "x3");
    const int coins = Coins(), drills = PersistentData::CountBoosterDrill().Value();
    Buy(popup->btnBuy->GetGameObject());
    // The whole list is compared, so a second request to the store would fail here as well.
    EXPECT_EQ(Purchases(), std::vector<std::string>{IAPController::GetConfig(15)->store_id});
    EXPECT_EQ(Coins() - coins, 3000);
    EXPECT_EQ(PersistentData::CountBoosterDrill().Value() - drills, 3);
    EXPECT_FALSE(popup->IsShow());
    EXPECT_FALSE(PersistentData::IsSpecialOfferActive().Value());
    // The popup closes with the delivery, but the icon goes only in the next frames.
    Step(2);
    EXPECT_EQ(Sale()->FindIcon(SaleScreen::SpecialOffer), nullptr);
    // Never again: not queued, no icon, nothing granted twice.
    popup->HHide();
    // The hide has to run out first, so that a popup seen after the visit could only be a newly
    // opened one.
    Step(30);
    Visit();
    EXPECT_FALSE(popup->IsShow());
    EXPECT_EQ(Sale()->FindIcon(SaleScreen::SpecialOffer), nullptr);
    EXPECT_EQ(Coins() - coins, 3000);
}

// GetPopup creates the popup without the home queue. With the collection on it must stay hidden
// and leave the flag up; with it off it shows itself and lowers the flag.
TEST_F(SaleScreens, TheOfferPopupShowsItselfAtCreationOnlyWithoutTheScrewCollection) {
    PersistentData::IsSpecialOfferActive().SetValue(true);
    PersistentData::SpecialOfferEnd().SetValue(PersistentData::TimeText(At("2025-03-14T10:00:00Z")));
    for (int collector : {1, 0}) {
        SCOPED_TRACE(collector);
        RemoteConfigControl::screw_collector_active = collector;
        ::GameManager::isBackShowSpecialOffer = true;
        Sale()->GetPopup(SaleScreen::SpecialOffer);
        Step(3);
        EXPECT_EQ(Shows(PopupSpecialOffer::gInstance()), collector == 0);
        EXPECT_EQ(::GameManager::isBackShowSpecialOffer, collector == 1) << "cleared only by the popup that showed";
        // The popup must really be gone before the next round, as the behaviour under test happens
        // at creation. The steps let the destruction finish.
        engine::Destroy(PopupSpecialOffer::gInstance()->GetGameObject());
        Step(2);
    }
}

TEST_F(SaleScreens, TheRemoveAdsOfferRemovesAdsAndItsIconAndIsNeverQueuedAgain) {
    // This asks for the offer at the next home visit; the visit then opens it from the queue.
    Sale()->isShowRemoveAdsInNextHome = true;
    Visit();
    PopupRemoveAds* popup = PopupRemoveAds::gInstance();
    ASSERT_TRUE(Shows(popup));
    EXPECT_EQ(popup->coinTxt->Text(), "1500");
    EXPECT_EQ(popup->magnetTxt->Text(), "x2");
    const int coins = Coins();
    Buy(popup->btnBuy->GetGameObject());
    // Despite its name, the key holds 1 once ads have been removed; the default of 0 means not
    // bought.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Ads_Enable", 0), 1);
    EXPECT_EQ(Coins() - coins, 1500);
    EXPECT_FALSE(popup->IsShow());
    Step(2);
    EXPECT_EQ(Sale()->FindIcon(SaleScreen::RemoveAds), nullptr);
    ev::EventWinGame win;
    // A later win followed by a home visit is tried after the purchase, and it must bring back
    // neither the popup nor the icon.
    win.levelId = 30;
    ev::EventDispatcher::Raise(win);
    Visit();
    EXPECT_FALSE(popup->IsShow());
    EXPECT_EQ(Sale()->FindIcon(SaleScreen::RemoveAds), nullptr);
}

TEST_F(SaleScreens, TheCouponIsClaimedIntoTheShopWhereACoinPackPaysThreeTimesOver) {
    RemoteConfigControl::saleCoupon = {10, 1741700000, 1741900000};  // around now
    Visit();
    PopupGiftCoupon* popup = PopupGiftCoupon::gInstance();
    ASSERT_TRUE(Shows(popup));
    EXPECT_EQ(popup->txtMultiply->Text(), "x3");
    EXPECT_EQ(popup->txtDescription->Text(), "Get x3 items on every purchase while the coupon lasts!");
    ASSERT_NE(Sale()->FindIcon(SaleScreen::GiftCoupon), nullptr);
    // Claiming grants nothing by itself: it closes the popup and opens the shop, where the
    // multiplier takes effect.
    Press(Named(popup, "BtnClaim"));
    Step(30);
    EXPECT_FALSE(popup->IsShow());
    PopupShopOld* shop = PopupShopOld::gInstance();
    ASSERT_TRUE(Shows(shop));
    EXPECT_EQ(shop->canvasShop->sortingOrder, 17);
    auto* row = RowOf<KRV::Sale::ShopPack_Coin>(1);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->txtMultiply->Text(), "x3");
    const int coins = Coins();
    Buy(row->btnBuy->GetGameObject());
    // The pack's own 1000 coins times 3.
    EXPECT_EQ(Coins() - coins, 3000);
    // One purchase uses the coupon up, and its icon follows within the next frames.
    EXPECT_FALSE(Data().IsHaveCoupon());
    Step(2);
    EXPECT_EQ(Sale()->FindIcon(SaleScreen::GiftCoupon), nullptr);
}

TEST_F(SaleScreens, ThePiggyBankAndAPaidEndlessPackSellThroughTheStoresConfirmDialog) {
    testsupport::TempDir dir;
    // SetUp has already booted with the scripted store. The runtime is reset and the saved data
    // moved to files, so this boot sells through the store that asks for confirmation.
    engine::Runtime::Reset();
    UseFiles(dir.Str());
    PersistentData::Init();
    PersistentData::SessionCount().SetValue(3);
    PersistentData::PlayingLevel().SetValue(24);
    // Above the half mark of 600, so the bank can be sold.
    PersistentData::CurrentPiggyCoin().SetValue(700);
    PersistentData::LastPiggyBankPurchaseTime().SetValue(etc::Text{""});
    PersistentData::EndlessSaleProgress().SetValue(1);  // the shipped chain's second pack: 500 coins, paid
    PersistentData::EndlessSaleEnd().SetValue(PersistentData::TimeText(At("2025-03-16T00:00:00Z")));
    Boot();
    Step(60);
    // Set again after this second boot, as SetUp does after the first.
    RemoteConfigControl::endless_sale = 1;
    Visit();
    Press(IconOf<PiggyBankHomeIcon>(SaleScreen::PiggyBank)->GetGameObject());
    ASSERT_TRUE(Shows(PopupPiggyBank::gInstance()));
    int before = Coins();
    Press(PopupPiggyBank::gInstance()->btnBuy->GetGameObject());
    // Fatal on null, because the next line reads the dialog's price. Nothing is delivered until
    // Confirm.
    ASSERT_NE(platform::StoreSetup::Shown(), nullptr);
    EXPECT_EQ(platform::StoreSetup::Shown()->price, "$2.99");
    platform::StoreSetup::Confirm();
    Step(3);
    EXPECT_EQ(Coins() - before, 700);
    // Lets the bank's popup leave before the icon on home is pressed.
    Step(60);

    Press(Sale()->FindIcon(SaleScreen::EndlessSale)->GetGameObject());
    Step(30);
    PopupEndlessSale* road = PopupEndlessSale::gInstance();
    ASSERT_TRUE(Shows(road));
    before = Coins();
    Press(road->sales[0]->buttonBuy->GetGameObject());
    ASSERT_NE(platform::StoreSetup::Shown(), nullptr);
    EXPECT_EQ(platform::StoreSetup::Shown()->price, "$0.99");
    platform::StoreSetup::Confirm();
    Step(3);
    EXPECT_EQ(Coins() - before, 500);
    EXPECT_EQ(PersistentData::EndlessSaleProgress().Value(), 2);
    // Both purchases were delivered, so no record may remain to be replayed at a later start.
    EXPECT_TRUE(IAPController::PendingRecords().empty());
}

// --- purchases replayed -------------------------------------------------------------------------

TEST_F(SaleScreens, ASaleBoughtInAnEarlierRunIsDeliveredFromItsRecordAtTheNextStart) {
    // The record decides what is paid, not the present state. The bank pays the recorded 900
    // though it holds 1000, and ends at 0. For a pack the value is its index: 1 matches the
    // progress, pays 500 and moves it to 2, while 0 lies behind the progress, pays 100 and leaves
    // it at 1.
    struct Case {
        const char* what;
        std::string record, storeId;
        int coins;  // delivered
        int progress, piggy;
    };
    // The bank held 900 at the press, a win added 100 since; the road stood at pack 1 (500 coins).
    const Case cases[] = {
        {"piggy bank", R"({"storeId":"screwpin.piggy_bank","grant":"piggy_bank","value":900})", "screwpin.piggy_bank",
         900, 1, 0},
        {"endless pack", R"({"storeId":"screwpin.endless_sale_1","grant":"endless_pack","value":1})",
         "screwpin.endless_sale_1", 500, 2, 1000},
        {"endless pack of a chain that moved on",
         R"({"storeId":"screwpin.endless_sale_1","grant":"endless_pack","value":0})", "screwpin.endless_sale_1", 100, 1,
         1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case stands for a new process: runtime, saved values and store start afresh, so
        // nothing carries over from the case before.
        engine::Runtime::Reset();
        engine::PlayerPrefs::UseMemoryStore();
        PersistentData::Init();
        PersistentData::CurrentPiggyCoin().SetValue(1000);
        PersistentData::EndlessSaleProgress().SetValue(1);
        // The records are kept as a JSON array, so the single one is put in brackets. It must be
        // there before Boot, which replays it.
        engine::PlayerPrefs::SetString(IAPController::PENDING_KEY, "[" + c.record + "]");
        scripted = std::make_shared<ScriptedStore>();
        platform::Store::Set(scripted);
        // The store reports the product as already paid, the counterpart to the record.
        scripted->AddPaid(c.storeId, "tx-" + std::string(c.what));
        // Read before Boot, since the delivery happens during it.
        const int before = PersistentData::Coin().Value();
        Boot();
        EXPECT_EQ(Coins() - before, c.coins);
        EXPECT_EQ(PersistentData::EndlessSaleProgress().Value(), c.progress);
        EXPECT_EQ(PersistentData::CurrentPiggyCoin().Value(), c.piggy);
        EXPECT_TRUE(IAPController::PendingRecords().empty());
    }
}

}  // namespace
