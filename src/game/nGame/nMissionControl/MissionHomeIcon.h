#pragma once
// The icon both mission features keep in the home's left column while their period runs: the period's
// countdown and a badge, and a tap that opens the feature's popup. It goes when the period ends. Each feature
// says whether it runs, what the badge shows and what a tap opens.
#include <functional>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/ui/Label.h"
#include "game/nUI/PanelHome.h"
#include "game/nUI/nHome/UIHomeIcon.h"
#include "lib/qvm/UIButton.h"

namespace KRV::MissionScreens {

class MissionHomeIcon : public nUI::nHome::UIHomeIcon {
public:
    engine::Ref<engine::GameObject> noti;
    engine::Ref<engine::Label> notiTxt;
    engine::Ref<lib::qvm::UIButton> button;

    // The period's end re-checks the icon, which hides it.
    std::function<void()> OnTimeEnd() const override;
    // Destroys the icon while the feature is not active; else shows it with its badge and restarts its countdown.
    void CheckVisible();
    virtual void OnClick() = 0;

protected:
    void Awake() override;
    virtual bool IsFeatureActive() const = 0;
    // The badge and whatever else the feature's icon shows; called only while the feature is active.
    virtual void Refresh() = 0;
};

// The live icon in `cache`, else one made from `templateName` in home's left column (none while home is not up).
template <typename Icon>
Icon* ObtainHomeIcon(engine::Ref<Icon>& cache, const char* templateName) {
    if (Icon* live = cache.Get()) return live;
    nUI::PanelHome* home = nUI::PanelHome::gInstance();
    if (!home || !engine::Templates::Has(templateName)) return nullptr;
    engine::GameObject* go = home->CreateHomeIcon(templateName, true, -1);
    cache = go ? go->template GetComponent<Icon>() : nullptr;
    return cache.Get();
}

// An active feature's icon shown (made if need be); an inactive feature has no icon: the live one goes, and none
// is made.
template <typename Icon>
void CheckHomeIcon(engine::Ref<Icon>& cache, const char* templateName, bool active) {
    if (!active) {
        if (Icon* live = cache.Get()) live->CheckVisible();
        return;
    }
    if (Icon* icon = ObtainHomeIcon(cache, templateName)) icon->CheckVisible();
}

}  // namespace KRV::MissionScreens
