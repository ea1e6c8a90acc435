// The widget tween shortcuts: colour, alpha and fill, each bound to its widget.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/TweenManager.h"
#include "engine/TweenShortcuts.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Runs colour, alpha and fill tweens on one widget in steps of 1/60 s, checks them halfway and
// past their end, then checks that they are tied to the widget's lifetime.
class UiTweensTest : public testsupport::EngineFixture {};

TEST_F(UiTweensTest, ColourAlphaAndFillReachTheirEndsAndDieWithTheirWidget) {
    GameObject* go = GameObject::CreateUI("Widget");
    auto* image = go->AddComponent<Image>();
    auto* group = go->AddComponent<CanvasGroup>();
    image->SetFillAmount(0);
    Tweens::Color(image, Color{1, 0, 0, 1}, 0.5f).SetEase(Ease::Linear);
    Tweens::Fade(group, 0, 0.5f).SetEase(Ease::Linear);
    Tweens::FillAmount(image, 0.8f, 0.5f).SetEase(Ease::Linear);
    // 15 steps make 0.25 s, half of each tween, so linear easing puts fill at 0.4 on its way from
    // 0 to 0.8.
    Step(15, 1.0 / 60);
    EXPECT_NEAR(image->color.g, 0.5f, 0.02f);
    EXPECT_NEAR(group->alpha, 0.5f, 0.02f);
    EXPECT_NEAR(image->FillAmount(), 0.4f, 0.02f);
    // 35 steps in all make 0.58 s, past the 0.5 s duration, so the ends must be exact.
    Step(20, 1.0 / 60);
    EXPECT_FLOAT_EQ(image->color.g, 0);
    EXPECT_FLOAT_EQ(group->alpha, 0);
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.8f);

    Tweens::Fade(image, 0, 1);
    Tweens::Fade(group, 1, 1);
    // Only the new image fade counts: the earlier image tweens have finished, and the group's fade
    // has another target and is left for Destroy to end.
    EXPECT_EQ(TweenManager::Kill(image), 1) << "the widget is the tween's target";
    Destroy(go);
    Step();
    EXPECT_EQ(TweenManager::ActiveCount(), 0) << "a destroyed widget ends its tweens";
    EXPECT_FALSE(Tweens::FillAmount(nullptr, 1, 1).IsActive());
}

}  // namespace
