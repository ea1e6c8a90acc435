// The paged shop: its items (coupon amounts, one-time bundles remembered
// across a restart, the no-ads items gone once ads are removed) and its
// carousel of offers (drags, clamps, auto-advance, hidden pages); where
// closing a shop leads; the lives widget of the popups.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ShopFixture.h"
#include "engine/PlayerPrefs.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "game/etc/Utility.h"
#include "game/nGame/nController/LiveController.h"
#include "game/nGame/nShopSale/LiveInPopup.h"
#include "game/nGame/nShopSale/PopupShop.h"
#include "game/nUI/PanelHome.h"
#include "game/nUI/PopupManager.h"
#include "game/nUI/nReward/PopupReward.h"
#include "support/TempDir.h"

using gametest::ShopFixture;
using KRV::Sale::CustomScrollView;
using KRV::Sale::PopupShop;
using KRV::Sale::UIShopItem;
using nGame::nData::PersistentData;
using platform::ScriptedStore;

namespace {

// Boots the game and plays through the item-based shop popup, the way a shop closes and the lives
// widget. ShopItems opens the popup, finds an item by type and id, and reads the carousel from the
// offset of its content. ShopClose works on PopupShopOld over the home screen instead. What a test
// needs saved goes in before Boot, or is followed by a Refresh, because items read it then. Store
// answers and carousel moves take frames, so each press or drag is followed by a Step before the
// result is read, and a scripted answer is queued before its press.
constexpr int COIN_PACK_1 = 1;  // 1000 coins
constexpr int STARTER = 10;
constexpr int BUNDLE_SMALL = 11;

class ShopItems : public ShopFixture {
protected:
    // Returns the current instance after the frames, not the pointer it showed, so a popup that
    // did not survive them comes back as null. The 30 frames are half a second at 60 a second, and
    // the carousel's timings below count them.
    PopupShop* Open() {
        PopupShop* shop = PopupShop::Obtain();
        if (shop) shop->Show(5);
        Step(30);
        return PopupShop::gInstance();
    }
    // The cast picks by kind and the id by product: UIShopItem as the type accepts an item of any
    // kind, CoinPack only a coin pack. Hidden items are found too, which lets a test check that
    // one is hidden. Null if the shop was never made or nothing matches.
    template <typename Item>
    Item* ItemOf(int id) {
        PopupShop* shop = PopupShop::gInstance();
        if (!shop) return nullptr;
        for (auto& ref : shop->shopItems)
            if (auto* item = dynamic_cast<Item*>(ref.Get()); item && item->iDBundle == id) return item;
        return nullptr;
    }
    // Needs a shop made by Open first; there is no null check.
    CustomScrollView* View() { return PopupShop::gInstance()->customScrollView.Get(); }
    float X() { return View()->contentRect->anchoredPosition.x; }
    // The content moves left as pages go by, so its x is negative: at -2 cells this gives page 2.
    // Rounding takes the nearest page while a move is under way. The index counts the pages in the
    // view's children, so it shifts when a page is hidden.
    int PageShown() { return static_cast<int>(std::lround(-X() / View()->CellWidth())); }
    void Settle() { Step(40); }  // the move takes 0.4 s
    // A coupon is running while its end time lies ahead. The factor is not set here: it follows
    // from whether the player has bought before, x2 for a purchaser and x3 otherwise.
    static void Coupon() {
        PersistentData::GiftCouponEnd().SetValue(
            PersistentData::TimeText(etc::DateTimeText::UtcNow() + std::chrono::hours(2)));
    }
};

// --- fit ---------------------------------------------------------------------------------------

// The window's bottom and top, and the screen's, in world units.
struct Span {
    float bottom, top;
};
Span WorldSpan(const engine::RectTransform* rect) {
    // Corner 0 is at the bottom and corner 1 above it on the same side, so their y values are
    // enough for an upright rectangle.
    engine::Vector3 c[4];
    rect->GetWorldCorners(c);
    return {c[0].y, c[1].y};
}

TEST_F(ShopItems, TheWindowShrinksToFitAScreenShorterThanTheReferenceAndOnlyThen) {
    Boot();
    PopupShop* shop = Open();
    ASSERT_NE(shop, nullptr);
    engine::Transform* found = shop->GetTransform()->Find("Content/WindowFit/Window");
    ASSERT_NE(found, nullptr);
    engine::GameObject* window = found->GetGameObject();
    // The fitting is done on the window's parent, so scale and offset are read there; the parent
    // of that one spans the screen and serves as the measure.
    auto* fit = window->GetTransform()->Parent()->GetGameObject();
    auto* screen = fit->GetTransform()->Parent()->GetGameObject()->GetRectTransform();
    EXPECT_EQ(fit->GetTransform()->LocalScale().x, 1.0f) << "the reference screen shows it as built";
    EXPECT_EQ(fit->GetRectTransform()->anchoredPosition.y, 0.0f);

    engine::Screen::SetResolution(1200, 1920);  // a wider phone: the canvas is 1728 units tall
    Step(2);
    const float scale = fit->GetTransform()->LocalScale().x;
    // The window is 1760 units tall and 160 are kept free above it. On the 1920 tall reference
    // 1920 - 160 = 1760 fits exactly, hence the scale of 1; here 1568 / 1760 gives about 0.89.
    EXPECT_NEAR(scale, (1728.0f - 160.0f) / 1760.0f, 1e-3);
    const Span w = WorldSpan(window->GetRectTransform()), s = WorldSpan(screen);
    // World units for one canvas unit, so that the 160 and the half-unit tolerance below can be
    // given in canvas units whatever the world scale is.
    const float unit = (s.top - s.bottom) / screen->Size().y;
    EXPECT_NEAR(w.bottom, s.bottom, 0.5f * unit) << "down to the foot of the screen";
    EXPECT_NEAR(w.top, s.top - 160 * unit, 0.5f * unit) << "clear of the counters over it";
    engine::Screen::SetResolution(1080, 1920);
    Step(2);
}

// --- items -------------------------------------------------------------------------------------

TEST_F(ShopItems, ACoinPackUnderACouponShowsAndGrantsTheMultipliedAmountOnce) {
    PersistentData::IsPurchaseIAP().SetValue(true);  // a purchaser's coupon is x2
    Coupon();
    Boot();
    Open();
    auto* pack = ItemOf<KRV::Sale::CoinPack>(COIN_PACK_1);
    ASSERT_NE(pack, nullptr);
    // The coupon view and the plain reward view take each other's place; both are checked so that
    // they never show together.
    EXPECT_TRUE(pack->couponSale->ActiveSelf());
    EXPECT_FALSE(pack->rewardUI->GetGameObject()->ActiveSelf());
    EXPECT_EQ(pack->txtCouponSale->Text(), "2000");
    EXPECT_EQ(pack->txtCouponOld->Text(), "1000");
    EXPECT_EQ(pack->txtMultiply->Text(), "x2");
    EXPECT_EQ(pack->priceTxt->Text(), "$1.99 (store)");

    const int before = Coins();
    // The answer has to be waiting before the press, and the delivery comes with the frames after
    // it.
    scripted->QueueAnswer(ScriptedStore::Answer::Paid);
    pack->OnClickBuy();
    Step(3);
    EXPECT_EQ(Coins() - before, 2000);
    EXPECT_FALSE(nGame::nData::UserDataManager::Instance()->Sale().IsHaveCoupon());
    // The reward popup shows what was granted.
    ASSERT_NE(nUI::nReward::PopupReward::gInstance(), nullptr);
    EXPECT_TRUE(nUI::nReward::PopupReward::gInstance()->IsShow());

    // Shown again, the pack is plain.
    pack->GetGameObject()->SetActive(false);
    // Becoming active again is enough for the item to read the coupon anew; no Refresh is called.
    // The coupon was spent by the purchase, so the plain view is back.
    pack->GetGameObject()->SetActive(true);
    EXPECT_FALSE(pack->couponSale->ActiveSelf());
    EXPECT_TRUE(pack->rewardUI->GetGameObject()->ActiveSelf());
}

TEST_F(ShopItems, OneTimeBundlesHideOnceDeliveredAndStayHiddenAfterARestart) {
    testsupport::TempDir dir;
    // A file behind the saved state is what carries it over Runtime::Reset to the second boot. The
    // directory lives until the end of the test, past both boots.
    engine::PlayerPrefs::OpenFile(dir.Str());
    Boot();
    Open();
    for (int id : {STARTER, BUNDLE_SMALL}) {
        SCOPED_TRACE(id);
        UIShopItem* item = ItemOf<UIShopItem>(id);
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(item->GetGameObject()->ActiveSelf());
        const int coins = Coins();
        scripted->QueueAnswer(ScriptedStore::Answer::Paid);
        item->OnClickBuy();
        Step(3);
        EXPECT_GT(Coins(), coins);
        EXPECT_FALSE(item->GetGameObject()->ActiveSelf());
        // Hiding rests on a saved list of delivered store ids, so this checks the record and not
        // just the look of the item.
        EXPECT_TRUE(KRV::Sale::IsDeliveredOnce(item->storeConfig));
        Open();
    }
    // A new process on the same saved state.
    engine::Runtime::Reset();
    engine::PlayerPrefs::OpenFile(dir.Str());
    Boot();
    Open();
    // The items still exist in the new shop and are only inactive, so the lookup must find them.
    // Of the carousel's four pages these two are gone, which leaves two.
    for (int id : {STARTER, BUNDLE_SMALL})
        EXPECT_FALSE(ItemOf<UIShopItem>(id)->GetGameObject()->ActiveSelf()) << id;
    // The carousel keeps the mega bundle and the remove-ads bundle.
    EXPECT_EQ(View()->children.size(), 2u);
}

TEST_F(ShopItems, TheNoAdsItemsLeaveAtTheNextRefreshOnceAdsAreRemoved) {
    Boot();
    PopupShop* shop = Open();
    auto* noAds = ItemOf<KRV::Sale::NoAds>(20);
    auto* bundle = ItemOf<KRV::Sale::NoAdsBundle>(21);
    ASSERT_TRUE(noAds && bundle);
    EXPECT_TRUE(noAds->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(bundle->GetGameObject()->ActiveSelf());
    // In spite of its name, 1 under this key means that ads are removed. It is written directly,
    // without a purchase, so it is Refresh that makes the items look at it.
    engine::PlayerPrefs::SetInt("Ads_Enable", 1);
    shop->Refresh();
    EXPECT_FALSE(noAds->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(bundle->GetGameObject()->ActiveSelf());
}

// --- carousel ----------------------------------------------------------------------------------

TEST_F(ShopItems, ADragSettlesOnAPageByItsLengthAndIsClampedAtTheEnds) {
    Boot();
    Open();
    CustomScrollView* view = View();
    ASSERT_EQ(view->children.size(), 4u);
    // PageShown divides by the cell width, and the positions below are multiples of it, so a view
    // without a layout must stop the test here.
    const float cell = view->CellWidth();
    ASSERT_GT(cell, 0);
    struct Case {
        const char* what;
        int from;
        float share;  // of a page; positive drags to the left (toward the next page)
        int page;
    };
    // The turning point lies between 5 % and 15 % of a page. From page 1 a share of 0.15 puts the
    // content at -1.15 cells, and it settles at -2 cells, page 2. The six cases settle in 240
    // frames; with the 30 of Open that is 4.5 s, short of the 6 s after which an untouched
    // carousel moves by itself.
    for (Case c : {Case{"5 % left stays", 1, 0.05f, 1}, Case{"15 % left moves on", 1, 0.15f, 2},
                   Case{"5 % right stays", 1, -0.05f, 1}, Case{"15 % right moves back", 1, -0.15f, 0},
                   Case{"back from the first", 0, -0.15f, 0}, Case{"on from the last", 3, 0.15f, 3}}) {
        SCOPED_TRACE(c.what);
        const float start = -cell * static_cast<float>(c.from);
        view->contentRect->anchoredPosition.x = start - c.share * cell;
        // Snap is given where the drag began and compares it with where the content is now, so the
        // content has to be moved first.
        view->Snap(start);
        Settle();
        EXPECT_FLOAT_EQ(X(), -cell * static_cast<float>(c.page));
        EXPECT_TRUE(view->snapToggles.at(view->children[static_cast<size_t>(c.page)].Get())->IsOn());
    }
}

TEST_F(ShopItems, TheCarouselAdvancesAfterItsStillnessAndWrapsFromTheLastPage) {
    Boot();
    Open();
    CustomScrollView* view = View();
    ASSERT_EQ(view->autoSnapTime, 4.0f);
    // Shown 0.5 s ago: 2 s of first wait, then 4 s of stillness.
    Step(300);  // 5.5 s
    // The first advance is due at 2 + 4 = 6 s: not yet at 5.5 s, but past at 6.5 s after the next
    // 60 frames.
    EXPECT_EQ(PageShown(), 0);
    Step(60);
    Settle();
    EXPECT_EQ(PageShown(), 1);
    // A drag restarts the wait.
    Step(120);
    // Only the scroll event is sent, the content stays put. The 150 frames after it bring the time
    // since the last advance to more than 5 s, so without the restart page 2 would show already.
    // Another 120 make 4.5 s since the event, and the page turns.
    view->scrollRect->onValueChanged.Invoke({0, 0});
    Step(150);
    EXPECT_EQ(PageShown(), 1);
    Step(120);
    Settle();
    EXPECT_EQ(PageShown(), 2);
    view->MoveToChild(view->children.back().Get());
    Settle();
    Step(4 * 60 + 10);
    Settle();
    EXPECT_EQ(PageShown(), 0);
}

TEST_F(ShopItems, AHiddenPageLosesItsDotAndIsSkipped) {
    Boot();
    PopupShop* shop = Open();
    CustomScrollView* view = View();
    // Taken before the refresh, because the indices of the children shift once a page drops out.
    engine::GameObject* second = view->children[1].Get();
    engine::GameObject* third = view->children[2].Get();
    // The small bundle (the second page) was bought in an earlier session.
    engine::PlayerPrefs::SetString(KRV::Sale::DELIVERED_ONCE_KEY, R"(["screwpin.bundle_small"])");
    shop->Refresh();
    EXPECT_FALSE(second->ActiveSelf());
    EXPECT_EQ(view->children.size(), 3u);
    // The hidden page leaves the children but keeps its entry in the toggle map, so the dot is
    // still found here and is merely inactive.
    EXPECT_FALSE(view->snapToggles.at(second)->GetGameObject()->ActiveSelf());
    const float cell = view->CellWidth();
    // A fifth of a page is enough to move on from page 0. The next child is now the former third
    // page, so the hidden one is passed over.
    view->contentRect->anchoredPosition.x = -0.2f * cell;
    view->Snap(0.0f);
    Settle();
    EXPECT_EQ(view->children[static_cast<size_t>(PageShown())].Get(), third);
    // With every page gone there is nothing to settle on, and the offers hide.
    for (auto& page : view->children)
        page->SetActive(false);
    // Builds the list again from the pages still active; Snap then has to cope with an empty list.
    view->GetChildren();
    view->Snap(0.0f);
    EXPECT_TRUE(view->children.empty());
}

}  // namespace

// --- closing the shop --------------------------------------------------------------------------

namespace {

class ShopClose : public ShopFixture {
protected:
    static nUI::PanelHome* Home() { return nUI::PanelHome::gInstance(); }
    // Reads the animator's flag, which changes at once, so no frames are needed for the menu's
    // animation.
    static bool MenuShown() { return Home()->MenuAnim()->GetBool(nUI::PanelHome::MENU_SHOW); }
    // A returning player's boot ends on the home screen.
    void BootHome() {
        // Must be saved before Boot, which picks the first screen by it.
        PersistentData::SessionCount().SetValue(1);
        Boot();
    }
};

TEST_F(ShopClose, ClosingOverHomeBringsTheHomeMenuBack) {
    BootHome();
    ASSERT_TRUE(Home() && Home()->IsShow());
    KRV::Sale::PopupShopOld* shop = OpenShop();
    ASSERT_TRUE(shop->IsShow());
    EXPECT_FALSE(MenuShown());
    shop->HHide();
    EXPECT_FALSE(shop->IsShow());
    EXPECT_TRUE(MenuShown());
}

TEST_F(ShopClose, TheHomeButtonHidesAShopThatStillShows) {
    BootHome();
    KRV::Sale::PopupShopOld* shop = OpenShop();
    ASSERT_TRUE(shop->IsShow());
    Home()->OnClickHomeBtn();
    EXPECT_FALSE(shop->IsShow());
    EXPECT_FALSE(KRV::Sale::SaleManager::Instance()->IsShowPopupShop());
    EXPECT_TRUE(MenuShown());
    // With no shop showing the button only brings the menu back.
    Home()->OnClickHomeBtn();
    EXPECT_TRUE(MenuShown());
}

TEST_F(ShopClose, UnlimitedLivesBoughtOverTheOutOfLivesPopupReloadTheScene) {
    BootHome();
    PersistentData::Live().SetValue(0);
    // Play with no lives left opens the out-of-lives popup instead of a level, and the shop is
    // then opened over it.
    Home()->OnClickPlay();
    Step(5);
    ASSERT_TRUE(nUI::PopupManager::IsShowOutOfLive());
    KRV::Sale::SaleManager* sale = KRV::Sale::SaleManager::Instance();
    struct Case {
        const char* what;
        bool heart;
        bool reloads;
    };
    // The reloading case comes last, since the reload does away with the scene that the other case
    // needs.
    for (Case c : {Case{"no unlimited lives bought", false, false}, Case{"unlimited lives bought", true, true}}) {
        SCOPED_TRACE(c.what);
        KRV::Sale::PopupShopOld* shop = OpenShop(17);
        ASSERT_NE(shop, nullptr);
        // Set by hand in place of a purchase. Closing the shop uses the flag up in both cases, so
        // it cannot cause a reload at a later closing.
        sale->isHeartUnlimitedPurchase = c.heart;
        shop->HHide();
        Step(5);
        EXPECT_FALSE(sale->isHeartUnlimitedPurchase);
        // A reload makes the scene's screens anew: the shop made in the old one is gone.
        EXPECT_EQ(KRV::Sale::PopupShopOld::gInstance() == nullptr, c.reloads);
    }
}

// --- lives in a popup --------------------------------------------------------------------------

TEST_F(ShopItems, TheLivesWidgetShowsTheCountTheRefillOrTheUnlimitedTime) {
    Boot();
    engine::GameObject* go = engine::GameObject::CreateUI("LiveInPopup", engine::GameObject::Find("Canvas"));
    engine::GameObject* badge = engine::GameObject::CreateUI("Infinity", go);
    engine::GameObject* lives = engine::GameObject::CreateUI("Lives", go);
    engine::GameObject* detail = engine::GameObject::CreateUI("Detail", go);
    auto* widget = go->AddComponent<KRV::Sale::LiveInPopup>();
    // The labels and the badge are wired before a frame runs, so the widget's own routine finds
    // them when it first updates.
    widget->infinityLive = badge;
    widget->textLives = lives->AddComponent<engine::Label>();
    widget->textLiveDetail = detail->AddComponent<engine::Label>();
    auto* controller = nGame::nController::LiveController::gInstance();
    ASSERT_NE(controller, nullptr);

    PersistentData::Live().SetValue(controller->MaxLive());
    widget->UpdateLives();
    EXPECT_FALSE(badge->ActiveSelf());
    EXPECT_EQ(widget->textLives->Text(), std::to_string(controller->MaxLive()));
    EXPECT_EQ(widget->textLiveDetail->Text(), "FULL");

    PersistentData::Live().SetValue(2);
    // The expected text is made from the controller's current value, not from 754, as the count
    // may have gone on during the 70 frames, about 1.2 s.
    controller->waitTime = 754;
    // The routine, not the call, follows the change within a second of real time.
    Step(70);
    EXPECT_EQ(widget->textLives->Text(), "2");
    EXPECT_EQ(widget->textLiveDetail->Text(), etc::Utility::ConvertTime(controller->waitTime));

    PersistentData::LiveUnlimitedEnd().SetValue(
        PersistentData::TimeText(etc::DateTimeText::UtcNow() + std::chrono::seconds(1800)));
    // Called at once, with no frame in between, so the full 1800 s are still left. Unlimited time
    // goes before the refill countdown, although only 2 lives are held.
    widget->UpdateLives();
    EXPECT_TRUE(badge->ActiveSelf());
    EXPECT_EQ(widget->textLiveDetail->Text(), etc::Utility::ConvertTime(1800));
}

}  // namespace
