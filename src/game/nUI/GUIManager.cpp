/*
 * Keeps a lasting list of known panels and rebuilds from it, at each question, a sorted list of
 * those that show. Those answers gate the popup queue: pushes and events lead to CheckPanelQueue,
 * which starts a routine that looks again one frame later and shows a single panel. When that
 * panel hides, the hide event starts the next round, so the queue moves on by itself while home is
 * alone.
 */
#include "game/nUI/GUIManager.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "game/nGame/nGameEvent/EventDispatcher.h"
#include "game/nUI/GameHooks.h"
#include "game/nUI/PanelHome.h"
#include "game/nUI/nTween/TweenManager.h"

namespace nUI {

using nGame::nGameEvent::EventDispatcher;

namespace {
// Highest sorting order first, then highest sibling index; entries equal in both keep their order.
void SortPanels(std::vector<PanelOrder>& list) {
    // For example, panels with (order, sibling) of (2, 9), (5, 1) and (5, 3) end up as (5, 3), (5,
    // 1), (2, 9), so the front entry is the topmost panel.
    std::stable_sort(list.begin(), list.end(), [](const PanelOrder& a, const PanelOrder& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
        return a.siblingIdx > b.siblingIdx;
    });
}
bool HomeShows() {
    PanelHome* home = PanelHome::gInstance();
    return home && home->IsShow();
}
}  // namespace

void GUIManager::Awake() {
    // Each newly loaded game scene takes over from the copy its load destroyed.
    if (!instance) instance = this;
    GameHooks::InstallPanelHooks();
}

void GUIManager::Start() {
    GetPanels();
    EventDispatcher::AddListener(this, &GUIManager::OnPanelHomeOpen);
    EventDispatcher::AddListener(this, &GUIManager::OnAnyPanelHide);
    EventDispatcher::AddListener(this, &GUIManager::OnTweenComplete);
    subscribed = true;
}

void GUIManager::OnDestroy() {
    // An object destroyed before its Start ran has added no listeners, so there is nothing to
    // remove.
    if (subscribed) {
        EventDispatcher::RemoveListener(this, &GUIManager::OnPanelHomeOpen);
        EventDispatcher::RemoveListener(this, &GUIManager::OnAnyPanelHide);
        EventDispatcher::RemoveListener(this, &GUIManager::OnTweenComplete);
        subscribed = false;
    }
    // A second copy that never became the instance must not clear the one that did.
    if (instance.Get() == this) instance.Reset();
}

// A canvas of the panel's own decides its order; otherwise the canvas it sits under does, and with
// neither the order is 0.
int GUIManager::SortingOrderOf(PanelUI* panel, engine::Canvas* parentCanvas) {
    if (auto* own = panel->GetComponentInChildren<engine::Canvas>(true)) return own->sortingOrder;
    return parentCanvas ? parentCanvas->sortingOrder : 0;
}

void GUIManager::Register(PanelUI* panel, engine::Canvas* searched) {
    // A panel made before the first search is found by it again; counted twice, home would
    // never read as alone and the home queue would never open.
    for (const PanelOrder& p : allPanel)
        if (p.panel.Get() == panel) return;
    allPanel.push_back({panel, SortingOrderOf(panel, searched), panel->GetTransform()->GetSiblingIndex()});
}

void GUIManager::GetPanels() {
    for (engine::Canvas* canvas : {canvasScreen.Get(), canvasPopup.Get()}) {
        if (!canvas) continue;
        for (PanelUI* panel : canvas->GetGameObject()->GetComponentsInChildren<PanelUI>(false)) {
            if (panel->IsIgnore()) continue;
            // A check before Start registered the scene's panels already; twice would hide a lone home.
            if (std::any_of(allPanel.begin(), allPanel.end(),
                            [panel](const PanelOrder& p) { return p.panel.Get() == panel; }))
                continue;
            Register(panel, canvas);
        }
    }
    SortPanels(allPanel);
}

PanelUI* GUIManager::Create(const std::string& templateName, bool isPopup) {
    engine::Canvas* parent = isPopup ? canvasPopup.Get() : canvasScreen.Get();
    engine::GameObject* root = engine::Templates::Instantiate(templateName, parent ? parent->GetGameObject() : nullptr);
    if (!root) return nullptr;
    auto* panel = root->GetComponent<PanelUI>();
    if (!panel) {
        engine::Log::Error("Template '{}' has no panel on its root", templateName);
        return nullptr;
    }
    panel->DisablePanel();
    // Appended, not re-sorted: the next check sorts what shows.
    Register(panel, parent);
    return panel;
}

PanelUI* GUIManager::CreateRegistered(const std::string& templateName) {
    GUIManager* gui = Instance();
    if (!gui || !engine::Templates::Has(templateName)) return nullptr;
    return gui->Create(templateName, true);
}

// Drops destroyed panels, then rebuilds activePanel from those that show. The canvases are
// searched again only when no known panel is left, so a panel made later has to come through
// Create to be counted.
void GUIManager::CheckPanel() {
    activePanel.clear();
    std::erase_if(allPanel, [](const PanelOrder& p) { return !p.panel || p.panel->IsDestroying(); });
    if (allPanel.empty()) GetPanels();
    for (const PanelOrder& entry : allPanel) {
        PanelUI* panel = entry.panel.Get();
        if (!panel || !panel->IsShow()) continue;
        // The fresh values go into the copy; the entry in allPanel keeps those read at
        // registration.
        PanelOrder copy = entry;
        if (auto* own = panel->GetComponentInChildren<engine::Canvas>(true)) copy.sortingOrder = own->sortingOrder;
        // A popup raises itself to the last sibling when shown: one made before the popup it now
        // covers would otherwise still read as under it.
        copy.siblingIdx = panel->GetTransform()->GetSiblingIndex();
        activePanel.push_back(copy);
    }
    SortPanels(activePanel);
}

PanelUI* GUIManager::TopPanel() {
    CheckPanel();
    return activePanel.empty() ? nullptr : activePanel.front().panel.Get();
}

// Home by itself counts as no panel. Nothing showing or home alone gives true; home plus one popup
// makes two entries and gives false. IsOnlyShowHome adds the demand that home really shows.
bool GUIManager::IsNoPanelShowing() {
    CheckPanel();
    return activePanel.empty() || (activePanel.size() == 1 && HomeShows());
}

bool GUIManager::IsOnlyShowHome() {
    return IsNoPanelShowing() && HomeShows();
}

// Entries whose panel was destroyed are removed first, so after a true result the front of the
// queue is a live panel.
bool GUIManager::IsHavePanelInQueue() {
    std::erase_if(panelsQueue, [](const PanelInQueue& q) { return !q.panel; });
    return !panelsQueue.empty();
}

// Pushing 5, -1 and 2 gives the order 2, 5, 100, and equal priorities keep their push order. A
// panel already queued keeps its first priority. A null panel adds nothing but can still start the
// wait below.
void GUIManager::PushPanelToQueue(PanelUI* panel, int order) {
    if (panel) {
        bool queued = std::any_of(panelsQueue.begin(), panelsQueue.end(),
                                  [panel](const PanelInQueue& q) { return q.panel.Get() == panel; });
        if (!queued) {
            panelsQueue.push_back({panel, order == -1 ? LAST_ORDER : order});
            std::stable_sort(panelsQueue.begin(), panelsQueue.end(),
                             [](const PanelInQueue& a, const PanelInQueue& b) { return a.order < b.order; });
        }
    }
    if (IsOnlyShowHome()) StartCoroutine(WaitOtherPanels());
}

void GUIManager::RemoveFromQueue(PanelUI* panel) {
    if (!panel) return;
    auto it = std::find_if(panelsQueue.begin(), panelsQueue.end(),
                           [panel](const PanelInQueue& q) { return q.panel.Get() == panel; });
    if (it != panelsQueue.end()) panelsQueue.erase(it);
}

// Gives up as soon as home is no longer alone. The queued panels stay where they are, and a later
// event brings the queue up again.
engine::Routine GUIManager::WaitOtherPanels() {
    int frames = 0;
    for (;;) {
        if (!IsOnlyShowHome()) co_return;
        co_await engine::NextFrame{};
        if (++frames >= FRAMES_BEFORE_CHECK) {
            CheckPanelQueue();
            co_return;
        }
    }
}

void GUIManager::CheckPanelQueue() {
    nTween::TweenManager* runner = nTween::TweenManager::instance();
    // Nothing is retried from here: if an effect is running, its completion event calls this
    // method again. A missing runner counts as idle.
    if (IsHavePanelInQueue() && !(runner && runner->IsRunningTween())) StartCoroutine(ShowNextInQueue());
}

engine::Routine GUIManager::ShowNextInQueue() {
    co_await engine::NextFrame{};
    // A popup shown by another check this frame makes home no longer alone: one panel at a time.
    if (!IsOnlyShowHome() || !IsHavePanelInQueue()) co_return;
    PanelInQueue first = panelsQueue.front();
    // The entry leaves the queue before the panel is shown, so anything that checks the queue
    // during SShow cannot pick the same panel twice.
    panelsQueue.erase(panelsQueue.begin());
    if (PanelUI* panel = first.panel.Get()) {
        panel->isAutoShow = true;
        panel->SShow();
    }
}

void GUIManager::OnPanelHomeOpen(const nGame::nGameEvent::EventHomeOpen&) {
    // The manager may be destroyed during the wait, so the timer holds a Ref and does nothing once
    // it is empty.
    engine::Ref<GUIManager> self(this);
    engine::Runtime::Get().ScheduleWallTimer(
        HOME_OPEN_WAIT_SECONDS,
        [self] {
            GUIManager* gui = self.Get();
            if (!gui) return;
            // The queue is checked before the remaining effects start; the other way round, the
            // check could find an effect running and open nothing.
            gui->CheckPanelQueue();
            if (nTween::TweenManager* runner = nTween::TweenManager::instance()) runner->RunRemainTween();
        },
        GetGameObject());
}

void GUIManager::OnAnyPanelHide(const nGame::nGameEvent::EventHidePanel&) {
    // With several popups open, hiding one while others still show changes nothing here; the queue
    // waits until home is alone.
    if (!IsOnlyShowHome()) return;
    CheckPanelQueue();
    if (nTween::TweenManager* runner = nTween::TweenManager::instance()) runner->RunRemainTween();
}

// Whether home is alone is not asked here, because ShowNextInQueue tests it before showing
// anything.
void GUIManager::OnTweenComplete(const nGame::nGameEvent::EventTweenHomeIconComplete&) {
    CheckPanelQueue();
}

void GUIManager::RebuildPopup(engine::GameObject* item, std::function<void()> onComplete) {
    StartCoroutine(IERebuildPopup(item, std::move(onComplete)));
}

// Switches the item on, off and on again across two frames, so it ends active and its enable step
// runs anew. The parameters are taken by value because the routine outlives the call that started
// it. The item is tested after each wait, and onComplete runs even if the item has been destroyed.
engine::Routine GUIManager::IERebuildPopup(engine::Ref<engine::GameObject> item, std::function<void()> onComplete) {
    if (item) item->SetActive(true);
    co_await engine::NextFrame{};
    if (item) item->SetActive(false);
    co_await engine::NextFrame{};
    if (item) item->SetActive(true);
    if (onComplete) onComplete();
}

}  // namespace nUI
