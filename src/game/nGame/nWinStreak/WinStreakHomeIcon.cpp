/*
 * Keeps the home icon in step with the saved streak counters and the event's config. InitButton is
 * the way in: it hides the object or picks the locked or open look, then refreshes the number, the
 * bar and the badge, and starts the countdown. A rise in the streak is handed to PlayCollectAnim,
 * which holds the old number until the fly lands. The last shown streak is static, so a rebuilt
 * icon still notices a gain made while no icon existed.
 */
#include "game/nGame/nWinStreak/WinStreakHomeIcon.h"

#include "engine/Scene.h"
#include "engine/TweenManager.h"
#include "engine/TweenShortcuts.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nWinStreak/WinstreakManager.h"
#include "game/nLocalization/LocalizationController.h"
#include "game/nUI/nTween/TweenManager.h"

namespace KRV::Winstreak {

using nGame::nData::PersistentData;

namespace {
WinStreakConfig* Data() {
    return WinstreakManager::DataHandler();
}
}  // namespace

void WinStreakHomeIcon::Awake() {
    // The listener keeps a Ref and tests it, so a click delivered after the icon is gone does
    // nothing.
    engine::Ref<WinStreakHomeIcon> self(this);
    if (lib::qvm::UIButton* b = button.Get())
        b->onClick.AddListener([self] {
            if (self) self->OnClick();
        });
}

void WinStreakHomeIcon::OnDisable() {
    // Drops the delayed call that PlayCollectAnim ties to this icon, so no fly starts towards a
    // hidden icon.
    engine::TweenManager::Kill(this);
}

float WinStreakHomeIcon::TimeLeft() const {
    // Two clocks are read: the active one only picks the colour, the claimable one is returned.
    // With active at -10 and claimable at 500 the label turns red and 500 is counted down.
    WinStreakConfig* config = Data();
    if (!config) return -1;
    if (engine::Label* label = txtTime.Get())
        label->color = config->TimeLeftActive() < 0 ? engine::Color{1, 0, 0, 1} : engine::Color{1, 1, 1, 1};
    return config->TimeLeftClaimable();
}

void WinStreakHomeIcon::InitButton() {
    WinStreakConfig* config = Data();
    const bool viewable = config && config->IsAbleViewPopup();
    const bool preview = config && config->IsPreview();
    if (!viewable && !preview) {
        GetGameObject()->SetActive(false);
        return;
    }
    GetGameObject()->SetActive(true);
    // Viewable wins when both flags are set. Past the early return config is non-null, because
    // either flag needs it, so the level text below can read it directly.
    const bool locked = !viewable && preview;
    if (lockUI) lockUI->SetActive(locked);
    if (button) button->SetEnabled(!locked);
    for (const auto& ref : clickable)
        if (engine::Image* image = ref.Get())
            image->color = locked ? engine::Color{0.8f, 0.8f, 0.8f, 0.5f} : engine::Color{1, 1, 1, 1};
    if (streakContainer) streakContainer->SetActive(!locked);
    if (lockTxt)
        lockTxt->SetText(
            nLocalization::LocalizationController::GetText("LEVEL_X", {std::to_string(config->LevelUnlock)}));
    UpdateStreakText();
    UpdateNotification();
    StartTime();
}

void WinStreakHomeIcon::UpdateStreakText() {
    const int streak = PersistentData::WinStreak().Value();
    // The first read of a run only sets the baseline: -1 with a saved streak of 4 shows 4 without
    // a fly. A later 6 then plays a gain of 2.
    if (prevWinStreak == -1) prevWinStreak = streak;
    if (prevWinStreak < streak) {
        PlayCollectAnim();
        return;
    }
    // A lower streak after a loss shows as it is; the fly waits until the streak passes the old one.
    if (streakTxt) streakTxt->SetText(std::to_string(streak));
}

void WinStreakHomeIcon::PlayCollectAnim() {
    const int streak = PersistentData::WinStreak().Value();
    const int gain = streak - prevWinStreak;
    if (streakTxt) streakTxt->SetText(std::to_string(prevWinStreak));
    // Moved up before the delay, so another refresh within the 0.1 seconds does not see the same
    // gain again.
    prevWinStreak = streak;
    engine::Ref<WinStreakHomeIcon> self(this);
    engine::Tweens::DelayedCall(
        0.1f,
        [self, gain] {
            WinStreakHomeIcon* icon = self.Get();
            if (!icon) return;
            auto land = [self] {
                if (WinStreakHomeIcon* i = self.Get(); i && i->streakTxt)
                    i->streakTxt->SetText(std::to_string(WinStreakHomeIcon::prevWinStreak));
            };
            // The number must land even without a fly: when there is no runner or Spawn refuses,
            // the label is set at once.
            nUI::nTween::TweenManager* runner = nUI::nTween::TweenManager::instance();
            if (!runner || !runner->Spawn(nUI::nTween::TweenObject::WinStreak, gain, icon->GetTransform(), land))
                land();
        },
        true, this);
}

void WinStreakHomeIcon::UpdateNotification() {
    WinStreakConfig* config = Data();
    if (!config) return;
    // The target comes from the best streak but the bar from the current one. With a best of 7, a
    // next milestone of 10 and a streak of 3, the bar stands at 0.3.
    const int nearest = config->GetNearestMilestone(PersistentData::WinStreakMax().Value());
    const int streak = PersistentData::WinStreak().Value();
    // No milestone above the best: full with a streak, empty without.
    const float fill =
        nearest > 0 ? static_cast<float>(streak) / static_cast<float>(nearest) : (streak > 0 ? 1.0f : 0.0f);
    if (fillBar) fillBar->SetFillAmount(fill);
    const size_t claimable = config->GetClaimableRewards().size();
    const bool active = config->IsActive();
    const bool show = claimable > 0 && config->IsAbleViewPopup();
    if (notificationIcon) notificationIcon->SetActive(show);
    // The claim-only day has no count to race for: just a mark.
    if (notificationTxt && show) notificationTxt->SetText(active ? std::to_string(claimable) : "!");
}

void WinStreakHomeIcon::OnClick() {
    if (IsLocked()) return;
    if (WinstreakManager* manager = WinstreakManager::Instance()) manager->ShowPopupWinStreak();
}

}  // namespace KRV::Winstreak
