/*
 * Draws the current milestone's progress and reward on the home screen and plays the count-in of
 * screws that wins left pending. ShowScrewCollected starts a flight, its landing calls OnCollect,
 * and OnCollect starts IECountIn, which takes one saved step after another from the database and
 * animates it. Because a step is saved before it is shown, stopping the animation loses nothing.
 * The flags flying and countingIn mark a run in progress, and showAgain asks for one more run when
 * it ends.
 */
#include <algorithm>
#include <memory>

#include "engine/GameObject.h"
#include "engine/TweenShortcuts.h"
#include "engine/ui/UiTweens.h"
#include "game/etc/Utility.h"
#include "game/nGame/nConfig/ConfigTypes.h"
#include "game/nGame/nConfig/RewardDefinitionExtension.h"
#include "game/nGame/nController/SoundController.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nScrewCollection/ScrewCollectionConfigDatabase.h"
#include "game/nGame/nScrewCollection/ScrewCollectionManager.h"
#include "game/nGame/nScrewCollection/ScrewCollectionScreens.h"
#include "game/nUI/GUIManager.h"
#include "game/nUI/PanelHome.h"
#include "game/nUI/UIIngame.h"
#include "game/nUI/nButtonCoin/CoinController.h"
#include "game/nUI/nReward/UIRewardsAnim.h"
#include "game/nUI/nTween/TweenManager.h"

