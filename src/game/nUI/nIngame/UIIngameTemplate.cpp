// The in-game HUD as the game scene holds it: the settings, shop, retry and
// home buttons and the level label along the top, the countdown under the
// label, the feature hint above the booster bar, the booster bar and its offer
// along the bottom, the intro banners in the middle, and the hammer mode's
// mask and close button.
#include <string>

#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "game/UI/Button/UiButtonCheat.h"
#include "game/nLocalization/LocalizedTextMeshPro.h"
#include "game/nUI/TemplateParts.h"
#include "game/nUI/UIButtonBooster.h"
#include "game/nUI/UIButtonBoosterOffer.h"
#include "game/nUI/UIIngame.h"
#include "game/nUI/nIngame/UILevelLabel.h"
#include "lib/qvm/UIButton.h"

namespace nUI {

using engine::GameObject;
using engine::Vector2;
using nGame::nConfig::TypeBooster;
using TemplateParts::Picture;
using TemplateParts::Text;

namespace {
// Places go by one anchor point of its parent (0..1 on each axis).
GameObject* Anchor(GameObject* go, Vector2 anchor, Vector2 at) {
    auto* rect = go->GetRectTransform();
    rect->anchorMin = rect->anchorMax = anchor;
    rect->anchoredPosition = at;
    return go;
}

constexpr Vector2 TOP{0.5f, 1.0f}, BOTTOM{0.5f, 0.0f};
// The booster offer beside the booster bar's last button: shown, its centre stands at
// 590 - 110 = 480 of the canvas's 540 half width, 0.6 of its 190 units wide.
constexpr float OFFER_ANCHOR_X = 590, OFFER_SCALE = 0.6f;

// A round HUD button running the HUD's action.
engine::Image* HudButton(GameObject* parent, const std::string& name, const std::string& sprite, Vector2 at,
                         void (UIIngame::*action)()) {
    GameObject* go = Anchor(Picture(name, parent, sprite, {130, 130}), TOP, at);
    auto* image = go->GetComponent<engine::Image>();
    image->raycastTarget = true;
    go->AddComponent<lib::qvm::UIButton>()->onClick.AddListener([action] {
        if (UIIngame* hud = UIIngame::Instance()) (hud->*action)();
    });
    return image;
}

nLocalization::LocalizedTextMeshPro* Localized(GameObject* parent, const std::string& name, const std::string& key,
                                               float size, Vector2 box) {
    engine::Label* label = Text(name, parent, size, box);
    auto* text = label->GetGameObject()->AddComponent<nLocalization::LocalizedTextMeshPro>();
    text->label = label;
    text->LocalizationKey = key;
    return text;
}

// One look of the level label: its plate and "Level {0}".
GameObject* LabelLook(GameObject* parent, const std::string& name, const std::string& sprite,
                      nIngame::UILevelLabel* label) {
    GameObject* look = Picture(name, parent, sprite, {420, 130});
    auto* text = Localized(look, "TxtLevel", "LEVEL_X", 56, {400, 110});
    text->insertValues = {"1"};
    label->txtLevels.emplace_back(text);
    look->SetActive(false);
    return look;
}

// An intro banner: a wide plate with a title and a line under it.
GameObject* Banner(GameObject* parent, const std::string& name, const std::string& titleKey,
                   const std::string& lineKey) {
    GameObject* banner = Picture(name, parent, "ui/toast", {980, 300}, {0, 120});
    Localized(banner, "TxtTitle", titleKey, 84, {940, 120})->label->GetRectTransform()->anchoredPosition = {0, 50};
    if (!lineKey.empty())
        Localized(banner, "TxtLine", lineKey, 40, {940, 70})->label->GetRectTransform()->anchoredPosition = {0, -50};
    banner->SetActive(false);
    return banner;
}
}  // namespace

void UIIngame::RegisterTemplate() {
    TemplateParts::RegisterOnce(TEMPLATE, [](GameObject* parent) {
        GameObject* root = GameObject::CreateUI(TEMPLATE, parent);
        root->GetRectTransform()->StretchToParent();
        // The content takes no taps itself: the board below stays playable.
        GameObject* content = GameObject::CreateUI("Content", root);
        content->GetRectTransform()->StretchToParent();

        // Hammer mode dims the HUD; taps through it still reach the bars.
        GameObject* mask = GameObject::CreateUI("Mask", content);
        mask->GetRectTransform()->StretchToParent();
        auto* dim = mask->AddComponent<engine::Image>();
        dim->color = {0, 0, 0, 0.45f};
        dim->raycastTarget = false;
        mask->SetActive(false);

        GameObject* banner = Anchor(Picture("BannerBottom", content, "", {1080, 160}), BOTTOM, {0, 80});
        banner->GetComponent<engine::Image>()->color = {0.1f, 0.12f, 0.2f, 0.85f};
        banner->SetActive(false);

        engine::ConstructionScope scope;
        auto* hud = root->AddComponent<UIIngame>();

        // Top bar.
        hud->imgSetting = HudButton(content, "BtnSetting", "ui/icon_settings", {-440, -110}, &UIIngame::OnClickSetting);
        HudButton(content, "BtnShop", "ui/icon_shop", {-440, -260}, &UIIngame::OnClickShop);
        hud->imgReplay = HudButton(content, "BtnReplay", "ui/icon_retry", {440, -110}, &UIIngame::OnClickRetry);
        HudButton(content, "BtnHome", "ui/icon_home", {440, -260}, &UIIngame::OnClickBackToHome);
        hud->settingSprite = {"ui/icon_settings", "ui/icon_settings"};
        hud->replaygSprite = {"ui/icon_retry", "ui/icon_retry"};
        // The developer panel's hidden strip, above the settings button.
        UI::Button::UiButtonCheat::CreateStrip(content, 0, 300);

        GameObject* labelGo = Anchor(GameObject::CreateUI("LevelLabel", content), TOP, {0, -110});
        labelGo->GetRectTransform()->sizeDelta = {420, 130};
        auto* label = labelGo->AddComponent<nIngame::UILevelLabel>();
        label->levelNormal = LabelLook(labelGo, "LevelNormal", "ui/level_label", label);
        label->levelHard = LabelLook(labelGo, "LevelHard", "ui/level_label_hard", label);
        label->levelSpecial = LabelLook(labelGo, "LevelSpecial", "ui/level_label_special", label);
        hud->uILevelLabel = label;

        // The countdown of timed levels.
        GameObject* timer = Anchor(Picture("TimeCounter", content, "ui/progress_back", {460, 80}), TOP, {0, -250});
        GameObject* fill = Picture("Fill", timer, "ui/progress_fill", {440, 60});
        auto* fillImage = fill->GetComponent<engine::Image>();
        fillImage->type = engine::Image::Type::Filled;
        fillImage->fillKeepsBorders = true;
        Picture("IconTimer", timer, "ui/icon_timer", {100, 100}, {-240, 0});
        hud->txtTimeCounter = Text("TxtTimeCounter", timer, 46, {300, 70});
        timer->SetActive(false);
        hud->goTimeCounter = timer;
        hud->imgTimeCounter = fillImage;

        // The hint under a newly unlocked feature, above the bar.
        engine::Label* hint = Text("TxtTutorial", content, 44, {960, 140});
        Anchor(hint->GetGameObject(), BOTTOM, {0, 470});
        hint->GetGameObject()->SetActive(false);
        hud->txtTutorial = hint;

        // The booster bar.
        GameObject* bar = Anchor(GameObject::CreateUI("BoosterBar", content), BOTTOM, {0, 280});
        bar->GetRectTransform()->sizeDelta = {900, 190};
        hud->boosterCanvas = bar->AddComponent<engine::CanvasGroup>();
        const TypeBooster types[] = {TypeBooster::Drill, TypeBooster::Magnet, TypeBooster::Hammer,
                                     TypeBooster::ExtraBox};
        engine::Ref<UIButtonBooster>* slots[] = {&hud->btnBoosterHole, &hud->btnBoosterMagnet, &hud->btnBoosterHammer,
                                                 &hud->btnBoosterToolbox};
        for (int i = 0; i < 4; ++i) {
            UIButtonBooster* button = UIButtonBooster::Create(bar, types[i]);
            button->GetGameObject()->GetRectTransform()->anchoredPosition = {-330.0f + 220.0f * i, 0};
            *slots[i] = button;
        }
        GameObject* close = Anchor(Picture("BtnCloseHammer", content, "ui/icon_close", {130, 130}), BOTTOM, {400, 470});
        close->GetComponent<engine::Image>()->raycastTarget = true;
        close->AddComponent<lib::qvm::UIButton>();
        hud->btnCloseHammer = close;

        // The offer slides in at the right end of the booster bar, small enough to fit beside
        // its last button: anywhere higher it would lie over the board and take the taps meant
        // for the screws under it, now that boards fill the screen's width.
        GameObject* offerAnchor = Anchor(GameObject::CreateUI("BoosterOfferAnchor", content), BOTTOM,
                                         {OFFER_ANCHOR_X, 280 - UIButtonBoosterOffer::SHOWN_Y});
        hud->btnBoosterOffer = UIButtonBoosterOffer::Create(offerAnchor);
        hud->btnBoosterOffer->GetTransform()->SetLocalScale({OFFER_SCALE, OFFER_SCALE, 1});

        hud->popupStartLevel = Banner(content, "PopupStartLevel", "HARD_LEVEL", "HARD_LEVEL_DES");
        GameObject* timed = Banner(content, "PopupStartLevelTimeCounter", "TIME_LIMIT", "");
        engine::Label* time = Text("TxtTimeCounterPopup", timed, 60, {400, 80});
        time->GetRectTransform()->anchoredPosition = {0, -60};
        hud->popupStartLevelTimeCounter = timed;
        hud->txtTimeCounterPopup = time;

        GameObject* collect = Picture("VfxCollect", content, "ui/icon_star", {200, 200});
        collect->SetActive(false);
        hud->vfxCollect = collect;
        // Flying icons draw above everything else on the HUD.
        hud->tfItem = GameObject::CreateUI("FlyItems", content)->GetTransform();
        hud->goMask = mask;
        hud->bannerBottom = banner;
        return root;
    });
}

}  // namespace nUI
