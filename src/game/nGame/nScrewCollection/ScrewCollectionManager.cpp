/*
 * Connects the collection's saved state to the home screen through four game events. A win is
 * handed to the database, whose answer may ask for a return home and raise isOpenPopupInNextHome.
 * The next home opening queues the intro by that flag, then CheckScrewCollection renews an ended
 * week, redraws the widget and starts the count-in. The flag stays up until the intro has been
 * hidden, so an intro that was queued but not yet closed is queued again at a later visit.
 */
#include "game/nGame/nScrewCollection/ScrewCollectionManager.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "game/Constant.h"
#include "game/GameManager.h"
#include "game/etc/EventReport.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nData/UserDataManager.h"
#include "game/nGame/nGameEvent/EventDispatcher.h"
#include "game/nGame/nScrewCollection/ScrewCollectionConfigDatabase.h"
#include "game/nGame/nScrewCollection/ScrewCollectionScreens.h"
#include "game/nUI/GUIManager.h"
#include "game/nUI/PanelHome.h"
#include "game/nUI/nButtonCoin/CoinController.h"

namespace KRV::ScrewCollection {

using nGame::nData::PersistentData;
namespace ev = nGame::nGameEvent;

ScrewCollectionManager* ScrewCollectionManager::Create(engine::GameObject* root) {
    if (ScrewCollectionManager* live = Instance()) return live;
    return root->AddComponent<ScrewCollectionManager>();
}

// A second component destroys itself before it registers anything. Were its listeners added too,
// one win would be collected twice.
void ScrewCollectionManager::Awake() {
    if (Instance()) {
        engine::Destroy(this);
        return;
    }
    instance = this;
    // ReportLine is static and the lambda captures nothing, so the report does not depend on this
    // object's lifetime.
    etc::EventReport::Set("screw_collection", [] { return ReportLine(); });
    PopupScrewCollectionIntro::RegisterTemplates();
    ev::EventDispatcher::AddListener(this, &ScrewCollectionManager::OnPanelHomeOpen);
    ev::EventDispatcher::AddListener(this, &ScrewCollectionManager::OnPlayerWinGame);
    ev::EventDispatcher::AddListener(this, &ScrewCollectionManager::OnAnyPanelHide);
    ev::EventDispatcher::AddListener(this, &ScrewCollectionManager::OnResetScrewCollection);
}

void ScrewCollectionManager::OnDestroy() {
    // A duplicate turned away by Awake also ends here and must not take down the report line that
    // belongs to the live instance.
    if (instance.Get() != this) return;
    instance.Reset();
    etc::EventReport::Clear("screw_collection");
    ev::EventDispatcher::RemoveListener(this, &ScrewCollectionManager::OnPanelHomeOpen);
    ev::EventDispatcher::RemoveListener(this, &ScrewCollectionManager::OnPlayerWinGame);
    ev::EventDispatcher::RemoveListener(this, &ScrewCollectionManager::OnAnyPanelHide);
    ev::EventDispatcher::RemoveListener(this, &ScrewCollectionManager::OnResetScrewCollection);
}

ScrewCollectionConfigDatabase* ScrewCollectionManager::DataHandler() {
    auto* data = nGame::nData::UserDataManager::Instance();
    return data ? &data->ScrewCollection() : nullptr;
}

// --- screens --------------------------------------------------------------------------------

ScrewCollectionHomeIcon* ScrewCollectionManager::HomeIcon() {
    // The Ref empties when the widget is destroyed with its scene, and the next call makes a new
    // one. Null comes back when there is no home panel, the template is not registered or it
    // carries no such component.
    if (ScrewCollectionHomeIcon* live = cacheHomeIcon.Get()) return live;
    nUI::PanelHome* home = nUI::PanelHome::gInstance();
    if (!home || !engine::Templates::Has(ICON_TEMPLATE)) return nullptr;
    engine::GameObject* go = home->CreateScrewCollection(ICON_TEMPLATE, offsetUIForHomeIcon);
    cacheHomeIcon = go ? go->GetComponent<ScrewCollectionHomeIcon>() : nullptr;
    return cacheHomeIcon.Get();
}

// Unlike HomeIcon, only looks and never creates, so it suits callers that must not bring the
// widget up.
ScrewCollectionHomeIcon* ScrewCollectionManager::FindHomeIcon() const {
    return cacheHomeIcon.Get();
}

void ScrewCollectionManager::DropHomeIcon() {
    if (ScrewCollectionHomeIcon* icon = cacheHomeIcon.Get()) {
        // Hidden first, so the widget is out of sight whenever the destruction takes effect.
        // PanelHome is told only if there was a widget to remove.
        icon->GetGameObject()->SetActive(false);
        engine::Destroy(icon->GetGameObject());
        if (nUI::PanelHome* home = nUI::PanelHome::gInstance()) home->RemoveScrewCollection();
    }
    cacheHomeIcon.Reset();
}

engine::Transform* ScrewCollectionManager::GetScrewCollectionTransform() {
    // Goes through HomeIcon, so asking for the position can create the widget.
    ScrewCollectionHomeIcon* icon = HomeIcon();
    return icon ? icon->GetTransform() : nullptr;
}

// Reuses the live popup or creates it from its template. The cast gives null when the template
// yields another class, and callers have to allow for that.
PopupScrewCollection* ScrewCollectionManager::GetPopupScrewCollection() {
    if (PopupScrewCollection* live = PopupScrewCollection::gInstance()) return live;
    nUI::GUIManager* gui = nUI::GUIManager::Instance();
    auto* popup =
        gui ? dynamic_cast<PopupScrewCollection*>(gui->Create(PopupScrewCollection::TEMPLATE, true)) : nullptr;
    if (popup)
        if (auto* coins = nUI::nButtonCoin::CoinController::gInstance()) coins->AddHidePanel(popup);
    return popup;
}

PopupScrewCollectionIntro* ScrewCollectionManager::GetPopupScrewCollectionIntro() {
    if (PopupScrewCollectionIntro* live = PopupScrewCollectionIntro::gInstance()) return live;
    nUI::GUIManager* gui = nUI::GUIManager::Instance();
    return gui ? dynamic_cast<PopupScrewCollectionIntro*>(gui->Create(PopupScrewCollectionIntro::TEMPLATE, true))
               : nullptr;
}

void ScrewCollectionManager::ShowPopupScrewCollection() {
    if (PopupScrewCollection* popup = GetPopupScrewCollection()) popup->SShow();
}

void ScrewCollectionManager::AddScrewCollectionIntroToQueue(bool isAdd) {
    // Stored before the GUI is looked up, so the wish outlives a moment without a GUIManager.
    isOpenPopupInNextHome = isAdd;
    nUI::GUIManager* gui = nUI::GUIManager::Instance();
    if (!gui) return;
    if (isAdd) {
        if (PopupScrewCollectionIntro* intro = GetPopupScrewCollectionIntro()) gui->PushPanelToQueue(intro, PRIORITY);
    } else if (PopupScrewCollectionIntro* intro = PopupScrewCollectionIntro::gInstance()) {
        gui->RemoveFromQueue(intro);
    }
}

// Brings week and widget up to date. An ended week is reset and the loop tests again, so the
// widget is made only for a running week. The unlock level and the switch are asked only once a
// week has ended: a week still running keeps its widget when the switch is no longer 1, and the
// widget is dropped when that week runs out.
void ScrewCollectionManager::CheckScrewCollection() {
    ScrewCollectionConfigDatabase* data = DataHandler();
    if (!data || !data->IsEnabled()) return;
    while (!data->IsScrewCollectionInProgress()) {
        if (PersistentData::PlayingLevel().Value() < Constant::LEVEL_UNLOCK_SCREW_COLLECTION || !data->IsCollecting()) {
            DropHomeIcon();
            return;
        }
        data->ResetScrewCollection();
    }
    ScrewCollectionHomeIcon* icon = HomeIcon();
    if (!icon) return;
    // During a count-in the saved values are already ahead of the animation, so a redraw now would
    // make the numbers jump.
    if (!icon->IsBusy()) {
        if (data->IsCompleted())
            icon->CompletedAllMilestone();
        else
            icon->Refresh();
    }
    // Comes after the redraw, so the count-in starts from the progress on display.
    if (PersistentData::ScrewCollected().Value() > 0) ShowScrewCollected();
    icon->StartTime();
}

void ScrewCollectionManager::ShowScrewCollected() {
    ScrewCollectionHomeIcon* icon = HomeIcon();
    // While something covers home the screws stay pending, and the widget's Update picks them up
    // later.
    if (icon && icon->IsShowCollect()) icon->ShowScrewCollected();
}

// --- events ---------------------------------------------------------------------------------

void ScrewCollectionManager::OnPanelHomeOpen(const ev::EventHomeOpen&) {
    ScrewCollectionConfigDatabase* data = DataHandler();
    if (!data || !data->IsUnlock()) return;
    // Passes the flag back to its own setter: true queues the intro, false takes a waiting one off
    // the queue.
    AddScrewCollectionIntroToQueue(isOpenPopupInNextHome);
    CheckScrewCollection();
}

void ScrewCollectionManager::OnPlayerWinGame(const ev::EventWinGame& e) {
    ScrewCollectionConfigDatabase* data = DataHandler();
    if (!data) return;
    const auto result = data->CollectWin(e.levelId, e.screwCount);
    // Only ever raised here: a later win that does not ask for the intro must not cancel one still
    // waiting for the home visit. The same holds for the return home.
    if (result.queueIntro) isOpenPopupInNextHome = true;
    if (result.backHome) ::GameManager::isBackToHome = true;
}

void ScrewCollectionManager::OnAnyPanelHide(const ev::EventHidePanel& e) {
    if (!e.lastPanel || e.lastPanel == nUI::PanelHome::gInstance()) return;
    // The player has now seen the intro, so the flag is cleared; hiding other panels leaves it
    // alone.
    if (e.lastPanel == PopupScrewCollectionIntro::gInstance()) AddScrewCollectionIntroToQueue(false);
    nUI::GUIManager* gui = nUI::GUIManager::Instance();
    // When the last popup closes, a week that ended behind it is renewed and waiting screws are
    // counted in.
    if (gui && gui->IsOnlyShowHome()) CheckScrewCollection();
}

// With home already on screen no opening event is due to act on the flag, so the intro is queued
// at once. Elsewhere the flag waits for the next visit.
void ScrewCollectionManager::OnResetScrewCollection(const ev::EventResetScrewCollection&) {
    isOpenPopupInNextHome = true;
    nUI::PanelHome* home = nUI::PanelHome::gInstance();
    nUI::GUIManager* gui = nUI::GUIManager::Instance();
    if (home && home->IsShow() && gui)
        if (PopupScrewCollectionIntro* intro = GetPopupScrewCollectionIntro()) gui->PushPanelToQueue(intro, PRIORITY);
}

std::string ScrewCollectionManager::ReportLine() {
    ScrewCollectionConfigDatabase* data = DataHandler();
    if (!data) return "active=0";
    const std::string end = PersistentData::ScrewCollectionEnd().Value().value_or("");
    // The week counts as active only when three things agree: the switch, the time left and the
    // saved active flag. An empty end is printed as "-", so the field always has a value for
    // whoever splits the line at spaces.
    return "active=" +
           std::to_string(data->IsUnlock() && data->IsScrewCollectionInProgress() &&
                                  PersistentData::IsScrewCollectionActive().Value()
                              ? 1
                              : 0) +
           " end=" + (end.empty() ? "-" : end) +
           " milestone=" + std::to_string(PersistentData::CurScrewCollectionUnlock().Value()) +
           " progress=" + std::to_string(PersistentData::CurScrewCollectionProgress().Value()) +
           " pending=" + std::to_string(PersistentData::ScrewCollected().Value()) +
           " total=" + std::to_string(PersistentData::ScrewCollectedTotal().Value());
}

}  // namespace KRV::ScrewCollection
