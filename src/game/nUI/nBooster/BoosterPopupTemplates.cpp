// The booster, feature, rename and loading popups as the game builds them: the
// popup frame over a dimmed screen, the picture, the texts and the buttons.
#include "engine/Scene.h"
#include "engine/ui/InputField.h"
#include "game/nUI/TemplateParts.h"
#include "game/nUI/nBooster/PopupBuyBooster.h"
#include "game/nUI/nBooster/PopupLoading.h"
#include "game/nUI/nBooster/PopupNewFeature.h"
#include "game/nUI/nBooster/PopupRename.h"
#include "game/nUI/nBooster/PopupUnlockBooster.h"
#include "game/nUI/nSetting/PopupWidgets.h"
#include "lib/qvm/UIButton.h"

namespace nUI::nBooster {

using engine::GameObject;
using engine::Vector2;
using W = nSetting::PopupWidgets;

namespace {
// Popup is the class whose gInstance the click asks for, so one helper serves differently typed
// popups. The position follows from the window size: 860 by 1000 gives {360, 430}, 860 by 760
// gives {360, 310}. Pass the same size that went to the frame, or the button leaves its corner.
template <typename Popup>
void CloseButton(GameObject* window, Vector2 size) {
    GameObject* go = W::Image(window, "BtnClose", "ui/icon_close", {120, 120}, {size.x / 2 - 70, size.y / 2 - 70});
    go->AddComponent<lib::qvm::UIButton>()->onClick.AddListener([] {
        // The popup is looked up at the click rather than captured, so the listener holds no
        // pointer that could outlive it. The call goes through HHide, so a popup that overrides
        // it, as PopupRename does, runs its own closing steps here too.
        if (Popup* popup = Popup::gInstance()) popup->HHide();
    });
}

// Makes a dark blue label without outline, for text lying on the light parts of a popup. The label
// starts with no text; the popup fills it later, or an input field does when it is handed over as
// its textComponent.
engine::Label* Body(GameObject* window, const std::string& name, Vector2 size, Vector2 at, float fontSize) {
    engine::Label* label = W::Label(window, name, "", size, at, fontSize);
    label->color = engine::Color{0.16f, 0.22f, 0.42f, 1};
    label->outlineWidth = 0;
    return label;
}
}  // namespace

void PopupBuyBooster::RegisterTemplate() {
    // The builder captures nothing: what it needs comes from the parent and from constants, so it
    // can run long after this function has returned. Open hands RegisterTemplate to Obtain, which
    // ties the template's name to this builder.
    TemplateParts::RegisterOnce(TEMPLATE, [](GameObject* parent) {
        const Vector2 size{860, 1000};
        GameObject* root = GameObject::CreateUI("PopupBuyBooster", parent);
        GameObject* window = W::Frame(root, size, "");
        // Fetched before any other label is added to the window, so the search can only meet the
        // one that came with the frame. Moved below the Body call, it could pick up the content
        // text instead.
        engine::Label* title = window->GetComponentInChildren<engine::Label>(true);
        // Opened before the component is added and alive until the builder returns, so the popup's
        // references are all filled in while the scope is still open. Keep new assignments to the
        // popup inside it.
        engine::ConstructionScope scope;
        auto* popup = root->AddComponent<PopupBuyBooster>();
        CloseButton<PopupBuyBooster>(window, size);
        W::Image(window, "IconBack", "ui/booster_button", {300, 300}, {0, 180});
        // Created after IconBack at the same position, and smaller (220 against 300), so the
        // backing shows as a border of 40 on each side.
        popup->imgIcon = W::AddImage(GameObject::CreateUI("Icon", window), "", {220, 220}, {0, 180});
        popup->txtContent = Body(window, "TxtContent", {700, 160}, {0, -60}, 40);
        // Three for coins.
        GameObject* buy = W::Image(window, "BtnGetIt", "ui/button_green", {340, 130}, {-190, -330});
        TemplateParts::Picture("Coin", buy, "item/coin", {70, 70}, {-90, 4});
        popup->txtCost = TemplateParts::Text("TxtCost", buy, 52, {200, 100});
        popup->txtCost->GetRectTransform()->anchoredPosition = {40, 4};
        engine::Label* amount = TemplateParts::Text("TxtAmount", buy, 36, {120, 50});
        // Built from the same constant that OnClickGetIt grants by, so the button reads "x3" and
        // three boosters arrive. Change the constant, not the text.
        amount->SetText("x" + std::to_string(BOOSTERS_PER_PURCHASE));
        amount->GetRectTransform()->anchoredPosition = {120, 40};
        W::OnClick(buy, &PopupBuyBooster::OnClickGetIt);
        // One for a video.
        GameObject* ads = W::Image(window, "BtnFreeAds", "ui/button_orange", {340, 130}, {190, -330});
        TemplateParts::Picture("Video", ads, "ui/icon_play", {70, 70}, {-100, 4});
        W::Localized(ads, "Text", "FREE", {200, 100}, {40, 4}, 48);
        W::OnClick(ads, &PopupBuyBooster::OnClickAds);
        // Kept so that Show can switch the video button on or off at each opening. The coin button
        // does not move when this one is hidden. Both are 340 wide and their positions are 380
        // apart, which leaves a gap of 40.
        popup->btnFreeAds = ads;
        popup->txtTitle = title;
        return root;
    });
}

void PopupUnlockBooster::RegisterTemplate() {
    TemplateParts::RegisterOnce(TEMPLATE, [](GameObject* parent) {
        const Vector2 size{860, 1000};
        GameObject* root = GameObject::CreateUI("PopupUnlockBooster", parent);
        GameObject* window = W::Frame(root, size, "");
        // As in the buy popup, the frame's own label must be found before Body adds another one to
        // the window.
        engine::Label* title = window->GetComponentInChildren<engine::Label>(true);
        engine::ConstructionScope scope;
        auto* popup = root->AddComponent<PopupUnlockBooster>();
        W::Image(window, "IconBack", "ui/booster_button", {300, 300}, {0, 160});
        popup->imgIcon = W::AddImage(GameObject::CreateUI("Icon", window), "", {220, 220}, {0, 160});
        popup->txtContent = Body(window, "TxtContent", {700, 160}, {0, -80}, 40);
        // The only button of this popup: no close button is added, so the player leaves through
        // OnClickGetIt, which also hands out the free use.
        GameObject* getIt = W::TextButton(window, "BtnGetIt", "ui/button_green", "GET_IT", {420, 130}, {0, -330});
        W::OnClick(getIt, &PopupUnlockBooster::OnClickGetIt);
        popup->txtTitle = title;
        return root;
    });
}

void PopupNewFeature::RegisterTemplate() {
    TemplateParts::RegisterOnce(TEMPLATE, [](GameObject* parent) {
        const Vector2 size{860, 1000};
        GameObject* root = GameObject::CreateUI("PopupNewFeature", parent);
        GameObject* window = W::Frame(root, size, "NEW_FEATURE");
        engine::ConstructionScope scope;
        auto* popup = root->AddComponent<PopupNewFeature>();
        popup->imgIcon = W::AddImage(GameObject::CreateUI("Icon", window), "", {360, 360}, {0, 120});
        // This label carries the name of the feature, set by Show. The frame's heading stays
        // "NEW_FEATURE" for every feature, so it needs no reference here.
        popup->txtTitle = TemplateParts::Text("TxtTitle", window, 56, {700, 100});
        popup->txtTitle->GetRectTransform()->anchoredPosition = {0, -150};
        GameObject* getIt = W::TextButton(window, "BtnGetIt", "ui/button_green", "GET_IT", {420, 130}, {0, -330});
        W::OnClick(getIt, &PopupNewFeature::GetIt);
        return root;
    });
}

void PopupRename::RegisterTemplate() {
    TemplateParts::RegisterOnce(TEMPLATE, [](GameObject* parent) {
        const Vector2 size{860, 760};
        GameObject* root = GameObject::CreateUI("PopupRename", parent);
        GameObject* window = W::Frame(root, size, "YOUR_NAME");
        engine::ConstructionScope scope;
        auto* popup = root->AddComponent<PopupRename>();
        CloseButton<PopupRename>(window, size);
        GameObject* field = W::Image(window, "Input", "ui/panel", {660, 120}, {0, 40});
        auto* input = field->AddComponent<engine::InputField>();
        // The only limit on a name's length in this popup; OnClickConfirm checks just that the
        // text is not empty.
        input->characterLimit = 16;
        // A name is shown as typed; the field never reads tags.
        engine::Label* text = Body(field, "Text", {600, 100}, {0, 0}, 48);
        text->richText = false;
        input->textComponent = text;
        // Uses the same box as the typed text, so the hint stands where the name will appear. The
        // paler colour tells the two apart.
        auto* placeholder = W::Localized(field, "Placeholder", "ENTER_NAME", {600, 100}, {0, 0}, 44);
        placeholder->label->color = engine::Color{0.5f, 0.55f, 0.65f, 1};
        placeholder->label->outlineWidth = 0;
        input->placeholder = placeholder->label;
        GameObject* confirm = W::TextButton(window, "BtnConfirm", "ui/button_green", "CONFIRM", {420, 130}, {0, -200});
        W::OnClick(confirm, &PopupRename::OnClickConfirm);
        // The grey cover takes the taps meant for the confirm button while the name is empty.
        GameObject* cover = W::TextButton(window, "BtnDisable", "ui/button_grey", "CONFIRM", {420, 130}, {0, -200});
        popup->inputField = input;
        popup->btnDisable = cover;
        return root;
    });
}

void PopupLoading::RegisterTemplate() {
    TemplateParts::RegisterOnce(TEMPLATE, [](GameObject* parent) {
        GameObject* root = GameObject::CreateUI("PopupLoading", parent);
        root->GetRectTransform()->StretchToParent();
        GameObject* content = GameObject::CreateUI("Content", root);
        content->GetRectTransform()->StretchToParent();
        // Black at 80 percent opacity, so the scene behind stays faintly visible.
        content->AddComponent<engine::Image>()->color = engine::Color{0, 0, 0, 0.8f};
        engine::ConstructionScope scope;
        auto* popup = root->AddComponent<PopupLoading>();
        W::Localized(content, "TxtLoading", "LOADING", {800, 120}, {0, 80}, 72);
        // The quick break's bonus: five coins for coming back.
        GameObject* badge = W::Image(content, "ExtraCoin", "ui/toast", {360, 120}, {0, -120});
        GameObject* coin = TemplateParts::Picture("Coin", badge, "item/coin", {80, 80}, {-90, 4});
        engine::Label* bonus = TemplateParts::Text("TxtCoin", badge, 52, {160, 100});
        bonus->SetText("+" + std::to_string(QUICK_BREAK_COINS));
        bonus->GetRectTransform()->anchoredPosition = {40, 4};
        popup->extraCoin = badge;
        // The coin's transform is where HHide starts the flying coins.
        popup->tfCoin = coin->GetTransform();
        // The badge starts switched off because its active state decides the payment: HHide pays
        // only while it is on. SetupAdsBreak turns it on for a quick break.
        badge->SetActive(false);
        return root;
    });
}

}  // namespace nUI::nBooster
