/*
 * Draws a bar of point chests and its grand prize from the state the mission data handler holds,
 * and plays the effects when a point lands. The bar gives each chest its id in SetupData, which
 * has to come before Refresh, since a chest looks up its progress and paid state by that id. A tap
 * travels as an event from the chest to the bar, which owns the one tooltip they share. Rewards
 * shown here are display only, while the grand prize is claimed through the manager.
 */
#include "game/nGame/nMissionControl/UIMissionChest.h"

#include "engine/TweenShortcuts.h"
#include "engine/ui/UiTweens.h"
#include "game/nGame/nController/SoundController.h"
#include "game/nGame/nGameEvent/EventDispatcher.h"
#include "game/nGame/nMissionControl/MissionControlManager.h"
#include "game/nLocalization/LocalizationController.h"
#include "game/nUI/nReward/UIRewardsAnim.h"
#include "lib/qvm/UIButtonScale.h"

namespace KRV::MissionControl {

namespace ev = nGame::nGameEvent;
using nLocalization::LocalizationController;

namespace {
MissionControlDataHandler* Data() {
    return MissionControlManager::DataHandler();
}
}  // namespace

// --- one chest ---------------------------------------------------------------------------------------------

void UIMissionChest::SetData(int pointId) {
    Id = pointId;
    MissionControlDataHandler* data = Data();
    // An id with no config leaves `config` as it was, so a reused chest keeps its earlier rewards
    // and requirement.
    if (const MissionControlChest* chest = data ? data->GetChestConfig(pointId) : nullptr) config = *chest;
    // The slots are drawn behind the chests: they move out to the bar, first among its children.
    if (engine::GameObject* slots = energiesRoot.Get()) {
        engine::Transform* bar = GetTransform()->Parent();
        // The parent check makes a repeated SetData leave slots that were already moved where they
        // are.
        if (bar && slots->GetTransform()->Parent() != bar) {
            slots->GetTransform()->SetParent(bar, true);
            slots->GetTransform()->SetSiblingIndex(0);
        }
    }
}

void UIMissionChest::Refresh() {
    MissionControlDataHandler* data = Data();
    if (!data) return;
    const bool paid = data->IsChestCollected(Id);
    if (close) close->SetActive(!paid);
    if (open) open->SetActive(paid);
    const int progress = data->GetChestProgress(Id);
    // Slots fill from index 0: progress 2 lights slots 0 and 1 and hides the rest.
    for (size_t k = 0; k < energies.size(); ++k)
        if (engine::Image* slot = energies[k].Get()) slot->GetGameObject()->SetActive(static_cast<int>(k) < progress);
}

// The newest earned point: progress 3 answers slot 2 and its position. With no progress, progress
// beyond the slots, or a dead slot, it answers -1 and the chest's own position, and
// ShowCollectPoint accepts that -1.
std::pair<int, engine::Vector3> UIMissionChest::CollectPoint() const {
    MissionControlDataHandler* data = Data();
    const int p = data ? data->GetChestProgress(Id) : 0;
    if (p > 0 && p <= static_cast<int>(energies.size()))
        if (engine::Image* slot = energies[static_cast<size_t>(p - 1)].Get())
            return {p - 1, slot->GetTransform()->Position()};
    return {-1, GetTransform()->Position()};
}

void UIMissionChest::PlayFx(engine::GameObject* fx, engine::Vector3 at) {
    if (!fx) return;
    engine::Transform* t = fx->GetTransform();
    // A replay may start while the last one still runs; its tween goes first so that two don't
    // drive the same scale.
    engine::TweenManager::Kill(t);
    t->SetPosition(at);
    t->SetLocalScale({0.3f, 0.3f, 1});
    fx->SetActive(true);
    // The effect can be destroyed before the tween ends, so the callback holds a Ref and checks it
    // instead of keeping the raw pointer.
    engine::Ref<engine::GameObject> ref(fx);
    engine::Tweens::Scale(t, 1.3f, 0.35f).SetEase(engine::Ease::OutQuad).OnComplete([ref] {
        if (engine::GameObject* go = ref.Get()) go->SetActive(false);
    });
}

void UIMissionChest::ShowCollectPoint(int slot, engine::GameObject* parent) {
    engine::Image* lit =
        slot >= 0 && slot < static_cast<int>(energies.size()) ? energies[static_cast<size_t>(slot)].Get() : nullptr;
    PlayFx(fxCollect.Get(), lit ? lit->GetTransform()->Position() : GetTransform()->Position());
    nGame::nController::SoundController::PlayAudio(nGame::nController::SoundController::SoundType::ITEM_FLY);
    if (lit) lit->GetGameObject()->SetActive(true);
    // Slots count from 0, so the chest is full when the landed slot is the last one required: with
    // `pointRequire` 5, slot 4 goes on to the reward burst and slot 3 stops here.
    if (config.pointRequire != slot + 1) return;
    PlayFx(fxSpark.Get(), GetTransform()->Position());
    // Display only: the rewards were granted with the claim that filled the chest.
    if (parent)
        if (auto* burst = nUI::nReward::UIRewardsAnim::Create(config.rewards, parent))
            burst->Play(GetTransform()->Position());
    // Swaps the closed look for the open one if the data counts the chest as collected; earlier
    // points return above and leave that look alone.
    Refresh();
}

void UIMissionChest::OnTap() {
    ev::EventShowToolTipMissionControl e;
    e.position = GetTransform();
    e.chestId = Id;
    ev::EventDispatcher::Raise(e);
}

// --- the bar -----------------------------------------------------------------------------------------------

void UIMissionChestController::Start() {
    ev::EventDispatcher::AddListener(this, &UIMissionChestController::OnShowToolTip);
    listening = true;
}

void UIMissionChestController::OnDestroy() {
    // Start may not have run before destruction, so the listener is removed only if it was added.
    if (listening) ev::EventDispatcher::RemoveListener(this, &UIMissionChestController::OnShowToolTip);
}

// The claim area and button go back to hidden on every enable, because ShowClaimBtn returns early
// when the grand chest can't be collected and would otherwise leave their last look.
void UIMissionChestController::OnEnable() {
    if (UIChestToolTip* tip = chestToolTip.Get()) tip->Hide();
    if (engine::Graphic* area = claimArea.Get()) area->color.a = 0;
    if (engine::Transform* button = claimBtn.Get()) button->SetLocalScale({0, 0, 1});
    ShowClaimBtn();
}

void UIMissionChestController::SetupData() {
    // A chest's place in the list is its point id, so the list's order must match the config's
    // ids. A dead entry is skipped without shifting the ids after it.
    for (size_t i = 0; i < missionChests.size(); ++i)
        if (UIMissionChest* chest = missionChests[i].Get()) chest->SetData(static_cast<int>(i));
}

void UIMissionChestController::Refresh() {
    for (const auto& ref : missionChests)
        if (UIMissionChest* chest = ref.Get()) chest->Refresh();
}

UIMissionChest* UIMissionChestController::Chest(int pointId) const {
    for (const auto& ref : missionChests)
        if (UIMissionChest* chest = ref.Get(); chest && chest->Id == pointId) return chest;
    return nullptr;
}

void UIMissionChestController::ShowClaimBtn() {
    MissionControlDataHandler* data = Data();
    if (!data || !data->IsGrandChestCollectable()) return;
    if (engine::Graphic* area = claimArea.Get()) engine::Tweens::Fade(area, 1, CLAIM_SHOW_TIME);
    engine::Transform* button = claimBtn.Get();
    if (!button) return;
    engine::Ref<engine::Transform> ref(button);
    // The button's own press animation starts only after the pop-in ends, as both work on the
    // button's scale.
    engine::Tweens::Scale(button, 1.0f, CLAIM_SHOW_TIME).SetEase(engine::Ease::OutBack).OnComplete([ref] {
        if (engine::Transform* b = ref.Get())
            if (auto* press = b->GetGameObject()->GetComponent<lib::qvm::UIButtonScale>()) press->Scale();
    });
}

// Id -1 stands for the grand prize, which has its own collected check and reward; other ids are
// looked up in the chest config, and an unknown one shows nothing. A collected chest passes no
// rewards, only the claimed text.
void UIMissionChestController::ShowTooltip(engine::Vector3 position, int chestId) {
    MissionControlDataHandler* data = Data();
    UIChestToolTip* tip = chestToolTip.Get();
    if (!data || !tip) return;
    if (chestId == -1) {
        if (data->IsCollectedGrandChest())
            tip->Init(std::nullopt, LocalizationController::GetText("UI_CLAIMED_CHEST"));
        else
            tip->Init(data->GrandReward(), LocalizationController::GetText("UI_CHEST_UI_GRAND_PRIZE"));
        tip->Show(position, UIChestToolTip::ArrowDirection::Up, false);
        return;
    }
    const MissionControlChest* chest = data->GetChestConfig(chestId);
    if (!chest) return;
    if (data->IsChestCollected(chestId))
        tip->Init(std::nullopt, LocalizationController::GetText("UI_CLAIMED_CHEST"));
    else
        tip->Init(chest->rewards, LocalizationController::GetText(chest->description));
    tip->Show(position, UIChestToolTip::ArrowDirection::Down, false);
}

void UIMissionChestController::OnShowToolTip(const ev::EventShowToolTipMissionControl& e) {
    if (e.position) ShowTooltip(e.position->Position(), e.chestId);
}

void UIMissionChestController::OnTapGrandPrize() {
    if (engine::GameObject* grand = grandPrize.Get()) ShowTooltip(grand->GetTransform()->Position(), -1);
}

void UIMissionChestController::OnClaimGrandPrize() {
    MissionControlManager* manager = MissionControlManager::Instance();
    MissionControlDataHandler* data = Data();
    if (!manager || !data || !data->IsGrandChestCollectable()) return;
    // The popup closes only after a successful claim; a refused one leaves it open with the button
    // still in place.
    if (!manager->ClaimGrandChest()) return;
    manager->ClosePopupMissionControl();
}

}  // namespace KRV::MissionControl
