#pragma once
// The in-game HUD over the board: the level label, the booster bar and its
// offer, the countdown of timed levels (resumed by the popups when the last one
// closes), the intro banners of hard and timed levels, the hint under a newly
// unlocked feature, the retry, home, shop and settings buttons, and the
// full-screen input mask of hammer mode. Made anew with every game scene.
//
// The countdown runs as one chain at a time. An intro pauses play; a first
// screw tap during the banner starts the chain, which ends at its first step
// because play is paused, so the intro's end continues it.
#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/nGame/nConfig/ConfigTypes.h"
#include "lib/qvm/PanelUI.h"

namespace nGame::nLevel {
class Level;
}

namespace nUI {

class UIButtonBooster;
class UIButtonBoosterOffer;
namespace nIngame {
class UILevelLabel;
}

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

    static constexpr const char* TEMPLATE = "UIIngame";
    static constexpr float HARD_INTRO_SECONDS = 3.8f;
    static constexpr float TIMED_INTRO_SECONDS = 1.8f;
    static constexpr float INTRO_DELAY = 0.5f;
    static constexpr int SHOP_SORTING_ORDER = 17;

    engine::Ref<engine::GameObject> vfxCollect;
    engine::Ref<engine::Label> txtTutorial;
    engine::Ref<engine::CanvasGroup> boosterCanvas;
    engine::Ref<engine::GameObject> popupStartLevel;
    engine::Ref<engine::GameObject> popupStartLevelTimeCounter;
    engine::Ref<engine::Label> txtTimeCounterPopup;
    engine::Ref<UIButtonBoosterOffer> btnBoosterOffer;
    engine::Ref<engine::GameObject> goTimeCounter;
    engine::Ref<engine::Label> txtTimeCounter;
    engine::Ref<engine::Image> imgTimeCounter;  // the fill drawn from fillTimeCounter
    engine::Ref<engine::Image> imgSetting;
    engine::Ref<engine::Image> imgReplay;
    engine::Ref<engine::SpriteRenderer> background;
    std::vector<std::string> settingSprite;  // per theme; entry 1 is the wood theme
    std::vector<std::string> replaygSprite;
    engine::Ref<nIngame::UILevelLabel> uILevelLabel;
    engine::Ref<engine::GameObject> bannerBottom;

    // Sets the HUD up for the placed level (level: the shown level number).
    void ShowMainUI(int level);
    void LoadThemeWood();
    void WaitStartLevelTimeCounter();
    void WaitStartLevelHard();
    void ShowNewFeature(float delay);
    void ShowUnlockBooster(float delay);
    // The first session's start of level 1.
    void FirstPlay();
    // The play action of the home screen and of the event intros.
    void OnClickPlay();
    void OnClickRetry();
    void OnClickShop();
    void OnClickSetting();
    bool IsIntroRunning() const { return introRunning; }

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

    // The HUD as the game scene holds it (idempotent).
    static void RegisterTemplate();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override {
        if (instance.Get() == this) instance.Reset();
    }

private:
    static inline engine::Ref<UIIngame> instance;
    static engine::Routine CountDown(engine::Ref<UIIngame> self);
    static engine::Routine IEIntro(engine::Ref<UIIngame> self, bool hard);
    static engine::Routine IEDelayed(engine::Ref<UIIngame> self, float delay, bool feature);
    void PlayStep();
    void ShowTimeCounter();
    void EndIntro(engine::GameObject* banner);
    bool introRunning = false;
    static engine::Routine IEDrill(engine::Ref<UIIngame> self, bool isFree);
    // The drill, magnet and extra-box buttons shrink away in hammer mode and grow back after it.
    void ShowOtherBoosters(bool shown);
    static constexpr float BOOSTER_SWAP_SECONDS = 0.3f;
    inline static const std::string HAMMER_USE_CLIP = "use_hammer";
    inline static const std::string HAMMER_CANCEL_CLIP = "cancel_hammer";
    void PlayHammerButton(const std::string& clip);
    engine::RoutineHandle chain;
    bool maskShown = false;
};

}  // namespace nUI
