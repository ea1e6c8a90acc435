/*
 * Presents the day's race offer and turns the player's acceptance into a running race. SShow opens
 * the popup while the offer stands and starts a coroutine that redraws the time to the next UTC
 * midnight. OnClickPlay then swaps the play button for the reward, and CloseReward has
 * TurboRaceManager save the accepted race before the popup closes and the ranking opens. The saved
 * TurboRaceCollectedFree flag is tested at both ends, so an offer already taken neither shows nor
 * pays again.
 */
#include "game/nGame/nTurboRace/PopupTurboRaceIntro.h"

#include <chrono>
#include <cmath>

#include "engine/ui/UiTweens.h"
#include "game/etc/ClockExtension.h"
#include "game/etc/EventDays.h"
#include "game/etc/Utility.h"
#include "game/nGame/nConfig/RewardDefinitionExtension.h"
#include "game/nGame/nController/LiveController.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nTurboRace/TurboRaceConfig.h"
#include "game/nGame/nTurboRace/TurboRaceManager.h"
#include "game/nLocalization/LocalizationController.h"
#include "game/nUI/nButtonCoin/CoinController.h"

namespace KRV::TurboRace {

using nGame::nData::PersistentData;
using nLocalization::LocalizationController;

// Each part brings its own leading space. 5400 gives one hour and 30 minutes, 3600 the hour alone
// and 1800 the 30 minutes alone; leftover seconds are dropped.
std::string PopupTurboRaceIntro::DurationText(int eventTime) {
    std::string text;
    if (eventTime >= 3600) text += " " + LocalizationController::GetText("X_hour", {std::to_string(eventTime / 3600)});
    if (eventTime % 3600 >= 60)
        text += " " + LocalizationController::GetText("X_minute", {std::to_string(eventTime % 3600 / 60)});
    return text;
}

int PopupTurboRaceIntro::SecondsToMidnight() {
    const etc::DateTime now = etc::DateTimeText::UtcNow();
    const etc::DateTime midnight = etc::EventDays::Midnight(etc::EventDays::UtcDate(now) + std::chrono::days{1});
    return etc::Utility::RoundToInt(etc::DateTimeText::SecondsBetween(now, midnight));
}

void PopupTurboRaceIntro::SShow() {
    TurboRaceConfig* config = TurboRaceManager::Config();
    if (!config || !config->IsOpenable() || PersistentData::TurboRaceCollectedFree().Value()) return;
    PopupUI::SShow();
    if (engine::Label* l = txtTimeCounter.Get()) l->SetText(etc::Utility::ConvertTime(SecondsToMidnight()));
    if (engine::CanvasGroup* group = reward.Get()) {
        group->alpha = 0;
        group->GetGameObject()->SetActive(false);
    }
    if (engine::GameObject* play = btnPlay.Get()) play->SetActive(true);
    if (engine::Label* l = txtRewardAmount.Get()) {
        nGame::nConfig::TextLabel amount;
        nGame::nConfig::RewardDefinitionExtension::SetRewardText(amount, nGame::nConfig::TypeReward::heart_unlimited,
                                                                 TurboRaceConfig::EventTime(), true);
        l->SetText(amount.text);
    }
    if (engine::Label* l = textDescription.Get())
        l->SetText(
            LocalizationController::GetText("TREASURE_HUNT_INTRO", {DurationText(TurboRaceConfig::EventTime())}));
    // TurboRaceManager::CheckTurboRace counts from this level before it raises another offer, so
    // showing the popup restarts that spacing.
    if (TurboRaceManager* manager = TurboRaceManager::Instance())
        manager->lastAutoShowLevel = PersistentData::PlayingLevel().Value();
    // Showing the popup again while a countdown runs would otherwise leave two coroutines writing
    // the same label.
    if (countDown) StopCoroutine(countDown);
    countDown = StartCoroutine(CountDown());
}

void PopupTurboRaceIntro::HHide() {
    PopupUI::HHide();
    if (countDown) StopCoroutine(countDown);
    countDown = {};
}

// Read from the calendar on every step, so a pause or a slow frame never leaves it behind.
engine::Routine PopupTurboRaceIntro::CountDown() {
    int seconds = SecondsToMidnight();
    engine::WaitForSecondsRealtime wait = etc::ClockExtension::GetClockUpdateTime(static_cast<float>(seconds));
    while (seconds > 0) {
        if (engine::Label* l = txtTimeCounter.Get()) l->SetText(etc::Utility::ConvertTime(seconds));
        co_await engine::WaitForSecondsRealtime{wait.seconds};
        etc::ClockExtension::UpdateClock(wait, static_cast<float>(seconds));
        seconds = SecondsToMidnight();
    }
    // The routine clears its own handle at the end, so a later SShow or HHide has no finished
    // coroutine to stop.
    countDown = {};
}

void PopupTurboRaceIntro::OnClickPlay() {
    engine::CanvasGroup* group = reward.Get();
    // Without the reward group there would be nothing to press for accepting, so the play button
    // is left as it is.
    if (!group) return;
    if (engine::GameObject* play = btnPlay.Get()) play->SetActive(false);
    group->GetGameObject()->SetActive(true);
    engine::Tweens::Fade(group, 0.9f, 0.2f);
}

void PopupTurboRaceIntro::CloseReward() {
    TurboRaceManager* manager = TurboRaceManager::Instance();
    if (!manager || PersistentData::TurboRaceCollectedFree().Value()) return;
    engine::Vector3 from = GetTransform()->Position();
    engine::RectTransform* size = nullptr;
    // The flight's start is measured before HHide, while the reward is still on screen.
    if (engine::CanvasGroup* group = reward.Get()) {
        from = group->GetTransform()->Position();
        size = group->GetGameObject()->GetRectTransform();
    }
    // Once AcceptRace has marked the offer as taken, a second press stops at the check above.
    manager->AcceptRace();
    HHide();
    // The lives were already granted by AcceptRace, so a missing controller costs just the flight.
    auto* coins = nUI::nButtonCoin::CoinController::gInstance();
    auto* lives = nGame::nController::LiveController::gInstance();
    if (coins && lives)
        coins->FlyHeartVfx(static_cast<float>(TurboRaceConfig::EventTime()), from, lives->GetLiveRect(), size, "", {},
                           true);
    manager->ShowPanelTurboRace();
}

}  // namespace KRV::TurboRace
