/*
 * Keeps the home icon in step with the saved race and moves newly won points into the ranking.
 * CheckVisible does the main work: it hides or shows the icon, picks the countdown or an idle
 * text, then adds pending points to the score. The rank on the label is read before that addition
 * and again in OnCollectPoint when the flight ends, so the player sees the place change as the
 * points arrive.
 */
#include "game/nGame/nTurboRace/TurboRaceHomeIcon.h"

#include "engine/PlayerPrefs.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nTurboRace/TurboRaceConfig.h"
#include "game/nGame/nTurboRace/TurboRaceManager.h"
#include "game/nLocalization/LocalizationController.h"
#include "game/nUI/nTween/TweenManager.h"

namespace KRV::TurboRace {

using nGame::nData::PersistentData;
using nLocalization::LocalizationController;

float TurboRaceHomeIcon::TimeLeft() const {
    TurboRaceConfig* config = TurboRaceManager::Config();
    return config ? config->TimeLeft() : -1.0f;
}

std::function<void()> TurboRaceHomeIcon::OnTimeEnd() const {
    // The callback holds the label's Ref instead of this, so it can still run after the icon is
    // gone.
    engine::Ref<engine::Label> label = txtTime;
    return [label] {
        if (engine::Label* l = label.Get()) l->SetText(LocalizationController::GetText("Finished"));
    };
}

void TurboRaceHomeIcon::SetIdleText() {
    if (engine::Label* l = txtTime.Get())
        l->SetText(
            LocalizationController::GetText(PersistentData::TurboRaceCollectedRank().Value() ? "Ready" : "Finished"));
}

void TurboRaceHomeIcon::OnChangeLanguage() {
    if (TimeLeft() <= 0.0f)
        SetIdleText();
    else
        UIHomeIcon::OnChangeLanguage();
}

void TurboRaceHomeIcon::OnClick() {
    if (TurboRaceManager* manager = TurboRaceManager::Instance()) manager->ShowPanelTurboRace();
}

void TurboRaceHomeIcon::CheckVisible() {
    TurboRaceConfig* config = TurboRaceManager::Config();
    TurboRaceManager* manager = TurboRaceManager::Instance();
    const bool shown = config && manager && config->IsOpenable();
    GetGameObject()->SetActive(shown);
    // A hidden icon leaves pending points saved for a later visit.
    if (!shown) return;
    const bool over = TimeLeft() <= 0.0f;
    const bool settled = PersistentData::TurboRaceCollectedRank().Value();
    if (over)
        SetIdleText();
    else
        StartTime();
    // The dot marks a race that has ended but is not yet settled.
    if (engine::GameObject* dot = notice.Get()) dot->SetActive(over && !settled);
    if (engine::Label* l = txtRank.Get()) l->SetText(over && settled ? "" : std::to_string(manager->PlayerRank()));
    const int pending = PersistentData::TurboRacePointToAdd().Value();
    if (pending <= 0) return;
    {
        // Adding the points and clearing the pending count are saved together; apart, an
        // interruption could count them twice.
        engine::PlayerPrefs::WriteBatch batch;
        PersistentData::TurboRacePoint().SetValue(PersistentData::TurboRacePoint().Value() + pending);
        PersistentData::TurboRacePointToAdd().SetValue(0);
        batch.Commit();
    }
    // The flight may outlast the icon, so the callback checks the Ref before use.
    engine::Ref<TurboRaceHomeIcon> self = this;
    auto collected = [self] {
        if (TurboRaceHomeIcon* icon = self.Get()) icon->OnCollectPoint();
    };
    // With no tween manager, or when the spawn fails, the callback runs at once so that the rank
    // still updates.
    if (auto* tweens = nUI::nTween::TweenManager::instance();
        !tweens || !tweens->Spawn(nUI::nTween::TweenObject::TurboRacePoint, 1, GetTransform(), collected))
        collected();
}

void TurboRaceHomeIcon::OnCollectPoint() {
    TurboRaceManager* manager = TurboRaceManager::Instance();
    if (engine::Label* l = txtRank.Get(); l && manager) l->SetText(std::to_string(manager->PlayerRank()));
}

}  // namespace KRV::TurboRace
