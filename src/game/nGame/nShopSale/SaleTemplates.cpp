// The sale popups and home icons as the game builds them: the popup frame over
// a dimmed screen with its close button, the sale's picture, what it sells and
// its buy button; the icons as a picture with a caption or countdown below.
#include <string>
#include <tuple>

#include "engine/Scene.h"
#include "engine/anim/Animation.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/nGame/nShopSale/PopupEndlessSale.h"
#include "game/nGame/nShopSale/PopupGiftCoupon.h"
#include "game/nGame/nShopSale/PopupPiggyBank.h"
#include "game/nGame/nShopSale/PopupRemoveAds.h"
#include "game/nGame/nShopSale/PopupSpecialOffer.h"
#include "game/nGame/nShopSale/SaleHomeIcons.h"
#include "game/nGame/nShopSale/SaleManager.h"
#include "game/nGame/nShopSale/SaleTemplates.h"
#include "game/nGame/nShopSale/ShopTemplateParts.h"

namespace KRV::Sale {

using namespace ShopParts;

namespace {

const engine::Color GREY_INK{0.45f, 0.48f, 0.56f, 1};
const engine::Color STRIKE{0.9f, 0.2f, 0.2f, 1};

// Builds what the popups share and returns the new component, while `window` hands back the frame
// that callers hang their content on. The component sits on the root, the content one level down
// in the window.
template <typename P>
P* PopupRoot(GameObject* parent, const char* name, Vector2 size, const std::string& titleKey, GameObject*& window) {
    GameObject* root = GameObject::CreateUI(name, parent);
    window = W::Frame(root, size, titleKey);
    auto* popup = root->AddComponent<P>();
    // The offset is measured from the window's middle, 70 units in from its top right corner: a
    // 900 by 1150 window puts the button at 380, 505.
    GameObject* close = W::Image(window, "BtnClose", "ui/icon_close", {120, 120}, {size.x / 2 - 70, size.y / 2 - 70});
    // The popup is looked up when the button is pressed, so the listener holds no pointer to the
    // object built here and does nothing while there is no instance.
    close->AddComponent<lib::qvm::UIButton>()->onClick.AddListener([] {
        if (P* p = P::gInstance()) p->HHide();
    });
    return popup;
}

// The key serves twice, as the object's name and as the text to look up. The outline is switched
// off because this text is dark ink on the window, unlike the labels made by Bold.
engine::Label* InkKey(GameObject* parent, const std::string& key, Vector2 size, Vector2 at, float fontSize) {
    engine::Label* label = W::Localized(parent, key, key, size, at, fontSize)->label.Get();
    label->color = INK;
    label->outlineWidth = 0;
    return label;
}

// A picture with its amount below; returns the amount label.
engine::Label* Content(GameObject* parent, const std::string& name, const std::string& sprite, Vector2 at, float icon) {
    // The holder is larger than the picture to leave room for the amount: an icon of 130 gets a
    // holder of 170 by 190, with the picture raised by 18 and the label's centre at -130 / 2 - 4 =
    // -69. The label is named after the content, such as TxtCoin, and is returned so that the
    // popup can fill it in.
    GameObject* go = GameObject::CreateUI(name, parent);
    go->GetRectTransform()->anchoredPosition = at;
    go->GetRectTransform()->sizeDelta = {icon + 40, icon + 60};
    TP::Picture("Icon", go, sprite, {icon, icon}, {0, 18});
    return Bold(go, "Txt" + name, {icon + 80, 50}, {0, -icon / 2 - 4}, 40);
}

// A countdown line: the timer picture and its label.
engine::Label* Timer(GameObject* parent, Vector2 at) {
    // The two parts meet without overlapping: the clock covers -160 to -100 and the text box, 260
    // wide around 30, starts at -100. Widening one means moving the other.
    GameObject* row = W::Image(parent, "Timer", "ui/toast", {360, 80}, at);
    TP::Picture("Clock", row, "ui/icon_timer", {60, 60}, {-130, 0});
    return Bold(row, "TxtTime", {260, 64}, {30, 0}, 40);
}

// Returns the fill's image, not the bar's object, because the owner shows progress by changing the
// fill amount. The fill is 12 smaller than its back in both directions, which leaves a rim of 6 on
// each side: a bar of 700 by 80 holds a fill of 688 by 68.
engine::Image* Bar(GameObject* parent, Vector2 size, Vector2 at) {
    GameObject* back = W::Image(parent, "Bar", "ui/progress_back", size, at);
    GameObject* fillGo = W::Image(back, "Fill", "ui/progress_fill", {size.x - 12, size.y - 12}, {0, 0});
    auto* fill = fillGo->GetComponent<engine::Image>();
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Horizontal;
    fill->fillKeepsBorders = true;
    // The bar starts empty and stays so until the owner sets an amount.
    fill->SetFillAmount(0);
    return fill;
}

// --- popups ------------------------------------------------------------------------------------

void PiggyBankPopup() {
    // The builder is only handed over here and makes its objects under the `parent` it is later
    // called with. It captures nothing, so it can run long after this function has returned.
    TP::RegisterOnce(SaleManager::PopupTemplate(SaleScreen::PiggyBank), [](GameObject* parent) {
        const Vector2 size{900, 1150};
        GameObject* window = nullptr;
        // The scope opens before PopupRoot adds the first component and lasts until the builder
        // returns, so the fields set below are all wired inside it. New components and wiring
        // belong after this line.
        engine::ConstructionScope scope;
        auto* popup = PopupRoot<PopupPiggyBank>(parent, "PopupPiggyBank", size, "PIGGY_BANK", window);
        TP::Picture("Glow", window, "fx/flash_ring", {520, 520}, {0, 240});
        TP::Picture("Piggy", window, "sale/piggy_bank", {420, 420}, {0, 240});
        InkKey(window, "PIGGY_BANK_DES", {760, 130}, {0, -30}, 38);
        // The bar, the coin at its left end and the amount on top share one height. The bar
        // reaches from -350 to 350, so the coin at -360 covers its left edge.
        popup->fillPiggyBank = Bar(window, {700, 80}, {0, -160});
        TP::Picture("Coin", window, "item/coin", {100, 100}, {-360, -160});
        popup->txtPiggyBank = Bold(window, "TxtPiggyBank", {400, 70}, {0, -158}, 46);
        // Both marks come from the popup's own limit, so they follow it when it changes. The half
        // mark sits at 0, under the middle of the bar, which is where a half full bar ends.
        Bold(window, "TxtMax", {200, 50}, {300, -230}, 32)->SetText(std::to_string(PopupPiggyBank::MAX_COIN));
        Bold(window, "TxtHalf", {200, 50}, {0, -230}, 32)->SetText(std::to_string(PopupPiggyBank::MAX_COIN / 2));
        // The button's first child is its locked look, shown below half full.
        GameObject* buy = W::Image(window, "BtnBuy", "ui/button_green", {420, 150}, {0, -390});
        // It has the button's full size and so hides the green face completely. Anything new on
        // the button has to be created after it, or it would lose its place as first child.
        GameObject* locked = W::Image(buy, "Locked", "ui/button_grey", {420, 150}, {0, 0});
        TP::Picture("Lock", locked, "ui/icon_lock", {70, 70}, {-150, 4});
        popup->priceTxt = Bold(buy, "TxtPrice", {300, 110}, {20, 4}, 50);
        // The button is only stored in the popup's field; no listener is added here.
        popup->btnBuy = buy->AddComponent<lib::qvm::UIButton>();
        return popup->GetGameObject();
    });
}

// Builds one row of the road with its parts wired to the item, including both reward layouts: one
// large reward, or up to three small ones. `index` does nothing but name the object, and the
// position is the caller's choice.
UIEndlessSaleItem* EndlessItem(GameObject* road, int index, Vector2 at, PopupEndlessSale* popup) {
    const Vector2 size{820, 170};
    GameObject* go = GameObject::CreateUI("Item" + std::to_string(index), road);
    go->GetRectTransform()->sizeDelta = size;
    go->GetRectTransform()->anchoredPosition = at;
    auto* item = go->AddComponent<UIEndlessSaleItem>();
    item->popup = popup;
    // It is 24 larger than the row each way and made before the panel, so 12 units of it show as a
    // rim on every side.
    item->unlockBackground = W::Image(go, "UnlockBackground", "ui/button_orange", {size.x + 24, size.y + 24}, {0, 0});
    W::Image(go, "Panel", "ui/panel", size, {0, 0});
    // Makes one reward cell and keeps its picture and amount label in the returned component. The
    // coin is only the first sprite; the image is kept so that it can be replaced by the real
    // reward's.
    auto widget = [](GameObject* parent, Vector2 at2, float icon, float font) {
        GameObject* w = GameObject::CreateUI("Reward", parent);
        w->GetRectTransform()->anchoredPosition = at2;
        w->GetRectTransform()->sizeDelta = {icon + 40, icon + 40};
        auto* info = w->AddComponent<EndlessSaleRewardWidget>();
        info->icon = TP::Picture("Icon", w, "rewards/coin", {icon, icon}, {0, 12})->GetComponent<engine::Image>();
        info->amount = Ink(w, "TxtAmount", {icon + 90, 44}, {0, -icon / 2 - 6}, font);
        return info;
    };
    // Both layouts are holders as large as the row and lie in the same place, so each can be shown
    // or hidden as a whole through its field.
    GameObject* one = GameObject::CreateUI("Reward1", go);
    one->GetRectTransform()->sizeDelta = size;
    item->reward1 = one;
    item->reward1Info = widget(one, {-180, 10}, 110, 40);
    GameObject* more = GameObject::CreateUI("RewardMore", go);
    more->GetRectTransform()->sizeDelta = size;
    item->rewardMore = more;
    // The cells land at -320, -170 and -20. The last one's label is 86 + 90 = 176 wide and so ends
    // at 68, short of the lock picture, which starts at 72, and of the price button, which starts
    // at 145.
    for (int i = 0; i < 3; ++i)
        item->rewardMoreItems.emplace_back(widget(more, {-320.0f + 150.0f * static_cast<float>(i), 12}, 86, 34));
    // PriceButton hands its label back through this variable, so txtPrice can only be taken after
    // the call.
    engine::Label* price = nullptr;
    item->buttonBuy = PriceButton(go, {250, 110}, {270, 0}, price);
    item->txtPrice = price;
    // The ring is centred on the price button and starts hidden.
    GameObject* fx = TP::Picture("Fx", go, "fx/flash_ring", {220, 220}, {270, 0});
    fx->SetActive(false);
    item->fx = fx;
    // The lock is one holder with the tint and the picture inside, so a single switch removes
    // both. It is made last, after everything it has to cover.
    GameObject* lock = GameObject::CreateUI("Lock", go);
    lock->GetRectTransform()->sizeDelta = size;
    // An alpha of 0.35 darkens the whole row while leaving its rewards readable.
    W::AddImage(lock, "", size, {0, 0})->color = engine::Color{0.1f, 0.12f, 0.25f, 0.35f};
    // Beside the price button, not on it: a long locked text fills the whole button.
    TP::Picture("LockIcon", lock, "ui/icon_lock", {64, 64}, {104, 0});
    item->lockGO = lock;
    return item;
}

// Builds the scrolling sale: a timer on top, then a road object that holds the packs, the road
// pieces and the lock effect. The packs and the effect are placed in the road's own coordinates,
// so they move and fade together with it.
void EndlessSalePopup() {
    TP::RegisterOnce(SaleManager::PopupTemplate(SaleScreen::EndlessSale), [](GameObject* parent) {
        const Vector2 size{1000, 1640};
        GameObject* window = nullptr;
        engine::ConstructionScope scope;
        auto* popup = PopupRoot<PopupEndlessSale>(parent, "PopupEndlessSale", size, "ENDLESS_SALE", window);
        popup->txtTime = Timer(window, {0, 660});
        InkKey(window, "ENDLESS_SALE_DES", {860, 70}, {0, 580}, 36);
        GameObject* road = GameObject::CreateUI("Road", window);
        road->GetRectTransform()->sizeDelta = {size.x, 1200};
        road->GetRectTransform()->anchoredPosition = {0, -60};
        // The group sits on the road and not on the window, so fading it leaves the title, timer
        // and close button as they are.
        popup->canvasGroup = road->AddComponent<engine::CanvasGroup>();
        // TOP is the middle of the first row and STEP the distance to the next: 450, 260, 70 and
        // so on. Rows are 170 high, which leaves a gap of 20. The road pieces are as long as one
        // step, so changing STEP moves rows and road together.
        constexpr float TOP = 450, STEP = 190;
        // The road runs down the left, between the packs.
        GameObject* flow = GameObject::CreateUI("RoadFlow", road);
        flow->GetRectTransform()->sizeDelta = {60, 1200};
        // Half a step of offset makes each piece run from one row's middle to the next. The first
        // is centred at 450 + 95 = 545 and the seventh at 450 - 1045 = -595, so the strip covers
        // 640 down to -690, more than the 1200 of its holder.
        for (int i = 0; i < 7; ++i) {
            GameObject* piece = TP::Picture("RoadPiece", flow, "sale/road", {STEP, 48},
                                            {0, TOP - STEP * (static_cast<float>(i) - 0.5f)});
            // The picture lies flat, 190 by 48; the quarter turn stands it upright, and its length
            // then fills exactly one step.
            piece->GetTransform()->SetLocalEulerAngles({0, 0, 90});
        }
        flow->GetRectTransform()->anchoredPosition = {0, 0};
        // At -455 the upright strip, 48 wide, covers -479 to -431. The packs' rims begin at 30 -
        // 422 = -392, so the two do not touch.
        flow->GetTransform()->SetLocalPosition({-455, 0, 0});
        auto* anim = GameObject::CreateUI("RoadAnim", flow)->AddComponent<engine::Animation>();
        // Nothing moves by itself: the popup picks a clip by the constants it is loaded under
        // here, so those names must stay the popup's own.
        anim->playAutomatically = false;
        anim->LoadClip("anim/sale/road", PopupEndlessSale::ROAD_CLIP);
        anim->LoadClip("anim/sale/road_once", PopupEndlessSale::ROAD_ONCE_CLIP);
        popup->roadAnim = anim;
        // The loop includes PACK_SHOW itself and so makes one row more than there are slots. The
        // cap gives that spare the height of the last slot: with five slots, for example, indexes
        // 4 and 5 would both get 450 - 760 = -310. The rows enter `sales` from top to bottom with
        // the spare at the end.
        for (int i = 0; i <= PopupEndlessSale::PACK_SHOW; ++i) {
            // The spare waits below the last slot.
            const float y = TOP - STEP * static_cast<float>(std::min(i, PopupEndlessSale::PACK_SHOW - 1));
            popup->sales.emplace_back(EndlessItem(road, i, {30, y}, popup));
        }
        // This is the first row's price button: rows are centred at 30 and the button 270 further
        // right, which gives 300, at the height TOP. Moving either one means moving this too.
        GameObject* lockBreak = TP::Picture("LockBreak", road, "sale/lock_break", {240, 240}, {300, TOP});
        lockBreak->SetActive(false);
        popup->lockBreak = lockBreak;
        return popup->GetGameObject();
    });
}

// Builds the timed offer with six amounts in one panel, two large on top and four small below. The
// labels are empty here; the popup fills them through its fields.
void SpecialOfferPopup() {
    TP::RegisterOnce(SaleManager::PopupTemplate(SaleScreen::SpecialOffer), [](GameObject* parent) {
        const Vector2 size{900, 1340};
        GameObject* window = nullptr;
        engine::ConstructionScope scope;
        auto* popup = PopupRoot<PopupSpecialOffer>(parent, "PopupSpecialOffer", size, "SPECIAL_OFFER", window);
        TP::Picture("Tag", window, "sale/special_offer", {260, 260}, {0, 425});
        popup->txtTimeCounter = Timer(window, {0, 250});
        GameObject* contents = W::Image(window, "Contents", "ui/panel", {800, 500}, {0, -60});
        popup->coinTxt = Content(contents, "Coin", "rewards/coin", {-180, 110}, 130);
        popup->heartTxt = Content(contents, "Heart", "rewards/heart_unlimited", {180, 110}, 130);
        // The four are 190 apart and their labels 100 + 80 = 180 wide, so neighbours keep 10
        // between them. A fifth would need a new spacing.
        popup->drillTxt = Content(contents, "Drill", "booster/drill", {-285, -120}, 100);
        popup->hammerTxt = Content(contents, "Hammer", "booster/hammer", {-95, -120}, 100);
        popup->toolBoxTxt = Content(contents, "Toolbox", "booster/extra_box", {95, -120}, 100);
        popup->magnetTxt = Content(contents, "Magnet", "booster/magnet", {285, -120}, 100);
        // The normal price, struck through, above what the offer costs.
        engine::Label* normal = Ink(window, "TxtPriceNormal", {300, 60}, {0, -365}, 40);
        normal->color = GREY_INK;
        // The line is a child of the label, so it moves and hides with the normal price.
        W::AddImage(GameObject::CreateUI("Strike", normal->GetGameObject()), "", {170, 6}, {0, 0})->color = STRIKE;
        // Mind the two similar fields: priceTxtSale holds the struck normal price, priceTxt the
        // price on the button.
        popup->priceTxtSale = normal;
        engine::Label* price = nullptr;
        popup->btnBuy = PriceButton(window, {420, 150}, {0, -500}, price);
        popup->priceTxt = price;
        return popup->GetGameObject();
    });
}

// Differs from the special offer in having no timer, no struck price and no heart amount.
void RemoveAdsPopup() {
    TP::RegisterOnce(SaleManager::PopupTemplate(SaleScreen::RemoveAds), [](GameObject* parent) {
        const Vector2 size{900, 1200};
        GameObject* window = nullptr;
        engine::ConstructionScope scope;
        auto* popup = PopupRoot<PopupRemoveAds>(parent, "PopupRemoveAds", size, "REMOVE_ADS", window);
        TP::Picture("NoAds", window, "rewards/no_ads_big", {340, 340}, {0, 320});
        InkKey(window, "REMOVE_ADS_DES", {760, 70}, {0, 120}, 40);
        GameObject* contents = W::Image(window, "Contents", "ui/panel", {800, 330}, {0, -110});
        // All five share one row. The coin's holder is 150 wide and the others 135, so the first
        // step is 165 and the rest 150; the last holder ends at 382.5, inside the panel's edge at
        // 400.
        popup->coinTxt = Content(contents, "Coin", "rewards/coin", {-300, 10}, 110);
        popup->drillTxt = Content(contents, "Drill", "booster/drill", {-135, 10}, 95);
        popup->hammerTxt = Content(contents, "Hammer", "booster/hammer", {15, 10}, 95);
        popup->toolBoxTxt = Content(contents, "Toolbox", "booster/extra_box", {165, 10}, 95);
        popup->magnetTxt = Content(contents, "Magnet", "booster/magnet", {315, 10}, 95);
        engine::Label* price = nullptr;
        popup->btnBuy = PriceButton(window, {420, 150}, {0, -410}, price);
        popup->priceTxt = price;
        return popup->GetGameObject();
    });
}

void GiftCouponPopup() {
    TP::RegisterOnce(SaleManager::PopupTemplate(SaleScreen::GiftCoupon), [](GameObject* parent) {
        const Vector2 size{900, 1150};
        GameObject* window = nullptr;
        engine::ConstructionScope scope;
        auto* popup = PopupRoot<PopupGiftCoupon>(parent, "PopupGiftCoupon", size, "GIFT_COUPON", window);
        // Made before the ticket so that the flash appears behind it, at the same centre, and
        // hidden until the popup turns it on.
        GameObject* fx = TP::Picture("AppearFx", window, "fx/flash_ring", {560, 560}, {0, 230});
        fx->SetActive(false);
        popup->appearFx = fx;
        TP::Picture("Ticket", window, "sale/gift_coupon", {440, 440}, {0, 230});
        popup->txtMultiply = Bold(window, "TxtMultiply", {260, 130}, {-40, 230}, 96);
        popup->txtDescription = Ink(window, "TxtDescription", {760, 150}, {0, -60}, 40);
        popup->txtTime = Timer(window, {0, -190});
        GameObject* claim = W::TextButton(window, "BtnClaim", "ui/button_green", "CLAIM", {420, 150}, {0, -380});
        // The claim handler is bound right here, by member function, so the popup has no field for
        // this button.
        W::OnClick(claim, &PopupGiftCoupon::OnClickClaim);
        return popup->GetGameObject();
    });
}

// --- home icons --------------------------------------------------------------------------------

template <typename Icon>
Icon* IconRoot(GameObject* parent, const char* name, const std::string& sprite, void (Icon::*onClick)()) {
    // Builds the part common to the icons: a root of 180 by 180 that carries the component, the
    // picture and the button. Callers add their caption or bar below the picture.
    GameObject* root = GameObject::CreateUI(name, parent);
    root->GetRectTransform()->sizeDelta = {180, 180};
    auto* icon = root->AddComponent<Icon>();
    // This must stay the root's first child, because the piggy bank icon fetches its picture as
    // child 0 to animate it.
    TP::Picture("Icon", root, sprite, {136, 136}, {0, 22});
    engine::Ref<Icon> self(icon);
    // An invisible image takes the touches for the whole root, so presses on the caption area or
    // beside the smaller picture of 136 count as well. It is clear through its alpha of 0, yet
    // still has to be a raycast target.
    auto* button = root->AddComponent<engine::Image>();
    button->color = engine::Color{1, 1, 1, 0};
    button->raycastTarget = true;
    // The listener holds a reference that is checked on each press, so a press after the icon has
    // gone calls nothing.
    root->AddComponent<lib::qvm::UIButton>()->onClick.AddListener([self, onClick] {
        if (Icon* i = self.Get()) (i->*onClick)();
    });
    return icon;
}

// Returns the label so that an icon with changing text can keep it.
engine::Label* Caption(GameObject* root) {
    GameObject* back = W::Image(root, "Caption", "ui/toast", {180, 52}, {0, -62});
    return Bold(back, "Txt", {164, 46}, {0, 0}, 28);
}

void Icons() {
    TP::RegisterOnce(SaleManager::IconTemplate(SaleScreen::PiggyBank), [](GameObject* parent) {
        engine::ConstructionScope scope;
        auto* icon = IconRoot<PiggyBankHomeIcon>(parent, "PiggyBankHomeIcon", "sale/piggy_bank",
                                                 &PiggyBankHomeIcon::OnClickPiggyBank);
        // Only the picture is animated, so the bar and its text, which hang on the root, stay
        // still.
        GameObject* pig = icon->GetGameObject()->GetTransform()->GetChild(0)->GetGameObject();
        auto* anim = pig->AddComponent<engine::Animation>();
        anim->playAutomatically = false;
        anim->LoadClip("anim/sale/piggy_bank_full", PiggyBankHomeIcon::CLIP_FULL);
        anim->LoadClip("anim/sale/piggy_bank_idle", PiggyBankHomeIcon::CLIP_IDLE);
        // The component is switched off as well as kept from autoplay, so it has to be enabled
        // before a clip can run.
        anim->SetEnabled(false);
        icon->animPiggyBank = anim;
        // The bar takes the place and size that the caption has on the other icons, and its text
        // is made afterwards to lie on top.
        icon->fillPiggyBank = Bar(icon->GetGameObject(), {180, 52}, {0, -62});
        icon->txtFillPiggyBank = Bold(icon->GetGameObject(), "TxtFill", {168, 44}, {0, -60}, 24);
        return icon->GetGameObject();
    });
    TP::RegisterOnce(SaleManager::IconTemplate(SaleScreen::EndlessSale), [](GameObject* parent) {
        engine::ConstructionScope scope;
        auto* icon = IconRoot<EndlessSaleHomeIcon>(parent, "EndlessSaleHomeIcon", "sale/endless_sale",
                                                   &EndlessSaleHomeIcon::OnClick);
        icon->txtTime = Caption(icon->GetGameObject());
        return icon->GetGameObject();
    });
    TP::RegisterOnce(SaleManager::IconTemplate(SaleScreen::SpecialOffer), [](GameObject* parent) {
        engine::ConstructionScope scope;
        auto* icon = IconRoot<SpecialOfferHomeIcon>(parent, "SpecialOfferHomeIcon", "sale/special_offer",
                                                    &SpecialOfferHomeIcon::OnClickSpecialOffer);
        icon->txtTime = Caption(icon->GetGameObject());
        return icon->GetGameObject();
    });
    TP::RegisterOnce(SaleManager::IconTemplate(SaleScreen::RemoveAds), [](GameObject* parent) {
        engine::ConstructionScope scope;
        auto* icon = IconRoot<RemoveAdsHomeIcon>(parent, "RemoveAdsHomeIcon", "rewards/no_ads",
                                                 &RemoveAdsHomeIcon::OnClickRemoveAds);
        // This caption is built by hand because its text is a fixed localized word; the icon needs
        // no label field for it.
        GameObject* back = W::Image(icon->GetGameObject(), "Caption", "ui/toast", {180, 52}, {0, -62});
        W::Localized(back, "Txt", "NO_ADS", {164, 46}, {0, 0}, 28);
        return icon->GetGameObject();
    });
    TP::RegisterOnce(SaleManager::IconTemplate(SaleScreen::GiftCoupon), [](GameObject* parent) {
        engine::ConstructionScope scope;
        auto* icon = IconRoot<CouponHomeIcon>(parent, "CouponHomeIcon", "sale/gift_coupon", &CouponHomeIcon::OnClick);
        icon->txtTime = Caption(icon->GetGameObject());
        // The badge pokes out of the icon's corner on purpose: it ends at 100 to the right and 110
        // at the top, while the root ends at 90.
        GameObject* badge = W::Image(icon->GetGameObject(), "Badge", "ui/badge_count", {90, 60}, {55, 80});
        icon->txtMultiply = Bold(badge, "TxtMultiply", {84, 52}, {0, 2}, 32);
        return icon->GetGameObject();
    });
}

}  // namespace

// The calls do not use each other's results, so their order is free. A new sale screen needs its
// popup function called here and its icon added to Icons.
void RegisterSaleTemplates() {
    PiggyBankPopup();
    EndlessSalePopup();
    SpecialOfferPopup();
    RemoveAdsPopup();
    GiftCouponPopup();
    Icons();
}

}  // namespace KRV::Sale
