#pragma once
// One button of the HUD's booster bar: locked below the booster's unlock level,
// shows the owned count (or a "+" when none), carries a waiting free use, and
// on a press runs the booster through the HUD or opens the buy popup.
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Label.h"
#include "game/nGame/nConfig/ConfigTypes.h"
#include "lib/qvm/UIButton.h"

namespace nUI {

class UIButtonBooster : public lib::qvm::UIButton {
public:
    int levelUnlock = 0;
    nGame::nConfig::TypeBooster typeBooster = nGame::nConfig::TypeBooster::Drill;
    engine::Ref<engine::GameObject> goUnlock;
    engine::Ref<engine::GameObject> goLock;
    engine::Ref<engine::GameObject> goItemAdd;
    engine::Ref<engine::GameObject> goItemCount;
    engine::Ref<engine::Label> txtItemTotal;
    engine::Ref<engine::Label> txtLockLevel;
    engine::Ref<engine::GameObject> goFree;
    bool isUnlocked = false;
    bool isFree = false;

    void SetButtonBooster();
    void OnClickBooster();
    void ActiveFreeBooster(bool isActive);
    void OnValueChange();
    void OnClick() override;

    // The booster's picture key.
    static const char* IconOf(nGame::nConfig::TypeBooster type);
    // The button as the booster bar holds it.
    static UIButtonBooster* Create(engine::GameObject* parent, nGame::nConfig::TypeBooster type);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool IsInGame() const;
    int subscription = 0;
    int languageListener = 0;  // the lock's "Level N" follows the language
};

}  // namespace nUI
