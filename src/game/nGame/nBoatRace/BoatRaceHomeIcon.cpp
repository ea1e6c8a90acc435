/*
 * Keeps the home screen's boat race icon in step with the race data. CheckVisible reads the data
 * handler afresh and either destroys the icon or fills in its time, dot and rank. The callback
 * from OnTimeEnd runs CheckVisible again, so an expired countdown turns into the finished text.
 */
#include "game/nGame/nBoatRace/BoatRaceHomeIcon.h"

#include "game/nGame/nBoatRace/BoatRaceDataHandler.h"
#include "game/nGame/nBoatRace/BoatRaceManager.h"
#include "game/nLocalization/LocalizationController.h"

namespace KRV {

float BoatRaceHomeIcon::TimeLeft() const {
    BoatRaceDataHandler* h = BoatRaceManager::DataHandler();
    return h ? h->TimeLeft() : -1.0f;
}

std::function<void()> BoatRaceHomeIcon::OnTimeEnd() const {
    // The callback can outlive the icon, so it holds a Ref and does nothing once that resolves to
    // null.
    engine::Ref<BoatRaceHomeIcon> self = const_cast<BoatRaceHomeIcon*>(this);
    return [self] {
        if (BoatRaceHomeIcon* icon = self.Get()) icon->CheckVisible();
    };
}

void BoatRaceHomeIcon::CheckVisible() {
    BoatRaceDataHandler* h = BoatRaceManager::DataHandler();
    if (!h || !h->IsUnlock()) {
        engine::Destroy(GetGameObject());
        return;
    }
    GetGameObject()->SetActive(true);
    if (h->TimeLeft() > 0)
        StartTime();
    else if (engine::Label* l = txtTime.Get())
        l->SetText(nLocalization::LocalizationController::GetText("Finished"));
    const BoatRaceData& d = h->Data();
    if (engine::GameObject* dot = notification.Get())
        dot->SetActive(h->IsResetableEvent() || (d.isCompletedStage && !d.isViewEndEvent));
    if (engine::Label* l = txtRank.Get()) l->SetText(std::to_string(h->GetPlayerRank()));
}

void BoatRaceHomeIcon::OnClick() {
    if (BoatRaceManager* m = BoatRaceManager::Instance()) m->ShowPanelBoatRace();
}

}  // namespace KRV
