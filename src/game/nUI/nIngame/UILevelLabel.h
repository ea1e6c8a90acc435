#pragma once
// The HUD's level label: one of three looks (normal, hard, special) with the
// shown level number, refreshed whenever a level is announced and when the
// theme loads. The chosen look is switched on, off and on over two frames so
// its show animation restarts.
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "game/nGame/nGameEvent/GameEvents.h"
#include "game/nLocalization/LocalizedTextMeshPro.h"

namespace nUI::nIngame {

class UILevelLabel : public engine::Component {
public:
    engine::Ref<engine::GameObject> levelNormal;
    engine::Ref<engine::GameObject> levelHard;
    engine::Ref<engine::GameObject> levelSpecial;
    std::vector<engine::Ref<nLocalization::LocalizedTextMeshPro>> txtLevels;
    // > 0: the number shown instead of the saved level's (a level file played on its own).
    int shownNumber = 0;

    void OnLoadNewLevel(const nGame::nGameEvent::EventLoadNewLevel& e);
    void Refresh();
    void Active(engine::GameObject* go);
    // The look Refresh chose last (null before the first).
    engine::GameObject* Shown() const { return shown.Get(); }

protected:
    void Awake() override;
    // Shows the saved level at once, before any level is announced.
    void Start() override { Refresh(); }
    void OnDestroy() override;

private:
    static engine::Routine IEActive(engine::Ref<engine::GameObject> go);
    engine::Ref<engine::GameObject> shown;
    bool listening = false;
};

}  // namespace nUI::nIngame
