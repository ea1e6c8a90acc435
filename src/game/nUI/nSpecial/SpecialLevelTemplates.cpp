// The three special-level popups as the game scene makes them, in the look of
// the other code-built popups: the framed window over a dimmed screen.
#include <memory>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/anim/Animator.h"
#include "game/nUI/TemplateParts.h"
#include "game/nUI/nSetting/PopupWidgets.h"
#include "game/nUI/nSpecial/PopupPlaySpecialLevel.h"
#include "game/nUI/nSpecial/PopupQuitSpecialLevel.h"
#include "game/nUI/nSpecial/PopupWinSpecialLevel.h"
#include "lib/qvm/UIButton.h"
#include "lib/qvm/UIButtonScale.h"

namespace nUI::nSpecial {

using engine::GameObject;
using engine::Vector2;
using W = nSetting::PopupWidgets;

namespace {

// All measures follow from the icon size. At 120 the panel is 312 x 156, the icon spans x from
// -132 to -12, and the amount takes over at -12 and runs to 156, the panel's right edge. Changing
// one factor alone breaks that fit.
SpecialRewardWidget* Reward(GameObject* window, Vector2 at, float iconSize, float fontSize) {
    GameObject* go = W::Image(window, "Reward", "ui/panel", {iconSize * 2.6f, iconSize * 1.3f}, at);
    auto* widget = go->AddComponent<SpecialRewardWidget>();
    widget->icon =
        W::Image(go, "Icon", "item/coin", {iconSize, iconSize}, {-iconSize * 0.6f, 0})->GetComponent<engine::Image>();
    widget->amount = W::Label(go, "Amount", "", {iconSize * 1.4f, iconSize}, {iconSize * 0.6f, 0}, fontSize);
    return widget;
}

// The win popup's entrance: its end is the animation event that readies the claim button.
std::shared_ptr<const engine::AnimatorController> EntranceController() {
    // Built on the first call and then shared by every win popup made later; it is handed out as
    // const, so one popup cannot change it for the others.
    static auto controller = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        // The event's time and the state's length use the same constant, 0.5 seconds, so the event
        // stays at the very end of the entrance if the constant changes.
        c->states.push_back(
            {"Show",
             PopupWinSpecialLevel::SHOW_ANIMATION_SECONDS,
             false,
             1.0f,
             nullptr,
             {{PopupWinSpecialLevel::SHOW_ANIMATION_SECONDS, PopupWinSpecialLevel::ANIM_COMPLETE_EVENT}}});
        // Has to match the name of the state added above.
        c->defaultState = "Show";
        return std::shared_ptr<const engine::AnimatorController>(c);
    }();
    return controller;
}

}  // namespace

void PopupPlaySpecialLevel::RegisterTemplate() {
    TemplateParts::RegisterOnce(TEMPLATE, [](GameObject* parent) {
        const Vector2 size{900, 1200};
        GameObject* root = GameObject::CreateUI("PopupPlaySpecialLevel", parent);
        GameObject* window = W::Frame(root, size, "SPECIAL_LEVEL");
        // The picture depends on the level in play, so SShow sets the sprite each time the offer
        // opens.
        auto* banner = W::Image(window, "Banner", "", {720, 360}, {0, 230})->GetComponent<engine::Image>();
        SpecialRewardWidget* reward = Reward(window, {0, -120}, 120, 64);
        // The buttons can be wired before the popup component exists, since OnClick looks up the
        // live popup only when a click comes.
        W::OnClick(W::TextButton(window, "BtnPlay", "ui/button_green", "PLAY", {520, 140}, {0, -400}),
                   &PopupPlaySpecialLevel::Play);
        // This corner button calls Hide, which opens the quit question, where the close buttons of
        // the settings popups close their window directly.
        W::OnClick(W::Image(window, "BtnClose", "ui/icon_close", {120, 120}, {size.x / 2 - 70, size.y / 2 - 70}),
                   &PopupPlaySpecialLevel::Hide);
        // The scope lasts to the end of the lambda, so it spans both adding the component and
        // filling its fields. Assignments to the popup belong after this line.
        engine::ConstructionScope scope;
        auto* popup = root->AddComponent<PopupPlaySpecialLevel>();
        popup->image = banner;
        popup->rewardInfoController = reward;
        return root;
    });
}

void PopupQuitSpecialLevel::RegisterTemplate() {
    TemplateParts::RegisterOnce(TEMPLATE, [](GameObject* parent) {
        const Vector2 size{860, 720};
        GameObject* root = GameObject::CreateUI("PopupQuitSpecialLevel", parent);
        GameObject* window = W::Frame(root, size, "SPECIAL_LEVEL");
        W::Localized(window, "TxtDescription", "QUIT_SPECIAL_LEVEL_DES", {720, 220}, {0, 60}, 48);
        // The two buttons mirror each other around the centre: 330 wide at -185 and 185, they span
        // -350 to -20 and 20 to 350. That leaves 40 units between them and 80 to each side of the
        // 860-unit window.
        W::OnClick(W::TextButton(window, "BtnQuit", "ui/button_red", "LEAVE", {330, 130}, {-185, -210}),
                   &PopupQuitSpecialLevel::OnClickQuit);
        W::OnClick(W::TextButton(window, "BtnContinue", "ui/button_green", "CONTINUE", {330, 130}, {185, -210}),
                   &PopupQuitSpecialLevel::OnClickContinue);
        // This popup has no fields to fill: its handlers work from the live offer and the saved
        // data, so adding the component is enough.
        root->AddComponent<PopupQuitSpecialLevel>();
        return root;
    });
}

void PopupWinSpecialLevel::RegisterTemplate() {
    TemplateParts::RegisterOnce(TEMPLATE, [](GameObject* parent) {
        const Vector2 size{900, 1000};
        GameObject* root = GameObject::CreateUI("PopupWinSpecialLevel", parent);
        GameObject* window = W::Frame(root, size, "CONGRATULATIONS");
        W::Image(window, "Star", "ui/icon_star", {260, 260}, {0, 230});
        // With an icon size of 150 the panel is 390 x 195 and reaches from 77.5 down to -117.5. It
        // clears the star, which ends at 100, and the claim button, which begins at -250.
        SpecialRewardWidget* reward = Reward(window, {0, -20}, 150, 80);
        GameObject* claim = W::TextButton(window, "BtnClaim", "ui/button_green", "CLAIM", {520, 140}, {0, -320});
        W::OnClick(claim, &PopupWinSpecialLevel::OnClaimClick);
        // Sits on the same object as the click handler; the popup sets it off through btnClaim
        // once the entrance has ended.
        auto* scale = claim->AddComponent<lib::qvm::UIButtonScale>();
        auto* anim = window->AddComponent<engine::Animator>();
        anim->SetController(EntranceController());
        engine::ConstructionScope scope;
        auto* popup = root->AddComponent<PopupWinSpecialLevel>();
        // Start uses the reward widget and the animator, so both must be set before it runs.
        // Without the animator the completion event is not hooked and the claim button's scaling
        // does not begin, though a click on it still pays.
        popup->reward = reward;
        popup->btnClaim = scale;
        popup->showAnimation = anim;
        return root;
    });
}

}  // namespace nUI::nSpecial
