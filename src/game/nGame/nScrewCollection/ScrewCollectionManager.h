#pragma once
// The screw collection around the home screen: it hears wins (screws collected, a return home, the intro at the
// opening win), home openings and popup hides (the weekly renewal, the widget, the count-in), and the week's reset.
// It sits on the persistent manager root made at boot, so its intro flag survives the scene reload after every
// level; the widget and the popups are made anew in each scene, on first use.
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "game/nGame/nGameEvent/GameEvents.h"

namespace engine {
class Transform;
}

namespace KRV::ScrewCollection {

class ScrewCollectionConfigDatabase;
class ScrewCollectionHomeIcon;
class PopupScrewCollection;
class PopupScrewCollectionIntro;

class ScrewCollectionManager : public engine::Component {
public:
    static ScrewCollectionManager* Instance() { return instance.Get(); }

    static constexpr int PRIORITY = 4;
    static constexpr const char* ICON_TEMPLATE = "HomeIcons/ScrewCollectionHomeIcon";

    engine::Vector2 offsetUIForHomeIcon{100, 100};
    // Queue the intro at the next home visit (kept over the scene reloads, not saved).
    bool isOpenPopupInNextHome = false;

    static ScrewCollectionConfigDatabase* DataHandler();
    ScrewCollectionHomeIcon* HomeIcon();
    ScrewCollectionHomeIcon* FindHomeIcon() const;
    PopupScrewCollection* GetPopupScrewCollection();
    PopupScrewCollectionIntro* GetPopupScrewCollectionIntro();
    engine::Transform* GetScrewCollectionTransform();

    void OnPanelHomeOpen(const nGame::nGameEvent::EventHomeOpen& e);
    void OnPlayerWinGame(const nGame::nGameEvent::EventWinGame& e);
    void OnAnyPanelHide(const nGame::nGameEvent::EventHidePanel& e);
    void OnResetScrewCollection(const nGame::nGameEvent::EventResetScrewCollection& e);

    void AddScrewCollectionIntroToQueue(bool isAdd);
    // The weekly renewal and the widget's refresh (with the count-in of pending screws).
    void CheckScrewCollection();
    void ShowScrewCollected();
    void ShowPopupScrewCollection();

    // "active=0|1 end=... milestone=m progress=p pending=n total=t": the state the bots print.
    static std::string ReportLine();

    static ScrewCollectionManager* Create(engine::GameObject* root);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void DropHomeIcon();
    engine::Ref<ScrewCollectionHomeIcon> cacheHomeIcon;
    static inline engine::Ref<ScrewCollectionManager> instance;
};

}  // namespace KRV::ScrewCollection
