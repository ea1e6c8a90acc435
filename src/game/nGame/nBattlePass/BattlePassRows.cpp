/*
 * Fills the milestone rows and their free and gold cells, and keeps them in step with the stored
 * claims. InitReward has to come first, as it copies the milestone's rewards into the cell;
 * Refresh then sets lock, tick and collect button from the last opening's milestone, the claim and
 * the pass. During the catch-up, ActiveClaimBnt opens a reached row without asking for that
 * milestone. A press on collect goes through the database's Claim, then the cell is redrawn. The
 * panel reads canCollect for its collect-all button, so the cells must be refreshed before it
 * looks.
 */
#include "game/nGame/nBattlePass/BattlePassRows.h"

#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/TweenManager.h"
#include "engine/TweenShortcuts.h"
#include "engine/ui/UiTweens.h"
#include "game/GameLog.h"
#include "game/nGame/nBattlePass/BattlePassConfigDatabase.h"
#include "game/nGame/nBattlePass/BattlePassManager.h"
#include "game/nGame/nBattlePass/PanelBattlePass.h"
#include "game/nGame/nConfig/GameAllConfig.h"
#include "game/nGame/nConfig/RewardDefinitionExtension.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nUI/nReward/UIRewardsAnim.h"

namespace KRV::BattlePass {

using nGame::nConfig::RewardDefinitionExtension;
using nGame::nData::PersistentData;

namespace {
// The milestone k the panel shows: the key of its last opening.
int ShownUnlock() {
    // The last opening's milestone is used, not the current one, so newly reached rows stay locked
    // until the catch-up gets to them. Without a database the answer is 1, which opens row 0
    // alone.
    BattlePassConfigDatabase* data = BattlePassManager::DataHandler();
    return data ? data->LastOpenProgress().first : 1;
}

// SetRewardText writes into a label type, so a throwaway TextLabel takes the text and its string
// is handed on.
std::string AmountText(const RewardDefinition& reward) {
    nGame::nConfig::TextLabel label;
    RewardDefinitionExtension::SetRewardText(label, reward);
    return label.text;
}
}  // namespace

// --- cells ----------------------------------------------------------------------------------

bool RewardController::Owned() const {
    return !isGoldReward || PersistentData::IsPurchaseBattlePass().Value();
}

// A missing key reads as 0, so a reward counts as unclaimed until a 1 is stored under the key for
// this id and side.
bool RewardController::Claimed() const {
    return engine::PlayerPrefs::GetInt(BattlePassConfigDatabase::ClaimKey(id, isGoldReward), 0) == 1;
}

void RewardController::InitReward(int milestone) {
    id = milestone;
    BattlePassConfigDatabase* data = BattlePassManager::DataHandler();
    const auto* list = data ? &data->BattlePassConfigs() : nullptr;
    if (!list || id < 0 || id >= static_cast<int>(list->size())) return;
    const BattlePassConfig& config = (*list)[id];
    listReward = isGoldReward ? config.goldRewards : config.freeRewards;
    if (btnInfo) btnInfo->SetActive(listReward.size() > 1);
    // A single reward shows its own picture and amount, and an empty list hides the picture and
    // clears the text. From two rewards on, the chest's picture stands for them all and the info
    // button lists them.
    if (listReward.size() < 2) {
        if (imgIconReward) {
            imgIconReward->sprite = listReward.empty() ? "" : RewardDefinitionExtension::GetIcon(listReward[0]);
            imgIconReward->GetGameObject()->SetActive(!listReward.empty());
            imgIconReward->GetTransform()->SetLocalScale({1, 1, 1});
        }
        if (txtReward) {
            txtReward->GetGameObject()->SetActive(true);
            txtReward->SetText(listReward.empty() ? "" : AmountText(listReward[0]));
        }
    } else {
        const auto* chest = nGame::nConfig::GameAllConfig::Instance().GetChestConfig(config.chestType);
        if (imgIconReward) {
            imgIconReward->sprite = chest ? chest->chestClose : "";
            imgIconReward->GetGameObject()->SetActive(chest != nullptr);
            imgIconReward->GetTransform()->SetLocalScale({0.8f, 0.8f, 1});
        }
        if (txtReward) txtReward->GetGameObject()->SetActive(false);
    }
    for (size_t i = 0; i < rewardInfoIcons.size(); ++i) {
        const bool shown = listReward.size() > 1 && i < listReward.size();
        if (rewardInfoIcons[i]) {
            // The icon's parent is switched rather than the icon, so that the amount beside it
            // comes and goes with it. Two rewards turn entries 0 and 1 on and entry 2 off.
            rewardInfoIcons[i]->GetGameObject()->GetTransform()->Parent()->GetGameObject()->SetActive(shown);
            if (shown) {
                rewardInfoIcons[i]->sprite = RewardDefinitionExtension::GetIcon(listReward[i]);
                const float scale = listReward[i].type == nGame::nConfig::TypeReward::heart_unlimited ? 0.6f : 1.0f;
                rewardInfoIcons[i]->GetTransform()->SetLocalScale({scale, scale, 1});
            }
        }
        if (shown && i < rewardInfoTexts.size() && rewardInfoTexts[i])
            rewardInfoTexts[i]->SetText(AmountText(listReward[i]));
    }
}

void RewardController::Refresh() {
    const int k = ShownUnlock();
    if (Owned()) {
        const bool claimed = Claimed();
        // With k = 3, cells 0 to 2 can be collected and cell 3 is still locked. A milestone
        // without rewards on this side never offers the button.
        canCollect = !claimed && id < k && !listReward.empty();
        if (btnCollect) btnCollect->SetActive(canCollect);
        if (goLock) goLock->SetActive(id >= k);
        if (goTick) goTick->SetActive(claimed && id < k);
    } else {
        canCollect = false;
        if (btnCollect) btnCollect->SetActive(false);
        if (goLock) goLock->SetActive(true);
        if (goTick) goTick->SetActive(false);
    }
    if (btnCollect) btnCollect->GetTransform()->SetLocalScale({1, 1, 1});
}

// Opens the cell when the catch-up reaches its row, so unlike Refresh it doesn't compare id with
// the shown milestone; the caller vouches for that. A gold cell without the pass falls back to
// Refresh and stays locked.
void RewardController::ActiveButtonClaim(float time, float delay) {
    if (!Owned()) {
        Refresh();
        return;
    }
    const bool claimed = Claimed();
    canCollect = !claimed && !listReward.empty();
    if (btnCollect) {
        btnCollect->SetActive(canCollect);
        engine::Transform* t = btnCollect->GetTransform();
        if (time > 0 && canCollect) {
            t->SetLocalScale({0, 0, 1});
            engine::Tweens::Scale(t, 1.0f, time).SetDelay(delay).SetEase(engine::Ease::OutBack).SetTarget(t);
        } else {
            t->SetLocalScale({1, 1, 1});
        }
    }
    if (goLock) goLock->SetActive(false);
    if (goTick) goTick->SetActive(claimed);
}

void RewardController::OnClickCollect() {
    GameLog::Log("Collect");
    BattlePassConfigDatabase* data = BattlePassManager::DataHandler();
    if (!data) return;
    // The rule is checked again at the press: a cell drawn from an older state claims nothing.
    std::vector<RewardDefinition> granted = data->Claim(id, isGoldReward);
    if (!granted.empty()) {
        PanelBattlePass* panel = PanelBattlePass::gInstance();
        engine::GameObject* parent = panel ? panel->GetGameObject() : GetGameObject();
        if (auto* anim = nUI::nReward::UIRewardsAnim::Create(granted, parent))
            anim->Play(imgIconReward ? imgIconReward->GetTransform()->Position() : GetTransform()->Position());
    }
    // Refresh recomputes canCollect from the claim just made, and the panel's check reads that
    // flag, so the order matters.
    Refresh();
    if (PanelBattlePass* panel = PanelBattlePass::gInstance()) panel->CheckCollectAllAvaiable();
}

void RewardController::OnClickInfo() {
    if (!goInfo) return;
    goInfo->SetActive(true);
    if (!infoCanvasGroup) infoCanvasGroup = goInfo->GetComponent<engine::CanvasGroup>();
    engine::CanvasGroup* group = infoCanvasGroup.Get();
    if (!group) return;
    // A second press drops both running fades and starts over. The fade out waits 3.3 seconds: 0.3
    // for the fade in and 3 at full view.
    engine::TweenManager::Kill(group);
    engine::Tweens::Fade(group, 1, 0.3f).SetTarget(group);
    engine::Tweens::Fade(group, 0, 0.3f).SetDelay(3.3f).SetTarget(group);
}

// --- rows -----------------------------------------------------------------------------------

const BattlePassConfig* BattlePassRewardController::Config() const {
    BattlePassConfigDatabase* data = BattlePassManager::DataHandler();
    if (!data || id < 0 || id >= data->MaxMilestone()) return nullptr;
    return &data->BattlePassConfigs()[id];
}

void BattlePassRewardController::InitReward(int milestone) {
    id = milestone;
    if (freeReward) freeReward->InitReward(id);
    if (goldReward) goldReward->InitReward(id);
    if (txtMilestone) txtMilestone->SetText(id <= 0 ? "" : std::to_string(id));
    if (star) star->SetActive(id == 0);
}

void BattlePassRewardController::Refresh() {
    const int k = ShownUnlock();
    BattlePassConfigDatabase* data = BattlePassManager::DataHandler();
    const int max = data ? data->MaxMilestone() : 0;
    // With k = 3, rows 0 and 1 have a full line, row 2 is the current one with half a line, and
    // row 3 onwards is empty. The catch-up starts and ends its bars on the same halves.
    float fill = id < k - 1 ? 1.0f : id == k - 1 ? 0.5f : 0.0f;
    if (k == id + 2 && k == max + 1) fill = 0.5f;
    if (fillProgress) fillProgress->SetFillAmount(fill);
    if (currentAnim) currentAnim->SetActive(id == k - 1);
    if (goLevelPass) goLevelPass->SetActive(id <= k - 1);
    if (freeReward) freeReward->Refresh();
    if (goldReward) goldReward->Refresh();
}

void BattlePassRewardController::ShowHideCurrentLevel(bool isShow) {
    if (currentAnim) currentAnim->SetActive(isShow);
    if (isShow && fx) fx->SetActive(true);
}

void BattlePassRewardController::ActiveClaimBnt(float delay) {
    if (freeReward) freeReward->ActiveButtonClaim(1, delay);
    if (goldReward) goldReward->ActiveButtonClaim(1, delay);
    if (goLevelPass) goLevelPass->SetActive(true);
}

}  // namespace KRV::BattlePass
