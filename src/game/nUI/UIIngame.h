#pragma once
// The in-game HUD over the board, as play reaches it: the countdown of timed
// levels (resumed by the popups when the last one closes), the full-screen
// input mask and leaving hammer mode. The level label, the booster bar, the
// intros and the buttons come with the HUD.
#include <functional>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "game/nGame/nConfig/ConfigTypes.h"
#include "lib/qvm/PanelUI.h"

namespace nGame::nLevel {
class Level;
}

namespace nUI {

class UIButtonBooster;

class UIIngame : public lib::qvm::PanelUI {
public:
    static UIIngame* Instance() { return instance.Get(); }
    bool IsIgnore() const override { return true; }

    engine::Ref<engine::GameObject> goMask;
    int timeCounter = 0;
    int timeLimit = 0;
    bool isHardLevel = false;
    bool isTimeCounterLevel = false;
    bool isHammerUsing = false;
    bool isDrillUsing = false;
    engine::Ref<UIButtonBooster> btnBoosterHole;
    engine::Ref<UIButtonBooster> btnBoosterMagnet;
    engine::Ref<UIButtonBooster> btnBoosterHammer;
    engine::Ref<UIButtonBooster> btnBoosterToolbox;
    engine::Ref<engine::GameObject> btnCloseHammer;
    // Flying booster icons: made under tfItem (the HUD itself when unset).
    engine::Ref<engine::Transform> tfItem;
    float fillTimeCounter = 1.0f;  // remaining / total, for the countdown's fill

    // The countdown part of setting the HUD up for a level.
    void SetupLevel(const nGame::nLevel::Level& level);
    void StartTimeCounter();
    // Restarts the countdown after the last open popup closed during a started level.
    virtual void ContinueTimeCounter();
    void PauseTimeCounter();
    // Leaves hammer mode (the close button, the bar tap, the hammer button with none owned).
    void OnClickCancelHammer();
    void OnClickCloseHammer() { OnClickCancelHammer(); }
    // The home button: the level ends as lost (a life, unless none is spent) and the home screen shows.
    void OnClickBackToHome();
    // The booster bar's operations; each gives whether the booster went ahead.
    bool OnClickBoosterBonusHole(bool isFree);
    bool OnClickBoosterMagnet(bool isFree);
    void OnClickBoosterHammer();
    bool OnClickBoosterExtraBox(bool isFree);
    // Flies amount icons of the booster from start (world) to its bar button; done runs once per icon as it lands.
    void FlyItem(nGame::nConfig::TypeBooster type, int amount, engine::Vector3 start, std::function<void()> done);
    // The bar button of an in-game booster; null for any other.
    engine::RectTransform* GetBoosterTransform(nGame::nConfig::TypeBooster type) const;
    void SetMask(bool shown);
    bool IsMaskShown() const { return maskShown; }

    // The drill and extra-box boosters as the HUD buttons use them (their checks and offers come with the HUD).
    void UseDrill(bool isFree);
    bool UseExtraBox(bool isFree);
    void UseHammer();
    bool UseMagnet(bool isFree);

protected:
    void Awake() override {
        instance = this;
        PanelUI::Awake();
    }
    void OnDestroy() override {
        if (instance.Get() == this) instance.Reset();
    }

private:
    static inline engine::Ref<UIIngame> instance;
    static engine::Routine CountDown(engine::Ref<UIIngame> self);
    static engine::Routine IEDrill(engine::Ref<UIIngame> self, bool isFree);
    void ShowOtherBoosters(bool shown);
    engine::RoutineHandle chain;
    bool maskShown = false;
};

}  // namespace nUI
