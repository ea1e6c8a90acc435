#pragma once
// The pieces both shop templates are built from: ink and bold labels, the
// green price button, the coupon badge and the free-coin block.
#include <string>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "game/nGame/nShopSale/ShopWindowFit.h"
#include "game/nUI/TemplateParts.h"
#include "game/nUI/nSetting/PopupWidgets.h"
#include "lib/qvm/UIButton.h"

namespace KRV::Sale::ShopParts {

using engine::GameObject;
using engine::Vector2;
using W = nUI::nSetting::PopupWidgets;
namespace TP = nUI::TemplateParts;

inline const engine::Color INK{0.16f, 0.22f, 0.42f, 1};

inline engine::Label* Ink(GameObject* parent, const std::string& name, Vector2 size, Vector2 at, float fontSize) {
    engine::Label* label = W::Label(parent, name, "", size, at, fontSize);
    label->color = INK;
    label->outlineWidth = 0;
    return label;
}

inline engine::Label* Bold(GameObject* parent, const std::string& name, Vector2 size, Vector2 at, float fontSize) {
    engine::Label* label = TP::Text(name, parent, fontSize, size);
    label->GetRectTransform()->anchoredPosition = at;
    return label;
}

// A green buy button with its price label.
inline lib::qvm::UIButton* PriceButton(GameObject* parent, Vector2 size, Vector2 at, engine::Label*& price) {
    GameObject* go = W::Image(parent, "BtnBuy", "ui/button_green", size, at);
    price = Bold(go, "TxtPrice", {size.x - 30, size.y - 20}, {0, 4}, 44);
    return go->AddComponent<lib::qvm::UIButton>();
}

// The "x3" badge shown while a gift coupon runs.
inline GameObject* CouponBadge(GameObject* parent, Vector2 at, engine::Label*& multiply) {
    GameObject* badge = W::Image(parent, "Coupon", "ui/badge_count", {110, 70}, at);
    multiply = Bold(badge, "TxtMultiply", {100, 60}, {0, 2}, 38);
    badge->SetActive(false);
    return badge;
}

template <typename P>
void FreeCoinBlock(GameObject* window, P* popup) {
    GameObject* block = W::Image(window, "FreeCoin", "ui/panel", {920, 170}, {0, 680});
    TP::Picture("Coin", block, "item/coin", {110, 110}, {-370, 0});
    engine::Label* title = W::Localized(block, "TxtTitle", "FREE_COINS", {400, 60}, {-90, 30}, 44)->label.Get();
    title->color = INK;
    title->outlineWidth = 0;
    Ink(block, "TxtAmount", {400, 60}, {-90, -35}, 48)->SetText("+" + std::to_string(P::FREE_COINS));
    GameObject* claim = W::Image(block, "BtnGetCoin", "ui/button_orange", {280, 120}, {290, 0});
    TP::Picture("Video", claim, "ui/icon_play", {60, 60}, {-85, 4});
    W::Localized(claim, "Text", "FREE", {170, 90}, {35, 4}, 44);
    W::OnClick<P>(claim, &P::OnClickAdsFreeCoin);
    GameObject* wait = W::Image(block, "BtnCountdown", "ui/button_grey", {280, 120}, {290, 0});
    TP::Picture("Timer", wait, "ui/icon_timer", {60, 60}, {-90, 4});
    popup->txtCountdown = Bold(wait, "TxtCountdown", {180, 90}, {35, 4}, 40);
    wait->SetActive(false);
    popup->goFreeCoin = block;
    popup->btnGetCoin = claim;
    popup->btnCountdown = wait;
}

// The shop's root (its own canvas), the framed window and the close button;
// built inside the caller's construction scope.
template <typename P>
P* ShopRoot(GameObject* parent, const char* name, GameObject*& window) {
    const Vector2 size{1020, 1760};
    GameObject* root = GameObject::CreateUI(name, parent);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->overrideSorting = true;
    window = W::Frame(root, size, "SHOP");
    // Below the coin counter, which shows over the shop.
    window->GetRectTransform()->anchoredPosition = {0, -80};
    GameObject* fit = GameObject::CreateUI("WindowFit", window->Parent());
    fit->GetRectTransform()->StretchToParent();
    window->GetTransform()->SetParent(fit->GetTransform(), false);
    auto* fitter = fit->AddComponent<ShopWindowFit>();
    fitter->window = window;
    fitter->topReserve = 160;  // the counters' strip: the window's top edge at full size
    auto* popup = root->AddComponent<P>();
    popup->canvasShop = canvas;
    GameObject* close = W::Image(window, "BtnClose", "ui/icon_close", {110, 110}, {size.x / 2 - 70, size.y / 2 - 70});
    close->AddComponent<lib::qvm::UIButton>()->onClick.AddListener([] {
        if (P* shop = P::gInstance()) shop->HHide();
    });
    return popup;
}

}  // namespace KRV::Sale::ShopParts
