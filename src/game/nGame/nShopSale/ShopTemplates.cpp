// The shop as the game builds it: the framed window over a dimmed screen, the
// free-coin offer on top, the six coin packs as cards, the two bundles as
// wide rows with their contents, and the two remove-ads products at the foot.
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "game/nGame/nShopSale/PopupShopOld.h"
#include "game/nGame/nShopSale/ShopPacks.h"
#include "game/nGame/nShopSale/ShopTemplateParts.h"
#include "game/nUI/TemplateParts.h"
#include "game/nUI/nSetting/PopupWidgets.h"
#include "lib/qvm/UIButton.h"

namespace KRV::Sale {

using engine::GameObject;
using engine::Vector2;
using W = nUI::nSetting::PopupWidgets;
namespace TP = nUI::TemplateParts;
using namespace ShopParts;

namespace {

// Catalogue ids of the shop's rows (assets/data/StoreConfigDatabase.json).
constexpr int COIN_PACKS[] = {1, 2, 3, 4, 5, 6};
constexpr int BUNDLE_MEGA = 12;
// The first entry gives the offer its contents and greyed price, the second its selling price and
// store id.
constexpr int SPECIAL_OFFER = 14, SPECIAL_OFFER_SALE = 15;
constexpr int REMOVE_ADS = 20, REMOVE_ADS_BUNDLE = 21;

// Builds one coin pack card and hands its labels and button to a ShopPack_Coin, which fills them
// in. The index sets only the place and icon size; the id picks the product.
void CoinCard(GameObject* window, int id, int index) {
    // Three cards to a row. Index 4 gives column 1 and row 1, so x is 0 and y is 100; the division
    // must stay in integers for the row to come out whole.
    const Vector2 at{-300.0f + 300.0f * static_cast<float>(index % 3), 410.0f - 310.0f * static_cast<float>(index / 3)};
    GameObject* card = W::Image(window, "ShopPack_Coin" + std::to_string(id), "ui/panel", {280, 290}, at);
    engine::ConstructionScope scope;
    auto* row = card->AddComponent<ShopPack_Coin>();
    row->IDBundle = id;
    // Bigger packs show a bigger heap.
    const float icon = 90.0f + 8.0f * static_cast<float>(index);
    // The icon grows from 90 units at index 0 to 130 at index 5.
    TP::Picture("Coin", card, "item/coin", {icon, icon}, {0, 60});
    row->coinTxt = Ink(card, "TxtCoin", {260, 60}, {0, -30}, 46);
    // Holds both coupon amounts and the badge, so ShopPack_Coin::Refresh switches them with a
    // single SetActive.
    GameObject* coupon = GameObject::CreateUI("CouponSale", card);
    row->txtCoinSale = Ink(coupon, "TxtCoinSale", {260, 56}, {0, -22}, 46);
    row->txtCoinOld = Ink(coupon, "TxtCoinOld", {200, 40}, {0, 12}, 30);
    row->txtCoinOld->color = engine::Color{0.55f, 0.55f, 0.6f, 1};
    engine::Label* multiply = nullptr;
    // CouponBadge returns the badge inactive. It is turned on here because its parent decides when
    // it shows; otherwise it would stay hidden during a coupon.
    CouponBadge(coupon, {95, 120}, multiply)->SetActive(true);
    row->txtMultiply = multiply;
    coupon->SetActive(false);
    row->coupon = coupon;
    engine::Label* price = nullptr;
    row->btnBuy = PriceButton(card, {240, 90}, {0, -100}, price);
    row->priceTxt = price;
}

// One content icon with its plain and coupon amounts.
void Content(GameObject* row, const std::string& sprite, Vector2 at, engine::Ref<engine::Label>& plain,
             engine::Ref<engine::Label>& coupon) {
    TP::Picture("Icon", row, sprite, {80, 80}, at);
    // Both amounts share one spot 58 units below the icon's centre, and ShopPack_Large::Refresh
    // shows one of them at a time.
    plain = Bold(row, "Txt", {130, 44}, {at.x, at.y - 58}, 34);
    coupon = Bold(row, "TxtX2", {130, 44}, {at.x, at.y - 58}, 34);
    coupon->color = engine::Color{1.0f, 0.86f, 0.3f, 1};
    coupon->GetGameObject()->SetActive(false);
}

// Builds a wide bundle row. special picks the purple sprite, marks the purchase as a special offer
// and decides whether the row gets a sale price; saleId matters only in that case.
void BundleRow(GameObject* window, const std::string& name, int id, int saleId, bool special, float y) {
    GameObject* go = W::Image(window, name, special ? "ui/button_purple" : "ui/button_blue", {920, 270}, {0, y});
    engine::ConstructionScope scope;
    auto* row = go->AddComponent<ShopPack_Large>();
    row->IDBundle = id;
    row->IDBundleSale = saleId;
    row->isSpecialOffer = special;
    row->bundleTxt = Bold(go, "TxtName", {560, 60}, {-150, 100}, 46);
    // Six icons run from x -390 to 135. The last one ends at 175, clear of the price button, whose
    // left edge is at 220.
    const float x0 = -390, step = 105;
    Content(go, "item/coin", {x0, 20}, row->coinTxt, row->coinTxtX2);
    Content(go, "booster/drill", {x0 + step, 20}, row->drillTxt, row->drillTxtX2);
    Content(go, "booster/hammer", {x0 + 2 * step, 20}, row->hammerTxt, row->hammerTxtX2);
    Content(go, "booster/extra_box", {x0 + 3 * step, 20}, row->toolBoxTxt, row->toolBoxTxtX2);
    Content(go, "booster/magnet", {x0 + 4 * step, 20}, row->magnetTxt, row->magnetTxtX2);
    Content(go, "item/heart_unlimited", {x0 + 5 * step, 20}, row->heartTxt, row->heartTxtX2);
    engine::Label* multiply = nullptr;
    // Here the badge itself is the row's coupon object, so it stays inactive until Refresh shows
    // it.
    row->coupon = CouponBadge(go, {390, 110}, multiply);
    row->couponTxt = multiply;
    engine::Label* price = nullptr;
    row->btnBuy = PriceButton(go, {220, 110}, {330, -40}, price);
    if (special) {
        // The sale price sells; the normal one stands above it, greyed, for comparison.
        row->priceTxtSale = price;
        // Setting priceTxtSale above is what makes ShopPack_Large look up and sell the sale entry.
        row->priceTxt = Bold(go, "TxtPriceOld", {200, 44}, {330, 45}, 32);
        row->priceTxt->color = engine::Color{0.85f, 0.85f, 0.9f, 1};
    } else {
        row->priceTxt = price;
    }
}

// One component serves two panels side by side, each 440 wide and centred 240 from the middle,
// which leaves a gap of 40 between them.
void RemoveAdsRows(GameObject* window) {
    GameObject* go = GameObject::CreateUI("ShopPack_RemoveAds", window);
    go->GetRectTransform()->anchoredPosition = {0, -740};
    engine::ConstructionScope scope;
    auto* row = go->AddComponent<ShopPack_RemoveAds>();
    row->IDBundle_1 = REMOVE_ADS;
    row->IDBundle_2 = REMOVE_ADS_BUNDLE;
    GameObject* one = W::Image(go, "RemoveAds", "ui/panel", {440, 220}, {-240, 0});
    row->bundleTxt_1 = Ink(one, "TxtName", {400, 50}, {0, 75}, 38);
    engine::Label* about = W::Localized(one, "TxtDes", "REMOVE_ADS_DES", {400, 40}, {0, 20}, 28)->label.Get();
    about->color = INK;
    about->outlineWidth = 0;
    engine::Label* price = nullptr;
    row->btnBuy_1 = PriceButton(one, {220, 72}, {0, -66}, price);
    row->priceTxt_1 = price;
    GameObject* two = W::Image(go, "RemoveAdsBundle", "ui/panel", {440, 220}, {240, 0});
    row->bundleTxt_2 = Ink(two, "TxtName", {400, 50}, {0, 75}, 38);
    // The bundle's contents: a small icon each, its amount below.
    struct Item {
        const char* name;
        const char* sprite;
        // Points at the row's own field, so the loop below fills the component directly.
        engine::Ref<engine::Label>* label;
    };
    const Item items[] = {{"Coin", "item/coin", &row->coinTxt},
                          {"Drill", "booster/drill", &row->drillTxt},
                          {"Hammer", "booster/hammer", &row->hammerTxt},
                          {"ToolBox", "booster/extra_box", &row->toolBoxTxt},
                          {"Magnet", "booster/magnet", &row->magnetTxt}};
    // Five icons 80 apart run from -160 to 160, centred in the panel; adding one means moving this
    // start.
    float x = -160;
    for (const Item& item : items) {
        TP::Picture(item.name, two, item.sprite, {50, 50}, {x, 28});
        *item.label = Ink(two, std::string("Txt") + item.name, {84, 36}, {x, -8}, 26);
        x += 80;
    }
    price = nullptr;
    // The price variable is reused, so priceTxt_1 has to take the first label before this call
    // overwrites it.
    row->btnBuy_2 = PriceButton(two, {220, 72}, {0, -66}, price);
    row->priceTxt_2 = price;
}

}  // namespace

void PopupShopOld::RegisterTemplate() {
    TP::RegisterOnce(TEMPLATE, [](GameObject* parent) {
        GameObject* window = nullptr;
        engine::ConstructionScope scope;
        // ShopRoot sets window through its reference parameter, so it must run before the blocks
        // that are built into the window.
        auto* popup = ShopRoot<PopupShopOld>(parent, "PopupShopOld", window);
        FreeCoinBlock<PopupShopOld>(window, popup);
        int index = 0;
        for (int id : COIN_PACKS)
            CoinCard(window, id, index++);
        // The rows are 270 high, so this one spans y -75 to -345 and the offer -360 to -630, where
        // the remove-ads panels begin. Moving or enlarging one means shifting its neighbours.
        BundleRow(window, "ShopPack_Large", BUNDLE_MEGA, 0, false, -210);
        BundleRow(window, "ShopPack_SpecialOffer", SPECIAL_OFFER, SPECIAL_OFFER_SALE, true, -495);
        RemoveAdsRows(window);
        return popup->GetGameObject();
    });
}

}  // namespace KRV::Sale
