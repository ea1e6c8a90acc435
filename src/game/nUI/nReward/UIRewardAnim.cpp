/*
 * Fills one reward pop-up and plays its short life. SetData puts the icon and amount into the
 * inherited item fields, copies them to the widgets and leaves the object hidden; Play then places
 * it, shows it and runs one tween sequence that ends by destroying it. SetData has to come first,
 * since Play neither sets the content nor looks up the canvas group. RegisterTemplate supplies the
 * object tree that copies are made from.
 */
#include "game/nUI/nReward/UIRewardAnim.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/TweenShortcuts.h"
#include "engine/ui/UiTweens.h"
#include "game/etc/Utility.h"
#include "game/nGame/nConfig/RewardDefinitionExtension.h"
#include "game/nGame/nController/SoundController.h"

namespace nUI::nReward {

using nGame::nConfig::TypeReward;

// The object is switched off here and on again in Play, so pop-ups waiting for their turn in a
// burst stay out of sight.
void UIRewardAnim::SetData(const nGame::nConfig::RewardDefinition& reward) {
    GetGameObject()->SetActive(false);
    imgItemInfo.sprite = nGame::nConfig::RewardDefinitionExtension::GetIcon(reward);
    switch (reward.type) {
        case TypeReward::coin:
        case TypeReward::drill:
        case TypeReward::hammer:
        case TypeReward::toolbox:
        case TypeReward::magnet:
        case TypeReward::card_pack_1:
        case TypeReward::card_pack_2:
        case TypeReward::card_pack_3:
        case TypeReward::card_pack_4:
        case TypeReward::card_pack_5:
            txtItemInfo.text = "+" + std::to_string(reward.value);
            break;
        case TypeReward::heart_unlimited:
            txtItemInfo.text = etc::Utility::ConvertTimeRewardHeart(reward.value);
            break;
        default:
            break;  // left as it was
    }
    // The widgets may be unset, and each is skipped on its own. For a reward type outside the
    // switch the label gets whatever txtItemInfo already held.
    if (engine::Image* image = icon.Get()) image->sprite = imgItemInfo.sprite;
    if (engine::Label* label = text.Get()) label->SetText(txtItemInfo.text);
    canvasGroup = GetComponent<engine::CanvasGroup>();
}

void UIRewardAnim::Play(engine::Vector3 position) {
    GetTransform()->SetPosition(position);
    engine::RectTransform* rect = icon ? icon->GetRectTransform() : nullptr;
    // Start state of the tweens below: scale 0 grows to 1 while the icon sits at y 135, then it
    // rises to y 200.
    if (rect) {
        rect->anchoredPosition = {0, 135};
        rect->SetLocalScale(engine::Vector3::Zero());
    }
    if (engine::CanvasGroup* group = canvasGroup.Get()) group->alpha = 1;
    GetGameObject()->SetActive(true);
    nGame::nController::SoundController::PlayAudio(nGame::nController::SoundController::SoundType::CLAIM_REWARD);

    engine::Ref<engine::GameObject> self(GetGameObject());
    engine::Sequence sequence = engine::Tweens::CreateSequence(GetGameObject());
    if (rect) {
        sequence.Append(engine::Tweens::Scale(rect, 1.0f, appearTime).SetEase(engine::Ease::OutBack));
        sequence.Append(engine::Tweens::AnchorPos(rect, {0, 200}, hideTime).SetEase(engine::Ease::InOutSine));
    } else {
        // Without an icon there is nothing to move, so an interval of the same length keeps the
        // pop-up's lifetime unchanged.
        sequence.AppendInterval(appearTime + hideTime);
    }
    // The fade takes the last third of the rise. With the default times of 0.2 and 1.5 it starts
    // at 0.2 + 1.0 = 1.2 and lasts 0.5, ending together with the rise at 1.7.
    if (engine::CanvasGroup* group = canvasGroup.Get())
        sequence.Insert(appearTime + hideTime * 2 / 3,
                        engine::Tweens::Fade(group, 0, hideTime / 3).SetEase(engine::Ease::InOutSine));
    sequence.OnComplete([self] {
        if (engine::GameObject* go = self.Get()) engine::Destroy(go);
    });
}

void UIRewardAnim::RegisterTemplate() {
    if (engine::Templates::Has(TEMPLATE)) return;
    engine::Templates::Register(TEMPLATE, [](engine::GameObject* parent) {
        engine::GameObject* root = engine::GameObject::CreateUI("RewardAnimItem", parent);
        root->GetRectTransform()->sizeDelta = {200, 200};
        auto* group = root->AddComponent<engine::CanvasGroup>();
        engine::GameObject* iconGo = engine::GameObject::CreateUI("Icon", root);
        iconGo->GetRectTransform()->sizeDelta = {110, 110};
        auto* image = iconGo->AddComponent<engine::Image>();
        image->raycastTarget = false;
        // The amount hangs under the icon, not the root, so it scales and rises with it; the group
        // on the root fades both.
        engine::GameObject* textGo = engine::GameObject::CreateUI("Amount", iconGo);
        textGo->GetRectTransform()->sizeDelta = {220, 60};
        textGo->GetRectTransform()->anchoredPosition = {0, -80};
        auto* label = textGo->AddComponent<engine::Label>();
        label->fontSize = 44;
        label->bold = true;
        label->outlineWidth = 3;
        label->alignH = engine::Label::HorizontalAlign::Center;
        label->alignV = engine::Label::VerticalAlign::Middle;
        label->raycastTarget = false;
        label->FitOneLine(24);
        engine::ConstructionScope scope;
        auto* pop = root->AddComponent<UIRewardAnim>();
        pop->canvasGroup = group;
        pop->icon = image;
        pop->text = label;
        return root;
    });
}

}  // namespace nUI::nReward
