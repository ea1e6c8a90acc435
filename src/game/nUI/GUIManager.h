#pragma once
// The game scene's registry of screens and popups and the owner of the home
// popup queue. It knows every panel under its two canvases, creates popups from
// their templates, answers which panels show and which is on top, and shows the
// popups that features queued for the home screen one at a time, in priority
// order, only while the bare home screen shows and no fly effect plays.
//
// The queue is driven by three events: the home screen opening (after 500 ms of
// wall-clock time), any popup hiding, and the fly-effect runner finishing.
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Canvas.h"
#include "game/nGame/nGameEvent/GameEvents.h"
#include "lib/qvm/PanelUI.h"

namespace nUI {

using lib::qvm::PanelUI;

struct PanelOrder {
    engine::Ref<PanelUI> panel;
    int sortingOrder = 0;  // the drawing order of the panel's canvas; higher is drawn above
    int siblingIdx = 0;    // the panel's sibling index, read again at each check
};

struct PanelInQueue {
    engine::Ref<PanelUI> panel;
    int order = 0;  // lower shows first
};

class GUIManager : public engine::Component {
public:
    // A priority of -1 is kept as this, so such panels show last.
    static constexpr int LAST_ORDER = 100;
    // Frames the home screen must stay alone after a push before the queue is looked at.
    static constexpr int FRAMES_BEFORE_CHECK = 10;
    static constexpr double HOME_OPEN_WAIT_SECONDS = 0.5;

    static GUIManager* Instance() { return instance.Get(); }

    engine::Ref<engine::Canvas> canvasScreen;
    engine::Ref<engine::Canvas> canvasPopup;
    std::vector<PanelOrder> allPanel;
    std::vector<PanelOrder> activePanel;
    std::vector<PanelInQueue> panelsQueue;

    engine::Canvas* CanvasUI() const { return canvasScreen.Get(); }
    engine::Canvas* CanvasPopup() const { return canvasPopup.Get(); }

    // Makes a panel from the named template under the popup or screen canvas,
    // hides its content and registers it; nullptr when the template gives no panel.
    PanelUI* Create(const std::string& templateName, bool isPopup);
    // The live screen of type P, or one made from its template under the popup canvas; nullptr when
    // the scene has no screen registry or the template is not registered (a feature's screens are
    // asked for from managers that outlive the scene).
    template <typename P>
    static P* ObtainScreen(const char* templateName) {
        if (P* live = P::gInstance()) return live;
        return dynamic_cast<P*>(CreateRegistered(templateName));
    }
    static PanelUI* CreateRegistered(const std::string& templateName);

    PanelUI* TopPanel();
    bool IsNoPanelShowing();
    bool IsOnlyShowHome();
    bool IsHavePanelInQueue();

    void PushPanelToQueue(PanelUI* panel, int order);
    void RemoveFromQueue(PanelUI* panel);
    void CheckPanelQueue();
    void RebuildPopup(engine::GameObject* item, std::function<void()> onComplete);

    void OnPanelHomeOpen(const nGame::nGameEvent::EventHomeOpen& e);
    void OnAnyPanelHide(const nGame::nGameEvent::EventHidePanel& e);
    void OnTweenComplete(const nGame::nGameEvent::EventTweenHomeIconComplete& e);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void GetPanels();
    void CheckPanel();
    void Register(PanelUI* panel, engine::Canvas* searched);
    static int SortingOrderOf(PanelUI* panel, engine::Canvas* parentCanvas);
    engine::Routine WaitOtherPanels();
    engine::Routine ShowNextInQueue();
    engine::Routine IERebuildPopup(engine::Ref<engine::GameObject> item, std::function<void()> onComplete);

    bool subscribed = false;
    static inline engine::Ref<GUIManager> instance;
};

}  // namespace nUI
