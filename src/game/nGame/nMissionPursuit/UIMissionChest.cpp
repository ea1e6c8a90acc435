/*
 * Shows one chest of the point bar in one of three states: points still needed, claimable or
 * opened. SetData comes first, as it picks the chest and makes its look; Refresh then reads the
 * state from the manager and the handler each time, so no copy of it is kept here. A claim tap
 * goes to the manager and the buttons are redrawn at once, while a tap on the chest raises an
 * event for the tooltip.
 */
#include "game/nGame/nMissionPursuit/UIMissionChest.h"

#include "engine/Scene.h"
#include "engine/TweenManager.h"
#include "engine/TweenShortcuts.h"
#include "game/nGame/nConfig/GameAllConfig.h"
#include "game/nGame/nGameEvent/EventDispatcher.h"
#include "game/nGame/nMissionPursuit/MissionPursuitManager.h"

namespace KRV::MissionPursuit {

using engine::GameObject;

namespace {
bool Opened(int chestId) {
    MissionPursuitManager* manager = MissionPursuitManager::Instance();
    return manager && manager->IsChestOpened(chestId);
}

// The opened check is needed beside the handler's answer: between the claim tap and the reward
// popup's claim, the chest is marked opened in the manager's memory only.
bool Claimable(int chestId) {
    MissionPursuitDataHandler* data = MissionPursuitManager::DataHandler();
    return data && data->IsChestClaimable(chestId) && !Opened(chestId);
}
}  // namespace

void UIMissionChest::Awake() {
    // The listeners hold a ref, so a click that comes after this chest is destroyed does nothing.
    engine::Ref<UIMissionChest> self(this);
    if (lib::qvm::UIButton* claim = buttonClaim.Get())
        claim->onClick.AddListener([self] {
            if (self) self->Open();
        });
    if (lib::qvm::UIButton* tap = buttonChest.Get())
        tap->onClick.AddListener([self] {
            if (self) self->ShowToolTip();
        });
}

void UIMissionChest::OnDisable() {
    // Stops the pop-in, which may leave the button partly scaled; RefreshButtons sets the scale
    // back to 0 before the next pop.
    if (lib::qvm::UIButton* claim = buttonClaim.Get()) engine::TweenManager::Kill(claim->GetTransform());
}

void UIMissionChest::SetData(int chestId) {
    Id = chestId;
    MissionPursuitDataHandler* data = MissionPursuitManager::DataHandler();
    const MissionPursuitChest* c = data ? data->GetChestConfig(chestId) : nullptr;
    // The config is kept as a copy. An id without a config, or no handler, leaves it empty:
    // PointRequire then gives 0 and no chest look is made.
    config = c ? std::optional<MissionPursuitChest>(*c) : std::nullopt;
    InitChest();
}

void UIMissionChest::InitChest() {
    // The look is made once, so calling SetData again does not stack a second chest under the
    // holder.
    if (chest || !config || !chestPos) return;
    const auto* look = nGame::nConfig::GameAllConfig::Instance().GetChestConfig(config->typeChest);
    GameObject* go = look ? engine::Templates::Instantiate(look->chestPrefab, chestPos->GetGameObject()) : nullptr;
    if (!go) return;
    chest = go->GetComponent<ChestUI>();
    // A still chest: the bar shows it shut or open, never the opening.
    if (ChestUI* ui = chest.Get())
        if (engine::Animator* anim = ui->Animator()) anim->SetEnabled(false);
}

GameObject* UIMissionChest::Tag() const {
    engine::Label* label = txtPointRequire.Get();
    engine::Transform* parent = label ? label->GetTransform()->Parent() : nullptr;
    return parent ? parent->GetGameObject() : nullptr;
}

void UIMissionChest::Refresh() {
    RefreshLook();
    RefreshButtons();
}

void UIMissionChest::RefreshLook() {
    if (ChestUI* ui = chest.Get()) ui->SetOpened(Opened(Id));
}

// At most one of the mark, the tag and the claim button is up: opened shows the mark, claimable
// the button, anything else the tag.
void UIMissionChest::RefreshButtons() {
    const bool opened = Opened(Id);
    const bool claimable = !opened && Claimable(Id);
    if (GameObject* go = collected.Get()) go->SetActive(opened);
    if (GameObject* tag = Tag()) tag->SetActive(!opened && !claimable);
    if (engine::Label* label = txtPointRequire.Get()) label->SetText(std::to_string(PointRequire()));
    lib::qvm::UIButton* claim = buttonClaim.Get();
    if (!claim) return;
    claim->GetGameObject()->SetActive(claimable);
    if (!claimable) return;
    engine::Transform* t = claim->GetTransform();
    engine::TweenManager::Kill(t);
    // The pop starts from zero each time, so every refresh of a claimable chest plays it again.
    t->SetLocalScale({0, 0, 1});
    engine::Tweens::Scale(t, 1.0f, CLAIM_POP_TIME).SetEase(engine::Ease::OutBack);
}

bool UIMissionChest::IsTagShowing() const {
    GameObject* tag = Tag();
    // Reads the tag's own active flag, so the answer does not change when a parent, such as the
    // whole popup, is hidden.
    return tag && tag->ActiveSelf();
}

void UIMissionChest::Open() {
    MissionPursuitManager* manager = MissionPursuitManager::Instance();
    // The manager marks it opened before its wait: a second tap in between finds nothing to open.
    if (!manager || !manager->OpenChest(Id)) return;
    // The manager already counts the chest as opened, so this swaps the claim button for the
    // collected mark without waiting for the popup.
    RefreshButtons();
    if (ChestUI* ui = chest.Get()) ui->SetOpened(true);
}

void UIMissionChest::ShowToolTip() {
    nGame::nGameEvent::EventShowToolTipMissionPursuit e;
    // The event carries the transform, so the receiver can place the tooltip at the chest.
    e.position = GetTransform();
    e.chestId = Id;
    nGame::nGameEvent::EventDispatcher::Raise(e);
}

}  // namespace KRV::MissionPursuit
