/*
 * Shows spins that the config has already settled; nothing here decides a prize. A normal spin
 * goes from OnClickSpinNormal through Turn to the reward popup, and then either offers the super
 * wheel or closes. A bought spin arrives through onSuperSpinDelivered and is played by
 * PlaySuperSpin, or waits in waitingSuper while another wheel turns. isSpinning guards both paths,
 * and cacheSuperWheelId names the super wheel on offer, with -1 for none.
 */
#include "game/nGame/nLuckyWheel/PopupLuckyWheel.h"

#include "engine/TweenShortcuts.h"
#include "game/Ads/AdsManager.h"
#include "game/GameManager.h"
#include "game/nGame/nConfig/RewardDefinitionExtension.h"
#include "game/nGame/nController/SoundController.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nData/UserDataManager.h"
#include "game/nGame/nShop/IAPController.h"
#include "game/nLocalization/LocalizationController.h"
#include "game/nUI/PopupManager.h"

namespace KRV::ExtraEvent::LuckyWheel {

using engine::Ref;
using nGame::nData::PersistentData;
using SoundType = nGame::nController::SoundController::SoundType;

namespace {

void SetActive(const Ref<engine::GameObject>& go, bool on) {
    if (engine::GameObject* g = go.Get()) g->SetActive(on);
}

void Play(SoundType type, float delay = 0) {
    nGame::nController::SoundController::PlayAudio(type, delay);
}

// Pairs views and rewards by index. A null wheel, or one with fewer rewards than views, hides the
// remaining icons and empties their texts, so nothing of a previous wheel stays visible.
void LayOut(std::vector<WheelSlotView>& views, const WheelConfig* wheel) {
    for (size_t i = 0; i < views.size(); ++i) {
        const bool has = wheel && i < wheel->rewards.size();
        if (engine::Image* icon = views[i].icon.Get()) {
            icon->GetGameObject()->SetActive(has);
            if (has) icon->sprite = nGame::nConfig::RewardDefinitionExtension::GetRewardIcon(wheel->rewards[i].reward);
        }
        if (engine::Label* amount = views[i].amount.Get()) {
            nGame::nConfig::TextLabel text;
            if (has) nGame::nConfig::RewardDefinitionExtension::SetRewardText(text, wheel->rewards[i].reward, true);
            amount->SetText(has ? text.text : "");
        }
    }
}

void SetRotation(engine::Transform* wheel, float z) {
    if (wheel) wheel->SetLocalEulerAngles({0, 0, z});
}

}  // namespace

LuckyWheelConfig* PopupLuckyWheel::Config() {
    auto* data = nGame::nData::UserDataManager::Instance();
    return data ? &data->LuckyWheel() : nullptr;
}

void PopupLuckyWheel::Awake() {
    PopupUI<PopupLuckyWheel>::Awake();
    // An instance that did not become the current one must not replace the delivery handler.
    if (gInstance() != this) return;
    // The popup's first creation in a run takes the current milestones and wheels afresh.
    if (!isRefreshConfig)
        if (LuckyWheelConfig* config = Config()) {
            config->RefeshConfig();
            // Set only once a config was found, so a popup created too early leaves the refresh to
            // the next one.
            isRefreshConfig = true;
        }
    // Looks the popup up at delivery instead of capturing this one. When none is showing, the
    // prize, already granted, is announced in the plain reward popup.
    LuckyWheelConfig::onSuperSpinDelivered = [](const WheelPrize& prize) {
        PopupLuckyWheel* popup = gInstance();
        if (popup && popup->IsShow()) {
            popup->OnSuccessIAP(prize);
        } else {
            nUI::PopupManager::ShowPopupRewardGranted({prize.reward}, LuckyWheelConfig::PLACEMENT);
        }
    };
}

void PopupLuckyWheel::OnDestroy() {
    // Leaves the handler alone when another instance is current, since it then serves that one.
    if (gInstance() == this || !gInstance()) LuckyWheelConfig::onSuperSpinDelivered = nullptr;
}

void PopupLuckyWheel::SShow() {
    LuckyWheelConfig* config = Config();
    if (!config || !config->IsUnlock()) return;
    // Before the base call, so the popup appears with current values.
    Refresh();
    PopupUI<PopupLuckyWheel>::SShow();
}

void PopupLuckyWheel::HHide() {
    isSpinning = false;
    PopupUI<PopupLuckyWheel>::HHide();
}

// Puts the popup back to the normal wheel and redraws it from saved state. It serves both for
// opening and for a spin that was refused.
void PopupLuckyWheel::Refresh() {
    LuckyWheelConfig* config = Config();
    if (!config) return;
    SetActive(normalGroup, true);
    SetActive(btnHide, true);
    SetActive(superGroup, false);
    isSpinning = false;
    const int need = config->LevelNeed();
    const bool ready = config->IsSpinable();
    SetActive(notSpinable, !ready);
    SetActive(btnSpinDisable, !ready);
    SetActive(spinable, ready);
    SetActive(btnSpin, ready);
    const std::vector<std::string> needText = {std::to_string(need)};
    if (ready) {
        if (engine::Label* t = txtNormalSpinable.Get())
            t->SetText(nLocalization::LocalizationController::GetText("UI_LUCKY_WHEEL_COMPLETED", needText));
    } else {
        if (engine::Label* t = txtNormalNotSpinable.Get())
            t->SetText(nLocalization::LocalizationController::GetText("UI_LUCKY_WHEEL_WIN_NEED", needText));
        const int progress = LuckyWheelConfig::Progress();
        // Reached only while progress is below the need, so the bar stays shorter than its full
        // width: 4 wins of 10 give 0.4 of progressBarWidth.
        if (engine::RectTransform* bar = progressBar.Get())
            bar->sizeDelta = {need > 0 ? progressBarWidth * static_cast<float>(progress) / need : 0, bar->sizeDelta.y};
        if (engine::Label* t = txtProgress.Get()) t->SetText(std::to_string(progress) + "/" + std::to_string(need));
    }
    SetupNormalSpin();
}

// Lays out the config's current wheel, which after SpinNormal is already the next milestone's. It
// must therefore not run while the won wheel is still turning, or the slots would no longer match
// the prize.
void PopupLuckyWheel::SetupNormalSpin() {
    LuckyWheelConfig* config = Config();
    LayOut(rewardNormals, config ? config->TryGetWheelConfig() : nullptr);
    SetRotation(rewardNormalContainer.Get(), 0);
}

void PopupLuckyWheel::Turn(engine::Transform* wheel, float end, std::function<void()> stopped) {
    // Without a wheel the callback still runs, so the prize is shown and isSpinning is released.
    if (!wheel) {
        stopped();
        return;
    }
    SetRotation(wheel, 0);
    Ref<engine::Transform> target(wheel);
    engine::Tweens::LocalRotate(wheel, {0, 0, -FULL_TURNS}, SPIN_TIME, engine::RotateMode::FastBeyond360)
        .SetEase(engine::Ease::InCirc)
        .OnComplete([target, end, stopped] {
            engine::Transform* t = target.Get();
            // The wheel was destroyed during the first leg; the second leg and `stopped` are
            // skipped, and the prize is already saved.
            if (!t) return;
            engine::Tweens::LocalRotate(t, {0, 0, -FULL_TURNS - end}, END_SPIN, engine::RotateMode::FastBeyond360)
                .SetEase(engine::Ease::OutQuint)
                .OnComplete(stopped);
        });
}

void PopupLuckyWheel::OnClickSpinNormal() {
    if (isSpinning) return;
    LuckyWheelConfig* config = Config();
    // Settled here, before anything turns: a kill from now on keeps the prize.
    std::optional<WheelPrize> prize = config ? config->SpinNormal() : std::nullopt;
    // Locked, not ready or not saved: no wheel turns, and the controls are redrawn from the saved
    // state.
    if (!prize) {
        Refresh();
        return;
    }
    Play(SoundType::SPIN_LUCKY_WHEEL_NORMAL, 1.0f);
    isSpinning = true;
    // Closing and spinning stay out of reach until the prize has been shown.
    SetActive(btnHide, false);
    SetActive(btnSpin, false);
    SetActive(btnSpinDisable, true);
    // A super wheel that the table does not hold becomes -1, which later closes the popup instead
    // of making an offer. The default first milestone names wheel 0, so it makes an offer only if
    // the table has a wheel 0.
    cacheSuperWheelId = config->FindWheel(prize->superWheelId) ? prize->superWheelId : -1;
    Ref<PopupLuckyWheel> self(this);
    // Copied into the callbacks, which run long after this function has returned.
    const WheelPrize won = *prize;
    Turn(rewardNormalContainer.Get(), StopAngle(won.slot), [self, won] {
        Play(SoundType::CLAIM_REWARD);
        GameManager::DelayDoFunction(
            NORMAL_CLAIM_WAIT,
            [self, won] {
                PopupLuckyWheel* popup = self.Get();
                if (!popup) return;
                SetActive(popup->btnHide, true);
                nUI::PopupManager::ShowPopupRewardGranted({won.reward}, LuckyWheelConfig::PLACEMENT);
                // The offer is made only if the popup is still on screen when the wait is over.
                if (popup->cacheSuperWheelId >= 0 && popup->IsShow()) {
                    popup->SetSuperWheel();
                } else {
                    popup->HHide();
                }
                // Cleared before a waiting super spin is handed on; otherwise OnSuccessIAP would
                // park it again.
                popup->isSpinning = false;
                if (auto waiting = std::exchange(popup->waitingSuper, std::nullopt)) popup->OnSuccessIAP(*waiting);
            },
            engine::Ref<engine::Object>(self.Get()));
    });
}

// Shows the super wheel as an offer: buy button and close button on, grey button and glow off.
// cacheSuperWheelId must be set beforehand, since SetupSuperSpin picks the wheel by it.
void PopupLuckyWheel::SetSuperWheel() {
    SetActive(normalGroup, false);
    SetActive(superGroup, true);
    SetActive(btnCloseSuper, true);
    SetActive(btnSpinSuper, true);
    SetActive(btnSpinSuperDisable, false);
    SetActive(superGlow, false);
    SetupSuperSpin();
    LuckyWheelConfig* config = Config();
    const std::string price = config ? config->LocalizePrice() : std::string{};
    if (engine::Label* t = txtPrice.Get()) t->SetText(price);
    if (engine::Label* t = txtPriceDisable.Get()) t->SetText(price);
}

void PopupLuckyWheel::SetupSuperSpin() {
    LuckyWheelConfig* config = Config();
    LayOut(rewardSupers, config && cacheSuperWheelId >= 0 ? config->FindWheel(cacheSuperWheelId) : nullptr);
    SetRotation(rewardSuperContainer.Get(), 0);
}

void PopupLuckyWheel::OnClickSpinSuper() {
    // No second purchase while a wheel turns or the store has one open.
    auto* iap = nGame::nShop::IAPController::m_Instance();
    if (isSpinning || cacheSuperWheelId < 0 || (iap && iap->IsPurchaseOpen())) return;
    // Only starts the purchase. The wheel does not turn until the store delivers and
    // onSuperSpinDelivered reports the prize.
    if (LuckyWheelConfig* config = Config()) config->BuySuperSpin(cacheSuperWheelId);
}

void PopupLuckyWheel::OnSuccessIAP(const WheelPrize& prize) {
    if (isSpinning) {
        // Already granted: it turns once the running spin has stopped.
        waitingSuper = prize;
        return;
    }
    PlaySuperSpin(prize);
}

// Plays a prize that is already granted. The wheel comes from the prize and not from the current
// offer, as a delivery may name another wheel than the one laid out.
void PopupLuckyWheel::PlaySuperSpin(const WheelPrize& prize) {
    Play(SoundType::SPIN_LUCKY_WHEEL_VIP);
    Play(SoundType::SPIN_LUCKY_WHEEL_NORMAL, 1.0f);
    isSpinning = true;
    if (cacheSuperWheelId != prize.wheelId) {
        cacheSuperWheelId = prize.wheelId;
        SetSuperWheel();
    }
    // Set after SetSuperWheel, which switches the buy and close buttons on; in the other order
    // they would be usable during the spin.
    SetActive(normalGroup, false);
    SetActive(superGroup, true);
    SetActive(btnSpinSuperDisable, true);
    SetActive(btnSpinSuper, false);
    SetActive(btnCloseSuper, false);
    SetActive(superGlow, true);
    // Ends the state that BuySuperSpin set when it went to the store.
    if (Ads::AdsManager* ads = Ads::AdsManager::Instance()) ads->isInIAP = false;
    Ref<PopupLuckyWheel> self(this);
    const WheelPrize won = prize;
    // Ten further turns than a normal spin, stopping on the same angle.
    Turn(rewardSuperContainer.Get(), StopAngle(won.slot) + FULL_TURNS, [self, won] {
        Play(SoundType::CLAIM_REWARD);
        GameManager::DelayDoFunction(SUPER_CLAIM_WAIT, [self, won] {
            // Shown before the popup is looked up, so the player sees the reward even if the
            // wheel's popup has gone.
            nUI::PopupManager::ShowPopupRewardGranted({won.reward}, LuckyWheelConfig::PLACEMENT);
            PopupLuckyWheel* popup = self.Get();
            if (!popup) return;
            // Released before the next step, which is either another PlaySuperSpin that sets it
            // again or closing the popup.
            popup->isSpinning = false;
            // A second pack delivered while this one turned turns next.
            if (auto waiting = std::exchange(popup->waitingSuper, std::nullopt))
                popup->PlaySuperSpin(*waiting);
            else
                popup->HHide();
        });
    });
    // Timed from the start of the spin, not from its end: SUPER_END_ANIM_AT after the first leg's
    // time is over.
    GameManager::DelayDoFunction(
        SPIN_TIME + SUPER_END_ANIM_AT,
        [self] {
            PopupLuckyWheel* popup = self.Get();
            if (!popup) return;
            // Two loops of 0.25 seconds take the glow up to 1.15 and back to its former size in
            // half a second.
            if (engine::GameObject* glow = popup->superGlow.Get())
                engine::Tweens::Scale(glow->GetTransform(), {1.15f, 1.15f, 1}, 0.25f)
                    .SetLoops(2, engine::LoopType::Yoyo);
        },
        engine::Ref<engine::Object>(this));
}

// Reads the angle as the wheel currently stands, also in the middle of a turn; 0 when that wheel
// does not exist.
float PopupLuckyWheel::WheelAngle(bool super) const {
    engine::Transform* t = (super ? rewardSuperContainer : rewardNormalContainer).Get();
    return t ? t->LocalEulerAngles().z : 0.0f;
}

}  // namespace KRV::ExtraEvent::LuckyWheel
