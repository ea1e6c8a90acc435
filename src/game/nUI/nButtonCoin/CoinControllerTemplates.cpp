// The coin button as the game scene builds it, and the default templates of
// the pieces its flights use.
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/nGame/nController/SoundController.h"
#include "game/nUI/TemplateParts.h"
#include "game/nUI/nButtonCoin/CoinController.h"
#include "lib/qvm/UIButtonScale.h"

namespace nUI::nButtonCoin {

using engine::GameObject;

namespace {
using nUI::TemplateParts::Picture;
using nUI::TemplateParts::RegisterOnce;
using nUI::TemplateParts::Text;
constexpr float COIN_SPIN_SECONDS = 1.0f;

}  // namespace

// The four flying pieces and effects that the controller names in its string fields are registered
// here under those same default names, and FlyScrew as well. Renaming a template here without
// changing the matching field leaves the controller asking for a name that is not registered.
void CoinController::RegisterTemplates() {
    RegisterOnce("FlyCoin", [](GameObject* parent) {
        GameObject* coin = Picture("FlyCoin", parent, "item/coin", {72, 72});
        auto* spin = coin->AddComponent<engine::SkeletonAnimation>();
        // The spin has one entry, one second long. It and the starting animation use the same
        // constant, so the name that is started is one that exists.
        spin->SetAnimations({{COIN_ANIMATION, COIN_SPIN_SECONDS}});
        spin->startingAnimation = COIN_ANIMATION;
        return coin;
    });
    RegisterOnce("FlyScrew", [](GameObject* parent) {
        return Picture("FlyScrew", parent, "screw/screw_phillips_grey", {64, 64});
    });
    RegisterOnce("FlyHeartUnlimited", [](GameObject* parent) {
        return Picture("FlyHeartUnlimited", parent, "item/heart_unlimited", {120, 120});
    });
    RegisterOnce("CoinCollectedFX", [](GameObject* parent) {
        return Picture("CoinCollectedFX", parent, "ui/icon_star", {56, 56});
    });
    RegisterOnce("FxHeart", [](GameObject* parent) { return Picture("FxHeart", parent, "item/heart", {96, 96}); });
}

CoinController* CoinController::Create(GameObject* parent) {
    // Registered before the button is built, so the piece names are known by the time a controller
    // exists to ask for them.
    RegisterTemplates();
    GameObject* root = GameObject::CreateUI(TEMPLATE, parent);
    auto* rect = root->GetRectTransform();
    // Anchor and pivot are both the top centre, so the button hangs 40 units below its parent's
    // top edge whatever the parent's height.
    rect->anchorMin = rect->anchorMax = {0.5f, 1.0f};
    rect->pivot = {0.5f, 1.0f};
    rect->anchoredPosition = {0, -40};
    rect->sizeDelta = {320, 110};

    GameObject* button = Picture("BtnCoin", root, "ui/button_blue", {320, 110});
    button->GetComponent<engine::Image>()->raycastTarget = true;
    button->AddComponent<lib::qvm::UIButtonScale>();
    GameObject* icon = Picture("Coin", button, "item/coin", {96, 96});
    icon->GetRectTransform()->anchoredPosition = {-110, 0};
    engine::Label* amount = Text("TxtCoin", button, 48, {200, 90});
    amount->GetRectTransform()->anchoredPosition = {30, 0};
    GameObject* badge = Picture("Coupon", button, "ui/badge_count", {84, 56});
    badge->GetRectTransform()->anchoredPosition = {150, 40};
    engine::Label* badgeText = Text("TxtCoupon", badge, 30, {84, 56});
    // Starts hidden; ShowCoupon decides later whether it shows.
    badge->SetActive(false);

    // Opened before the controller is added and held until the return, so every field below is
    // filled within the scope.
    engine::ConstructionScope scope;
    auto* controller = root->AddComponent<CoinController>();
    controller->btnCoin = button;
    // The icon's own transform, not the button's, so the stored target moves with the coin
    // picture.
    controller->coinPos = icon->GetTransform();
    controller->txtCoinAmount = amount;
    controller->coupon = badge;
    controller->couponTxt = badgeText;
    auto* audio = root->AddComponent<engine::AudioSource>();
    // Creating the button must be silent; the clip belongs to PlayCoinAudio.
    audio->playOnAwake = false;
    audio->clip = engine::AudioClip::Load("audioCoin");
    // Through the game's mixer, so the saved Sound switch silences it too.
    if (auto* sound = nGame::nController::SoundController::gInstance(); sound && sound->volumeGroup)
        audio->outputAudioMixerGroup = sound->volumeGroup->Master();
    // With no sound controller or volume group yet, the source is still handed over and keeps its
    // default output.
    controller->audioCoin = audio;
    return controller;
}

}  // namespace nUI::nButtonCoin