namespace KRV::ScrewCollection {

using nGame::nData::PersistentData;

namespace {
// Null while there is no UserDataManager, so callers test it before use.
ScrewCollectionConfigDatabase* Data() {
    return ScrewCollectionManager::DataHandler();
}

// Shows the full-screen input mask for as long as it lives: a count-in step that ends any way, its routine
// stopped included, never leaves the screen blocked, and lets the next fly effects play.
struct MaskScope {
    // Looked up once and held as a Ref, so a HUD that goes away during the count-in is simply
    // skipped when the mask is lifted.
    engine::Ref<nUI::UIIngame> hud = nUI::UIIngame::Instance();
    MaskScope() { Set(true); }
    ~MaskScope() {
        Set(false);
        if (auto* tweens = nUI::nTween::TweenManager::instance()) tweens->RunRemainTween();
    }
    void Set(bool on) const {
        if (nUI::UIIngame* h = hud.Get(); h && h->goMask) h->goMask->SetActive(on);
    }
};
}  // namespace

// Returns -1 without data, which a caller can tell from the 0 of an ended week.
float ScrewCollectionHomeIcon::TimeLeft() const {
    ScrewCollectionConfigDatabase* data = Data();
    return data ? data->TimeLeft() : -1;
}

// Redraws the widget from the saved values. The range test must come first: with the whole chain
// reached, the saved milestone equals MilestoneCount and is no longer a valid index. A progress of
// 30 with a require of 120 shows "30", "/120" and a quarter of the bar.
void ScrewCollectionHomeIcon::Refresh() {
    ScrewCollectionConfigDatabase* data = Data();
    if (!data) return;
    const int m = PersistentData::CurScrewCollectionUnlock().Value();
    if (m >= data->MilestoneCount()) {
        CompletedAllMilestone();
        return;
    }
    const int progress = PersistentData::CurScrewCollectionProgress().Value();
    const int require = data->ScrewCollectionConfigs()[m].require;
    if (txtScrewCollectionProgress) txtScrewCollectionProgress->SetText(std::to_string(progress));
    if (txtScrewCollectionTarget) txtScrewCollectionTarget->SetText("/" + std::to_string(require));
    // The cast keeps this from being an integer division, which would leave the bar at 0 until the
    // require is met.
    if (fillScrewCollection) fillScrewCollection->SetFillAmount(static_cast<float>(progress) / require);
    UpdateReward(m);
}

// The two labels sit for progress and target, so "MA" and "X" together read "MAX".
void ScrewCollectionHomeIcon::CompletedAllMilestone() {
    if (txtScrewCollectionProgress) txtScrewCollectionProgress->SetText("MA");
    if (txtScrewCollectionTarget) txtScrewCollectionTarget->SetText("X");
    ScrewCollectionConfigDatabase* data = Data();
    // The count is one past the last index, which UpdateReward takes as nothing to show and hides
    // the reward.
    UpdateReward(data ? data->MilestoneCount() : 0);
    if (fillScrewCollection) fillScrewCollection->SetFillAmount(1);
}

void ScrewCollectionHomeIcon::UpdateReward(int milestone) {
    ScrewCollectionConfigDatabase* data = Data();
    const bool shown = data && milestone >= 0 && milestone < data->MilestoneCount();
    // The parent is switched, not the icon alone, so whatever shares that parent goes with it.
    // This runs before the early return because an index out of range has to hide a reward shown
    // earlier.
    if (rewardIcon) rewardIcon->GetGameObject()->GetTransform()->Parent()->GetGameObject()->SetActive(shown);
    if (!shown) return;
    const auto reward = data->ScrewCollectionConfigs()[milestone].ToReward();
    tempReward = {reward};
    if (rewardIcon) rewardIcon->sprite = nGame::nConfig::RewardDefinitionExtension::GetIcon(reward);
    if (rewardText) {
        // SetRewardText fills a config TextLabel, so a temporary one takes the text, which is then
        // passed to the widget's own label.
        nGame::nConfig::TextLabel label;
        nGame::nConfig::RewardDefinitionExtension::SetRewardText(label, reward);
        rewardText->SetText(label.text);
    }
}

bool ScrewCollectionHomeIcon::IsShowCollect() const {
    nUI::GUIManager* gui = nUI::GUIManager::Instance();
    return gui && gui->IsOnlyShowHome();
}

void ScrewCollectionHomeIcon::ShowScrewCollected() {
    // One flight or count-in at a time; what arrives meanwhile is counted when it ends.
    if (IsBusy()) {
        showAgain = true;
        return;
    }
    ScrewCollectionConfigDatabase* data = Data();
    const int pending = PersistentData::ScrewCollected().Value();
    if (!data || pending <= 0) return;
    if (data->IsCompleted()) {
        // Every milestone is reached: later screws are dropped without a flight.
        data->CountInStep();
        CompletedAllMilestone();
        return;
    }
    valueToAdd = pending;
    auto* tweens = nUI::nTween::TweenManager::instance();
    engine::Ref<ScrewCollectionHomeIcon> self = this;
    // The flight may land after the icon is gone, so the callback holds a Ref and not a bare
    // pointer. The screws are still saved as pending then, since nothing is taken before
    // IECountIn.
    auto land = [self] {
        if (ScrewCollectionHomeIcon* icon = self.Get()) icon->OnCollect();
    };
    nUI::nTween::TweenUI* flight = tweens
                                       ? tweens->Spawn(nUI::nTween::TweenObject::ScrewCollectionPoint, valueToAdd,
                                                       goIconScrew ? goIconScrew->GetTransform() : GetTransform(), land)
                                       : nullptr;
    // The flight is only an effect: without it the screws are counted in at once.
    if (!flight) {
        OnCollect();
        return;
    }
    flying = true;
}

void ScrewCollectionHomeIcon::OnCollect() {
    flying = false;
    if (countingIn) return;
    StartCoroutine(IECountIn());
}

// Turns pending screws into progress, one milestone per round. With 90 of 120 and 50 pending, the
// first step runs from 90 to 120 and grants the reward; the 20 left over start the next milestone
// from 0, and if that needs more than 20 the loop ends there.
engine::Routine ScrewCollectionHomeIcon::IECountIn() {
    // Busy for as long as the routine lives, however it ends (the icon may be gone by then).
    struct Busy {
        engine::Ref<ScrewCollectionHomeIcon> icon;
        ~Busy() {
            if (ScrewCollectionHomeIcon* i = icon.Get()) i->countingIn = false;
        }
    } busy{this};
    countingIn = true;
    // Declared after busy and so destroyed before it: the mask lifts and the waiting effects run
    // while countingIn is still set.
    MaskScope mask;
    ScrewCollectionConfigDatabase* data = Data();
    while (data) {
        // The step is saved as it is taken; what follows only shows it.
        const ScrewCollectionConfigDatabase::Step step = data->CountInStep();
        valueToAdd = PersistentData::ScrewCollected().Value();
        // Also the way out after the last milestone: its own step returns reached, the loop turns
        // once more, and the next step reports completed.
        if (step.completed) {
            CompletedAllMilestone();
            break;
        }
        if (txtScrewCollectionTarget) txtScrewCollectionTarget->SetText("/" + std::to_string(step.require));
        engine::Ref<engine::Label> label = txtScrewCollectionProgress;
        // The running value is cut to a whole number, so OnComplete writes the exact end value.
        // Label and bar both run for 0.6 seconds, the length of the wait below.
        engine::Tweens::Virtual(
            static_cast<float>(step.from), static_cast<float>(step.to), 0.6f,
            [label](float x) {
                if (label) label->SetText(std::to_string(static_cast<int>(x)));
            },
            this)
            .OnComplete([label, to = step.to] {
                if (label) label->SetText(std::to_string(to));
            });
        if (fillScrewCollection)
            engine::Tweens::FillAmount(fillScrewCollection.Get(),
                                       step.reached ? 1.0f : static_cast<float>(step.to) / step.require, 0.6f)
                .SetTarget(this);
        // Sound, reward and the reset to 0 must follow the full bar, so the routine waits out both
        // tweens first.
        co_await engine::WaitForSeconds{0.6f};
        if (!step.reached) break;
        nGame::nController::SoundController::PlayAudio(nGame::nController::SoundController::SoundType::CLAIM_REWARD);
        if (rewardIcon) {
            engine::GameObject* parent = GetGameObject();
            if (nUI::PanelHome* home = nUI::PanelHome::gInstance()) parent = home->GetGameObject();
            if (auto* anim = nUI::nReward::UIRewardsAnim::Create({step.reward}, parent))
                anim->Play(rewardIcon->GetTransform()->Position() + engine::Vector3{0, -1.35f, 0});
        }
        // The step has already granted the coins; only the shown amount has to catch up.
        if (step.reward.type == nGame::nConfig::TypeReward::coin)
            if (auto* coins = nUI::nButtonCoin::CoinController::gInstance()) coins->UpdateCoinAmount();
        // The next step counts from 0, so bar and label are emptied before the loop turns. After
        // the last milestone, UpdateReward gets an index past the end and hides the reward.
        if (fillScrewCollection) fillScrewCollection->SetFillAmount(0);
        if (txtScrewCollectionProgress) txtScrewCollectionProgress->SetText("0");
        UpdateReward(step.milestone + 1);
    }
    // Brings the labels in line with the saved values; a finished chain keeps the look set by
    // CompletedAllMilestone.
    if (data && !data->IsCompleted()) Refresh();
    valueToAdd = 0;
    if (showAgain) {
        showAgain = false;
        engine::Ref<ScrewCollectionHomeIcon> self = this;
        // After this routine has let go of its flags.
        engine::Tweens::DelayedCall(0, [self] {
            if (ScrewCollectionHomeIcon* icon = self.Get()) icon->ShowScrewCollected();
        });
    }
}

void ScrewCollectionHomeIcon::Update() {
    // Screws that arrived while something covered home count in once home is alone again.
    if (!IsBusy() && PersistentData::ScrewCollected().Value() > 0 && IsShowCollect()) ShowScrewCollected();
}

void ScrewCollectionHomeIcon::OnDestroy() {
    UIHomeIcon::OnDestroy();
    // Ends the tweens bound to this icon, the counting label and the bar. The delayed call of
    // IECountIn is not bound to it and checks its Ref instead.
    engine::TweenManager::Kill(this);
}

void ScrewCollectionHomeIcon::OnClick() {
    if (ScrewCollectionManager* manager = ScrewCollectionManager::Instance()) manager->ShowPopupScrewCollection();
}

}  // namespace KRV::ScrewCollection
