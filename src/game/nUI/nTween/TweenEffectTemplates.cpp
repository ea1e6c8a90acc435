// The default templates of the fly effects, built in the game's look.
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/nUI/TemplateParts.h"
#include "game/nUI/nButtonCoin/CoinController.h"
#include "game/nUI/nTween/TweenEffects.h"

namespace nUI::nTween {

using engine::GameObject;

namespace {
using nUI::TemplateParts::Picture;
using nUI::TemplateParts::RegisterOnce;
using nUI::TemplateParts::Text;
// Builds the shared layout of both home icon effects. labelSide is 1 or -1 and mirrors the value
// label: x is 110 or -110, at the same height.
GameObject* HomeIconEffect(const std::string& name, GameObject* parent, float labelSide) {
    GameObject* root = GameObject::CreateUI(name, parent);
    engine::Label* value = Text("Value", root, 44, {160, 60});
    value->GetRectTransform()->anchoredPosition = {labelSide * 110, 40};
    GameObject* icon = Picture("Icon", root, "", {90, 90});
    icon->SetActive(false);  // the look of the copies
    GameObject* fx = Picture("FX", root, "ui/icon_star", {160, 160});
    // Hidden until TweenHomeIcon::PressButton counts the last arrival and switches it on.
    fx->SetActive(false);
    engine::ConstructionScope scope;
    auto* effect = root->AddComponent<TweenHomeIcon>();
    // The component finds its parts through these references, not by name, so a part added to the
    // layout has to be wired here as well.
    effect->icon = icon->GetComponent<engine::Image>();
    effect->valueTxt = value;
    effect->_fx = fx;
    return root;
}
}  // namespace

// Registers a builder under each template name; a builder gets the parent and returns the finished
// root. The effect component must sit on that root, because TweenManager looks for a TweenUI there
// and discards an object without one. The names are keys shared with TweenCollection::Default and
// the effects' own prefab fields, so a rename has to be made in both places.
void RegisterEffectTemplates() {
    nButtonCoin::CoinController::RegisterTemplates();
    // The flying copy that TweenHomeIcon::Setup instantiates through _prefab; Setup gives each
    // copy its sprite and its scattered position.
    RegisterOnce("TweenHomeIconItem", [](GameObject* parent) {
        return Picture("TweenHomeIconItem", parent, "", {90, 90});
    });
    RegisterOnce("TweenHomeIcon", [](GameObject* parent) { return HomeIconEffect("TweenHomeIcon", parent, 1); });
    RegisterOnce("TweenHomeIconRight",
                 [](GameObject* parent) { return HomeIconEffect("TweenHomeIconRight", parent, -1); });
    RegisterOnce("TweenRewardIcon", [](GameObject* parent) {
        return Picture("TweenRewardIcon", parent, "", {120, 120});
    });
    // Nests an instance of TweenRewardIcon as the look to copy, so that template has to be
    // registered first, as the call above does.
    RegisterOnce("TweenReward", [](GameObject* parent) {
        GameObject* root = GameObject::CreateUI("TweenReward", parent);
        GameObject* icons = GameObject::CreateUI("Icons", root);
        GameObject* look = engine::Templates::Instantiate("TweenRewardIcon", icons);
        engine::ConstructionScope scope;
        root->AddComponent<TweenReward>()->imageTemplate = look;
        return root;
    });
    // The root carries no picture of its own: TweenCoin::Setup hangs the flying coins under it.
    RegisterOnce("TweenCoin", [](GameObject* parent) {
        GameObject* root = GameObject::CreateUI("TweenCoin", parent);
        root->AddComponent<TweenCoin>();
        return root;
    });
    RegisterOnce("TweenScrewCollectionOld", [](GameObject* parent) {
        GameObject* root = GameObject::CreateUI("TweenScrewCollectionOld", parent);
        root->AddComponent<TweenScrewCollectionOld>();
        return root;
    });
    RegisterOnce("TweenScrewCollection", [](GameObject* parent) {
        GameObject* root = GameObject::CreateUI("TweenScrewCollection", parent);
        // Icon and amount share this parent, so moving or scaling the widget carries both. The
        // spark is a child of the root instead and stays out of that motion.
        GameObject* widget = GameObject::CreateUI("Reward", root);
        widget->GetRectTransform()->sizeDelta = {200, 200};
        GameObject* icon = Picture("Icon", widget, "", {160, 160});
        engine::Label* amount = Text("Amount", widget, 48, {200, 60});
        // 100 down is half of the widget's height of 200, which puts the amount around its lower
        // edge, under the icon.
        amount->GetRectTransform()->anchoredPosition = {0, -100};
        GameObject* spark = Picture("Spark", root, "ui/icon_star", {180, 180});
        spark->SetActive(false);
        engine::ConstructionScope scope;
        auto* effect = root->AddComponent<TweenScrewCollection>();
        effect->reward = widget;
        effect->imgItemInfo = icon->GetComponent<engine::Image>();
        effect->txtItemInfo = amount;
        effect->sparkFX = spark;
        effect->_animation = root->AddComponent<engine::Animation>();
        return root;
    });
    RegisterOnce("TweenMissionNotification", [](GameObject* parent) {
        GameObject* root = GameObject::CreateUI("TweenMissionNotification", parent);
        auto* rootRect = root->GetRectTransform();
        // Both anchors on one point pin the root to the top centre of its parent, so the banner's
        // y offsets count from the top edge whatever the screen height.
        rootRect->anchorMin = rootRect->anchorMax = {0.5f, 1.0f};
        GameObject* banner = Picture("Banner", root, "ui/panel", {900, 190});
        auto* bannerRect = banner->GetRectTransform();
        // The banner is built in its hidden position, so it does not show before the effect brings
        // it in.
        bannerRect->anchoredPosition = {0, TweenMissionNotification::HIDDEN_Y};
        // The group sits on the banner, above all its parts, so one alpha fades icon, texts and
        // bar together.
        auto* group = banner->AddComponent<engine::CanvasGroup>();
        GameObject* icon = Picture("Icon", banner, "", {130, 130});
        icon->GetRectTransform()->anchoredPosition = {-360, 0};
        engine::Label* description = Text("Description", banner, 36, {600, 60});
        description->GetRectTransform()->anchoredPosition = {40, 40};
        GameObject* track = Picture("Track", banner, "ui/progress_back", {560, 40});
        track->GetRectTransform()->anchoredPosition = {0, -40};
        // Starts with no width, as an empty bar. Its height of 30 in a track of 40 leaves 5 above
        // and below, the same margin as the slider's offsets at the two ends.
        GameObject* fill = Picture("Fill", track, "ui/progress_fill", {0, 30});
        // Slicing keeps the rounded ends in shape when the width changes; a plain image would
        // stretch them.
        fill->GetComponent<engine::Image>()->type = engine::Image::Type::Sliced;
        auto* slider = track->AddComponent<nWidget::CustomSlider>();
        slider->background = track->GetRectTransform();
        slider->fillBar = fill->GetRectTransform();
        slider->startOffset = slider->endOffset = 5;
        slider->barWidth = 30;
        engine::Label* progress = Text("Progress", banner, 34, {90, 50});
        // The track is 560 wide and centred, so it ends at x = 280; this box, 90 wide around 330,
        // begins at 285, just right of it.
        progress->GetRectTransform()->anchoredPosition = {330, -40};
        engine::Label* max = Text("Max", banner, 34, {90, 50});
        max->GetRectTransform()->anchoredPosition = {400, -40};
        GameObject* tick = Picture("Tick", banner, "ui/icon_check", {80, 80});
        tick->GetRectTransform()->anchoredPosition = {360, 40};
        // Starts hidden; the effect holds a reference to it for showing it later.
        tick->SetActive(false);
        engine::ConstructionScope scope;
        auto* effect = root->AddComponent<TweenMissionNotification>();
        effect->canvas = group;
        effect->iconImg = icon->GetComponent<engine::Image>();
        effect->txtDescription = description;
        effect->slider = slider;
        effect->sliderProgress = progress;
        effect->sliderMax = max;
        effect->tick = tick;
        return root;
    });
}

}  // namespace nUI::nTween
