// The shared widgets: the slider's fill maths, the fill tween, the skeletal
// transition driver and the animation hooks.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "engine/TweenShortcuts.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Image.h"
#include "game/nGame/nController/Vibration.h"
#include "game/nUI/nWidget/AnimHooks.h"
#include "game/nUI/nWidget/CustomSlider.h"
#include "game/nUI/nWidget/Extension.h"
#include "game/nUI/nWidget/UIAnimatorOffset.h"
#include "game/nUI/nWidget/UISkeletonAnimController.h"

namespace {
using namespace engine;
using namespace nUI::nWidget;

class SharedWidgetsTest : public gametest::GameFixture {
protected:
    // The track is 30 high and as wide as asked. The left and right borders of the sliced image
    // are what the slider takes its least width from; with both at zero a fill can shrink to
    // nothing.
    CustomSlider* MakeSlider(float track, float borderLeft, float borderRight) {
        GameObject* root = GameObject::CreateUI("Slider");
        root->GetRectTransform()->sizeDelta = {track, 30};
        GameObject* fill = GameObject::CreateUI("Fill", root);
        auto* image = fill->AddComponent<Image>();
        image->type = Image::Type::Sliced;
        image->border = {borderLeft, 0, borderRight, 0};
        auto* slider = root->AddComponent<CustomSlider>();
        slider->background = root->GetRectTransform();
        slider->fillBar = fill->GetRectTransform();
        return slider;
    }
};

TEST_F(SharedWidgetsTest, SliderFillNeverLooksThinnerThanItsBorders) {
    CustomSlider* slider = MakeSlider(300, 12, 12);
    slider->startOffset = 5;
    slider->endOffset = 5;
    struct Case {
        float fill, width;
    };
    // The usable width is 300 - 5 - 5 = 290. At 0.05 that gives 14.5, less than the borders' 12 +
    // 12, so the bar is drawn 24 wide, and the same holds at 0. Half gives 145 and a full bar 290.
    for (Case c : {Case{0.05f, 24}, Case{0, 0}, Case{1, 290}, Case{0.5f, 145}}) {
        slider->SetFillAmount(c.fill);
        EXPECT_FLOAT_EQ(slider->fillBar->sizeDelta.x, c.width) << c.fill;
        EXPECT_FLOAT_EQ(slider->fillBar->sizeDelta.y, 10) << "the bar's height";
    }
    EXPECT_FLOAT_EQ(slider->max, 290);
    EXPECT_FLOAT_EQ(slider->min, 24);
    // The bar starts at startOffset and its pivot is on its left edge, so a change of width moves
    // only the right end.
    EXPECT_FLOAT_EQ(slider->fillBar->anchoredPosition.x, 5);
    EXPECT_EQ(slider->fillBar->pivot, (Vector2{0, 0.5f}));

    slider->SetFillAmount(1.4f);
    EXPECT_FLOAT_EQ(slider->FillAmount(), 1);
    slider->SetFillAmount(-0.2f);
    EXPECT_FLOAT_EQ(slider->FillAmount(), 0);

    // A wider track alone is not measured again; a changed inset is.
    slider->background->sizeDelta.x = 500;
    slider->SetFillAmount(1);
    EXPECT_FLOAT_EQ(slider->fillBar->sizeDelta.x, 290);
    slider->endOffset = 15;
    slider->SetFillAmount(1);
    // The changed inset brings a new measurement, which picks up the wider track as well: 500 - 5
    // - 15 = 480.
    EXPECT_FLOAT_EQ(slider->fillBar->sizeDelta.x, 480);
}

TEST_F(SharedWidgetsTest, FillTweensClampTheirEnd) {
    CustomSlider* slider = MakeSlider(300, 0, 0);
    slider->DOFillAmount(1.5f, 0.5f).SetEase(Ease::Linear);
    Step(15);
    // Halfway through, the value is half of 1.5 and not half of 1. The end is not cut down
    // beforehand, so the bar is full after two thirds of the time and is held at 1 for the rest.
    EXPECT_NEAR(slider->FillAmount(), 0.75f, 0.02f);
    Step(30);
    EXPECT_FLOAT_EQ(slider->FillAmount(), 1) << "clamped on every update";

    auto* image = GameObject::CreateUI("Bar")->AddComponent<Image>();
    image->SetFillAmount(0);
    Extension::DOFillAmount(image, 1.5f, 0.2f);
    // Kill returns how many tweens it ended. Having the image as target lets other code stop the
    // tween without keeping a handle to it.
    EXPECT_EQ(TweenManager::Kill(image), 1) << "the image is the tween's target";
    Extension::DOFillAmount(image, 1.5f, 0.2f);
    Step(30);
    EXPECT_FLOAT_EQ(image->FillAmount(), 1);
}

TEST_F(SharedWidgetsTest, SkeletonTransitionsChainAndTriggersRestartTheTrack) {
    GameObject* go = GameObject::CreateUI("Pack");
    auto* skeleton = go->AddComponent<SkeletonAnimation>();
    skeleton->SetAnimations({{"appear", 0.5f}, {"idle", 1.0f}, {"shine", 0.4f}, {"open", 0.6f}});
    auto* driver = go->AddComponent<UISkeletonAnimController>();
    // The index in each entry names the one that follows, and -1 ends the chain. StartPlay begins
    // at entry 0, whose trigger is empty, and queues entry 2 behind it; entry 1 is reached only by
    // its trigger.
    driver->animationTransitions = {
        {"", "appear", false, 2, 0}, {"Open", "open", false, -1, 0}, {"", "idle", true, -1, 0.25f}};
    driver->StartPlay();
    EXPECT_EQ(skeleton->GetCurrent(0)->animation, "appear");
    EXPECT_EQ(skeleton->QueuedCount(0), 1) << "entry 2 follows entry 0";

    driver->SetTrigger("open");  // case matters: no entry, nothing changes
    EXPECT_EQ(skeleton->GetCurrent(0)->animation, "appear");
    // The trigger replaces what is playing and also drops the queued idle. Its own entry has no
    // follower, so the queue ends up empty.
    driver->SetTrigger("Open");
    EXPECT_EQ(skeleton->GetCurrent(0)->animation, "open");
    EXPECT_EQ(skeleton->QueuedCount(0), 0);

    // A chain that loops back stops instead of hanging.
    driver->animationTransitions = {{"", "appear", false, 1, 0}, {"", "idle", false, 0, 0}};
    // The two entries now name each other, 0 to 1 and back to 0. Following the chain has to end by
    // itself, with no fault raised and at most two animations queued.
    ExpectFaults(0);
    driver->StartPlay();
    EXPECT_LE(skeleton->QueuedCount(0), 2);
}

TEST_F(SharedWidgetsTest, VibrationHookAlternatesWhenItIgnoresTheFirstActivation) {
    nGame::nController::Vibration::ClearPulses();
    GameObject* go = GameObject::CreateUI("Star");
    // Hidden before the hook is added, so the first SetActive(true) in the loop is the hook's
    // first activation.
    go->SetActive(false);
    auto* hook = go->AddComponent<AnimPlayVibration>();
    hook->vibrationType = AnimPlayVibration::VibrationType::Star;
    // The activation to ignore is not used up once and for all: after each pulse the next
    // activation is silent again, so four of them give two pulses.
    for (int i = 0; i < 4; ++i) {
        go->SetActive(true);
        go->SetActive(false);
    }
    EXPECT_EQ(nGame::nController::Vibration::Pulses().size(), 2u) << "silent, pulse, silent, pulse";

    int completes = 0;
    auto* done = go->AddComponent<AnimComplete>();
    // Without a handler the call has to do nothing. The count of 1 at the end comes from the
    // second call alone.
    done->OnComplete();  // nothing wired
    done->onComplete = [&] { ++completes; };
    done->OnComplete();
    EXPECT_EQ(completes, 1);
}

TEST_F(SharedWidgetsTest, AnAnimatorStartsAfterARandomOffsetEachTimeItsObjectShows) {
    GameObject* go = GameObject::CreateUI("Idle");
    // Hidden while the components are added, so the wait begins with the activation below, when
    // both are in place.
    go->SetActive(false);
    auto* animator = go->AddComponent<Animator>();
    go->AddComponent<UIAnimatorOffset>();
    go->SetActive(true);
    // The animator is held off during the wait. Its length is random, so the test looks only
    // before the first frame and after the longest possible wait.
    EXPECT_FALSE(animator->IsEnabled());
    Step(125);  // past the longest offset
    EXPECT_TRUE(animator->IsEnabled());
    go->SetActive(false);
    // Hiding switches the animator off again; otherwise it would already be enabled at the next
    // showing and start without its wait.
    EXPECT_FALSE(animator->IsEnabled());
    go->SetActive(true);
    EXPECT_FALSE(animator->IsEnabled()) << "each activation waits again";
}

}  // namespace
