// The paged shop as built: the free-coin offer on top, the carousel of offers
// (starter pack, the two bundles, the remove-ads bundle) with its page dots,
// the six coin packs as cards and the plain remove-ads product at the foot.
#include <algorithm>
#include <tuple>

#include "engine/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "game/nGame/nShopSale/PopupShop.h"
#include "game/nGame/nShopSale/ShopTemplateParts.h"

namespace KRV::Sale {

using namespace ShopParts;

namespace {

// Catalogue ids of the items (assets/data/StoreConfigDatabase.json).
constexpr int STARTER = 10;
// The order matters: these become carousel pages in turn, and the first id alone takes the booster
// title.
constexpr int BUNDLES[] = {11, 12};
// The plain product becomes the row under the coin packs, the bundle a carousel page.
constexpr int REMOVE_ADS = 20, REMOVE_ADS_BUNDLE = 21;
constexpr int COIN_PACKS[] = {1, 2, 3, 4, 5, 6};
constexpr float AUTO_SNAP = 4.0f;
// Page frame, scroll window and grid cell share this size, so one page fills the window exactly.
const Vector2 PAGE{920, 540};

// Builds an icon with two amount labels that share one spot and size, the coupon one in yellow.
// Everything scales from the icon: at 130 the box is 170 by 190 and the labels sit at y = -71.
ShopRewardWidget* Reward(GameObject* parent, Vector2 at, float icon) {
    GameObject* go = GameObject::CreateUI("Reward", parent);
    go->GetRectTransform()->anchoredPosition = at;
    go->GetRectTransform()->sizeDelta = {icon + 40, icon + 60};
    auto* w = go->AddComponent<ShopRewardWidget>();
    w->icon = TP::Picture("Icon", go, "item/coin", {icon, icon}, {0, 20})->GetComponent<engine::Image>();
    w->amount = Bold(go, "TxtAmount", {icon + 70, 46}, {0, -icon / 2 - 6}, 36);
    w->couponAmount = Bold(go, "TxtCoupon", {icon + 70, 46}, {0, -icon / 2 - 6}, 36);
    w->couponAmount->color = engine::Color{1.0f, 0.86f, 0.3f, 1};
    return w;
}

// Boosters on a row of pooled widgets; more are made beside the last when a product needs them.
void Boosters(GameObject* page, BoosterPool& pool) {
    // Held as a reference because the maker below outlives this function, and the row may be gone
    // when it is called.
    engine::Ref<GameObject> row(GameObject::CreateUI("Boosters", page));
    row->GetRectTransform()->anchoredPosition = {-120, -30};
    // The maker captures the pool by reference and is stored in that same pool, so the pool must
    // stay where it is: a copied or moved one would still count the widgets of the old.
    auto make = [row, &pool]() -> ShopRewardWidget* {
        if (!row) return nullptr;
        // The place follows from the widgets already pooled: -200, then -70, then 60. A new widget
        // must join the pool before the next is made, or the two land on the same spot.
        const float x = -200.0f + 130.0f * static_cast<float>(pool.widgets.size());
        return Reward(row.Get(), {x, 0}, 80);
    };
    pool.widgets.emplace_back(make());
    pool.make = make;
}

GameObject* Page(GameObject* grid, const std::string& name, const char* frame, const std::string& titleKey) {
    GameObject* page = W::Image(grid, name, frame, PAGE, {0, 0});
    W::Localized(page, "TxtName", titleKey, {600, 64}, {-130, 210}, 50);
    return page;
}

// Works for any item type with iDBundle, btnBuy and priceTxt. PriceButton returns the button and
// hands its label back through the last argument.
template <typename Item>
Item* Priced(GameObject* page, int id, Vector2 button, Vector2 at) {
    auto* item = page->AddComponent<Item>();
    item->iDBundle = id;
    engine::Label* price = nullptr;
    item->btnBuy = PriceButton(page, button, at, price);
    item->priceTxt = price;
    return item;
}

// Builds the scrolling offers and registers every page twice: its item in shopItems, where Refresh
// asks whether it may show, and the page object in offers, which decides whether the carousel
// shows at all. The item sits on the page object itself, so switching the item off hides the whole
// page.
void Carousel(GameObject* window, PopupShop* popup) {
    GameObject* offers = GameObject::CreateUI("Offers", window);
    offers->GetRectTransform()->anchoredPosition = {0, 270};
    offers->GetRectTransform()->sizeDelta = {PAGE.x, PAGE.y + 80};
    GameObject* viewGo = GameObject::CreateUI("ScrollView", offers);
    viewGo->GetRectTransform()->anchoredPosition = {0, 40};
    viewGo->GetRectTransform()->sizeDelta = PAGE;
    // The image added next gives the mask its shape; it clips the pages without being drawn
    // itself.
    viewGo->AddComponent<engine::Mask>()->showMaskGraphic = false;
    viewGo->AddComponent<engine::Image>();
    GameObject* gridGo = GameObject::CreateUI("Grid", viewGo);
    engine::RectTransform* content = gridGo->GetRectTransform();
    // Anchor and pivot both lie at the left middle, so offset zero puts the first page in the
    // window and the others follow to the right.
    content->anchorMin = content->anchorMax = {0, 0.5f};
    content->pivot = {0, 0.5f};
    content->sizeDelta = PAGE;
    auto* grid = gridGo->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = PAGE;
    grid->startAxis = engine::GridLayoutGroup::Axis::Horizontal;
    // A single row, so the pages run in the order they are made below: starter, the two bundles,
    // remove-ads.
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedRowCount;
    grid->constraintCount = 1;
    auto* scroll = viewGo->AddComponent<engine::ScrollRect>();
    scroll->content = content;
    scroll->vertical = false;
    auto* view = viewGo->AddComponent<CustomScrollView>();
    view->grid = grid;
    view->scrollRect = scroll;
    view->contentRect = content;
    view->autoSnapTime = AUTO_SNAP;

    GameObject* starter = Page(gridGo, "StarterPack", "ui/button_purple", "SALE_Starter_Bundle");
    auto* s = Priced<StarterPack>(starter, STARTER, {260, 110}, {300, -190});
    s->rewardCoin = Reward(starter, {-300, 60}, 130);
    s->rewardHeart = Reward(starter, {-60, 60}, 130);
    engine::Label* multiply = nullptr;
    s->coupon = CouponBadge(starter, {380, 210}, multiply);
    s->txtMultiply = multiply;
    popup->shopItems.emplace_back(s);
    popup->offers.emplace_back(starter);

    for (int id : BUNDLES) {
        GameObject* page = Page(gridGo, "BundlePack" + std::to_string(id), "ui/button_blue",
                                id == BUNDLES[0] ? "SALE_Booster_Bundle" : "SALE_Mega_Bundle");
        auto* b = Priced<BundlePack>(page, id, {260, 110}, {300, -190});
        b->rewardCoin = Reward(page, {-330, 110}, 110);
        b->rewardHeart = Reward(page, {-110, 110}, 110);
        Boosters(page, b->rewardBoosters);
        // Cleared for each page, so a label from the page before cannot be carried over.
        multiply = nullptr;
        b->coupon = CouponBadge(page, {380, 210}, multiply);
        b->txtMultiply = multiply;
        popup->shopItems.emplace_back(b);
        popup->offers.emplace_back(page);
    }

    // Unlike the pages before it, this one has no heart reward and no coupon badge.
    GameObject* noAds = Page(gridGo, "NoAdsBundle", "ui/button_orange", "SALE_Remove_Ads_Bundle");
    auto* n = Priced<NoAdsBundle>(noAds, REMOVE_ADS_BUNDLE, {260, 110}, {300, -190});
    n->rewardCoin = Reward(noAds, {-330, 110}, 110);
    Boosters(noAds, n->rewardBoosters);
    popup->shopItems.emplace_back(n);
    popup->offers.emplace_back(noAds);

    // The page dots: one made per page from the template, which then hides.
    GameObject* dots = GameObject::CreateUI("Dots", offers);
    // That is y = -265. The scroll window's lower edge is at 40 - 270 = -230, so the 40 high strip
    // lies just beneath it, from -245 to -285.
    dots->GetRectTransform()->anchoredPosition = {0, -PAGE.y / 2 + 5};
    dots->GetRectTransform()->sizeDelta = {400, 40};
    // Captures nothing, so the view can keep it and make dots after this function has returned.
    auto makeDot = [](GameObject* parent) {
        // Side by side from the template's place (the template is the first child and hides).
        const float x = -75.0f + 50.0f * static_cast<float>(std::max(0, parent->GetTransform()->ChildCount() - 1));
        GameObject* dot = W::Image(parent, "Dot", "ui/button_grey", {34, 34}, {x, 0});
        GameObject* on = W::Image(dot, "On", "ui/notice_dot", {30, 30}, {0, 0});
        auto* toggle = dot->AddComponent<engine::Toggle>();
        toggle->graphic = on->GetComponent<engine::Image>();
        return toggle;
    };
    // The template has to be made first, since the spacing above counts on it being the first
    // child.
    view->toggleTemplate = makeDot(dots);
    view->makeToggle = makeDot;

    popup->offersContainer = offers;
    popup->customScrollView = view;
}

void CoinCard(GameObject* list, int id, int index, PopupShop* popup) {
    // Three cards to a row, by integer division: index 4 is column 1 of row 1, at x = 0 and y =
    // -185. With cards 280 wide and high, the step of 300 leaves gaps of 20.
    const Vector2 at{-300.0f + 300.0f * static_cast<float>(index % 3), 115.0f - 300.0f * static_cast<float>(index / 3)};
    GameObject* card = W::Image(list, "CoinPack" + std::to_string(id), "ui/panel", {280, 280}, at);
    auto* item = Priced<CoinPack>(card, id, {240, 86}, {0, -92});
    // The icon grows with the pack, from 90 for the first to 130 for the sixth.
    item->rewardUI = Reward(card, {0, 50}, 90.0f + 8.0f * static_cast<float>(index));
    GameObject* sale = GameObject::CreateUI("CouponSale", card);
    item->txtCouponSale = Ink(sale, "TxtCouponSale", {260, 56}, {0, -8}, 46);
    item->txtCouponOld = Ink(sale, "TxtCouponOld", {200, 40}, {0, 30}, 30);
    item->txtCouponOld->color = engine::Color{0.55f, 0.55f, 0.6f, 1};
    TP::Picture("Coin", sale, "item/coin", {70, 70}, {0, 85});
    // The coupon price group starts hidden, so a fresh card shows its plain reward.
    sale->SetActive(false);
    item->couponSale = sale;
    engine::Label* multiply = nullptr;
    item->coupon = CouponBadge(card, {95, 115}, multiply);
    item->txtMultiply = multiply;
    popup->shopItems.emplace_back(item);
    popup->bundles.emplace_back(card);
}

// Lays out the coin cards and the remove-ads row below them. All of them go into bundles, so the
// list stays up while even one can still be sold.
void Bundles(GameObject* window, PopupShop* popup) {
    GameObject* list = GameObject::CreateUI("Bundles", window);
    list->GetRectTransform()->anchoredPosition = {0, -330};
    list->GetRectTransform()->sizeDelta = {920, 760};
    int index = 0;
    for (int id : COIN_PACKS)
        CoinCard(list, id, index++, popup);
    // Centred at -420 and 150 high, the row starts at -345, 20 below the lower cards, which end at
    // -325.
    GameObject* row = W::Image(list, "NoAds", "ui/panel", {920, 150}, {0, -420});
    // Each key serves as both object name and text key; the title stands above the smaller
    // description.
    for (auto [key, y, size] : {std::tuple{"SALE_Remove_Ads", 25.0f, 42.0f}, {"REMOVE_ADS_DES", -30.0f, 28.0f}}) {
        engine::Label* label = W::Localized(row, key, key, {500, 50}, {-180, y}, size)->label.Get();
        label->color = INK;
        label->outlineWidth = 0;
    }
    auto* item = Priced<NoAds>(row, REMOVE_ADS, {260, 100}, {300, 0});
    popup->shopItems.emplace_back(item);
    popup->bundles.emplace_back(row);
    popup->bundlesContainer = list;
}

}  // namespace

void PopupShop::RegisterTemplate() {
    TP::RegisterOnce(TEMPLATE, [](GameObject* parent) {
        // Filled in by ShopRoot, so the root has to be built before the three blocks that hang
        // from the window.
        GameObject* window = nullptr;
        engine::ConstructionScope scope;
        auto* popup = ShopRoot<PopupShop>(parent, "PopupShop", window);
        FreeCoinBlock<PopupShop>(window, popup);
        Carousel(window, popup);
        Bundles(window, popup);
        return popup->GetGameObject();
    });
}

}  // namespace KRV::Sale
