#pragma once
// The popup that closes every won normal level. Opening it is the moment the
// level counts as won: the win is reported, EventWinGame is raised (while the
// saved level still names the level just won), the win missions are raised
// and the saved level advances. It then offers the plain win reward after an
// interstitial, or the reward times a multiplier read from a sweeping arrow
// after a rewarded video; it fills the piggy bank and, after the claim, starts
// the next level by reloading the game scene 2.25 s later.
//
// It pays once: after a claim has paid nothing (a second press, a resume that
// re-arms the buttons, a late ad callback) pays again or reloads twice.
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Tween.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "lib/qvm/PopupUI.h"
#include "lib/qvm/UIButton.h"

namespace nUI::nPopup {

class PopupWin : public lib::qvm::PopupUI<PopupWin> {
public:
    static constexpr const char* TEMPLATE = "Popups/PopupWin";
    static constexpr float ARROW_START_X = -380, ARROW_END_X = 380, ARROW_Y = -70;
    static constexpr float ARROW_SWEEP_SECONDS = 1.5f;
    static constexpr float NEXT_LEVEL_WAIT = 2.25f;  // seconds of game time
    static constexpr int PIGGY_MAX = 1200;
    static constexpr int PIGGY_STEP = 100;
    static constexpr float PIGGY_DELAY = 0.8f, PIGGY_DURATION = 0.5f;
    static constexpr float FEATURE_FILL_DELAY = 0.8f;
    static constexpr int SPECIAL_OFFER_LEVEL = 21;
    static constexpr int SPECIAL_OFFER_DAYS = 2;

    engine::Ref<engine::GameObject> goGacha, goClaimAd;
    engine::Ref<engine::GameObject> goMultiAds, goMultiBlended;
    engine::Ref<engine::GameObject> goArrow;
    engine::Ref<engine::Label> txtRewardAds;
    engine::Ref<lib::qvm::UIButton> btnCompleted, btnClaimAds;
    int winReward = 20;
    float multiple = 1;
    bool isStop = false;
    engine::Ref<engine::GameObject> goFeatureProgress;
    engine::Ref<engine::Image> fillFeatureProgress, iconFeatureProgress;
    engine::Ref<engine::GameObject> goPiggyBank;
    engine::Ref<engine::Animator> animPiggyBank;
    engine::Ref<engine::Label> txtPiggyBank;
    engine::Ref<engine::Image> fillPiggyBank;
    engine::Ref<engine::SkeletonAnimation> piggySkeleton;
    engine::Ref<engine::GameObject> goWinStreak;
    engine::Ref<engine::Label> txtWinStreak;
    engine::Ref<engine::Animator> animationWin;
    bool clicked = false;
    bool isClickReward = false;
    engine::Tween tween;

    void SShow() override;
    void OnclickCompleted();
    void OnClickClaimAds();
    void ResetClick();
    // The end of the entrance animation.
    void AnimComplete();
    void CheckArrow();
    void ArrowPlay();
    void SetNewFeatureProgress();
    void FlyCoinPiggyBank();
    void ShowSpecialOffer();
    engine::Routine CoSetCoinPiggyBank();
    engine::Routine NextLevel();

    // The multiplier the arrow's local x reads.
    static float MultipleAt(float x, bool blended);
    static bool IsBlendedUser();

    // Whether a claim has paid (then nothing pays again).
    bool HasPaid() const { return paid; }

    static void RegisterTemplate();

protected:
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    void Pay(int amount, const char* placement, engine::Vector3 from);
    static std::string PiggyText(int coins);

    bool won = false;           // this popup has recorded its level's win
    bool paid = false;          // a claim has paid; the next level is on its way
    bool waitingVideo = false;  // the multiplied claim waits for its video
    engine::Vector3 claimPosition;
};

}  // namespace nUI::nPopup
