// The panel base: show and hide with and without animation, the tween groups,
// the popup singleton and its hooks, the two small enable components.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/TweenComponent.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "lib/qvm/PanelHooks.h"
#include "lib/qvm/PanelUI.h"
#include "lib/qvm/PlayTweenOnEnable.h"
#include "lib/qvm/PopupUI.h"
#include "lib/qvm/PushEventOnEnable.h"
#include "support/EngineFixture.h"

using namespace engine;
using lib::qvm::PanelHooks;
using lib::qvm::PanelUI;

namespace {

// Passes itself as the template argument, so gInstance() is typed to this class and the tests can
// create a second copy of the same popup type.
class TestPopup : public lib::qvm::PopupUI<TestPopup> {};

class PanelTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The hooks are static and outlive a test, so each test starts from an empty set.
        PanelHooks::Clear();
    }
    void TearDown() override {
        // Tests install lambdas that capture their locals by reference. Those locals are gone by
        // now, so the hooks are emptied before the engine is torn down and could call one.
        PanelHooks::Clear();
        EngineFixture::TearDown();
    }

    // A panel object with its content root built before the panel wakes, as a template does.
    template <typename P = PanelUI>
    P* MakePanel(const std::string& name,
                 const std::function<void(GameObject* panel, GameObject* content)>& build = {}) {
        // The scope lasts until the return, so Content and whatever build adds are in place when
        // the panel wakes. Callers can therefore read panelGroup, the animator and the tween
        // groups straight from the returned panel.
        ConstructionScope scope;
        GameObject* go = GameObject::CreateUI(name);
        GameObject* content = GameObject::CreateUI("Content", go);
        if (build) build(go, content);
        return go->AddComponent<P>();
    }

    // Each tween gets its own child object, so several can scale at once without writing to the
    // same transform. The id decides which group, if any, collects it.
    static TweenScale* AddTween(GameObject* parent, const std::string& id, float delay, float duration) {
        GameObject* g = GameObject::CreateUI("tween", parent);
        auto* t = g->AddComponent<TweenScale>();
        t->id = id;
        t->delay = delay;
        t->duration = duration;
        t->to = {2, 2, 2};
        return t;
    }

    // One list for all the callbacks, so a test checks their order as well as their number.
    std::vector<std::string> calls;
    void Record(PanelUI* p) {
        p->onShow = [this] { calls.push_back("onShow"); };
        p->onShowDone = [this] { calls.push_back("onShowDone"); };
        p->onShowDoneFixedTransition = [this] { calls.push_back("fixedShowDone"); };
        p->onHide = [this] { calls.push_back("onHide"); };
        p->onHideDone = [this] { calls.push_back("onHideDone"); };
        p->onHideDoneFixedTransision = [this] { calls.push_back("fixedHideDone"); };
    }
};

TEST_F(PanelTest, APlainPanelCompletesInsideTheCallAndTakesItsBackgroundAlpha) {
    auto* panel = MakePanel("Plain", [](GameObject*, GameObject* content) { content->AddComponent<Image>(); });
    EXPECT_FLOAT_EQ(panel->panelGroup->GetComponent<Image>()->color.a, PanelUI::ALPHA);
    ASSERT_TRUE(panel->panelGroup);
    // Called before Record, so that nothing it triggers ends up in the log.
    panel->DisablePanel();
    Record(panel);
    int panelHides = 0;
    PanelUI::onPanelHide = [&] { ++panelHides; };

    panel->SShow();
    EXPECT_TRUE(panel->IsShow());
    EXPECT_TRUE(panel->panelGroup->ActiveSelf());
    // With nothing to play, the show completes inside SShow, so both completion callbacks come
    // before onShow. A panel with tweens or an animation reports onShow first and completes in a
    // later frame.
    EXPECT_EQ(calls, (std::vector<std::string>{"fixedShowDone", "onShowDone", "onShow"}));
    calls.clear();
    panel->SShow();
    EXPECT_TRUE(calls.empty()) << "a second show of a shown panel changes nothing";

    // Set by hand so that the hide can be seen clearing it.
    panel->isAutoShow = true;
    panel->HHide();
    EXPECT_FALSE(panel->IsShow());
    EXPECT_FALSE(panel->panelGroup->ActiveSelf());
    EXPECT_FALSE(panel->isAutoShow);
    EXPECT_EQ(calls, (std::vector<std::string>{"fixedHideDone", "onHideDone", "onHide"}));
    EXPECT_EQ(panelHides, 1);
    panel->HHide();
    EXPECT_EQ(panelHides, 1);
    // This static callback holds a reference to the local panelHides, so it has to be emptied
    // before the test returns.
    PanelUI::onPanelHide = {};
}

TEST_F(PanelTest, ShowTweensEndWhenTheLongestMemberCompletesInRealTime) {
    TweenScale *shortOne = nullptr, *longA = nullptr, *longB = nullptr;
    auto* panel = MakePanel("Tweened", [&](GameObject*, GameObject* content) {
        // The end of a tween is its delay plus its duration: 0.2 s here, 0.5 s for both longA and
        // longB.
        shortOne = AddTween(content, "show", 0.0f, 0.2f);
        longA = AddTween(content, "show", 0.1f, 0.4f);
        longB = AddTween(content, "show", 0.2f, 0.3f);  // same end as longA: the first stays the signal
        AddTween(content, "show", 0.0f, 0.0f);          // no duration: not a member
        AddTween(content, "hide", 0.0f, 0.3f);
        AddTween(content, "other", 0.0f, 0.9f);
    });
    ASSERT_EQ(panel->tmShow->tweens.size(), 3u);
    EXPECT_EQ(panel->tmShow->longestTween.Get(), longA);
    EXPECT_EQ(panel->tmHide->tweens.size(), 1u);
    // Independent update lets the group run while the time scale is zero, and with autoKill off
    // the tweens remain for the next show.
    EXPECT_TRUE(longA->isIndependentUpdate);
    EXPECT_FALSE(longA->autoKill);
    // Only the longest tween signals the end; a listener on longB too would complete the same show
    // twice.
    EXPECT_EQ(longB->onComplete.ListenerCount(), 0u);
    Record(panel);

    // Game time stopped: the group still runs, on real time.
    Time::SetTimeScale(0.0f);
    panel->SShow();
    EXPECT_EQ(calls, (std::vector<std::string>{"onShow"}));
    Step(24);  // 0.4 s
    EXPECT_EQ(calls.size(), 1u);
    // 32 frames in all, about 0.53 s, just past the 0.5 s end of the longest tween.
    Step(8);
    EXPECT_EQ(calls, (std::vector<std::string>{"onShow", "fixedShowDone", "onShowDone"}));
    (void)shortOne;
}

TEST_F(PanelTest, OnlyZeroLengthTweensCompleteTheShowAtOnce) {
    // A tween without duration is not collected, so the show group stays empty. Waiting for its
    // completion would never end, so the callbacks come in the order of a plain panel.
    auto* panel = MakePanel("Zero", [&](GameObject*, GameObject* content) { AddTween(content, "show", 0.0f, 0.0f); });
    Record(panel);
    panel->SShow();
    EXPECT_EQ(calls, (std::vector<std::string>{"fixedShowDone", "onShowDone", "onShow"}));
}

TEST_F(PanelTest, TheAnimatorPlaysFadeInAndFadeOutAndAShowDuringAHideWins) {
    auto* panel = MakePanel("Animated", [](GameObject*, GameObject* content) {
        content->AddComponent<Animator>()->LoadController("anim/panel_controller");
    });
    ASSERT_TRUE(panel->animator);
    ASSERT_TRUE(panel->animator->HasController());
    Record(panel);
    panel->SShow();
    EXPECT_EQ(calls, (std::vector<std::string>{"onShow"}));
    // The state is read only after a frame, once the animator has had a chance to enter FadeIn.
    Step(1);
    EXPECT_EQ(panel->animator->GetCurrentAnimatorStateInfo(0).name, "FadeIn");
    Step(120);
    EXPECT_EQ(calls, (std::vector<std::string>{"onShow", "fixedShowDone", "onShowDone"}));

    calls.clear();
    panel->HHide();
    Step(2);
    // Shows the panel two frames into the fade-out, so the completion of the hide is still
    // outstanding. If it were still honoured, it would switch off the content of a panel that is
    // shown again.
    panel->SShow();  // the hide animation has not ended yet
    Step(120);
    EXPECT_TRUE(panel->IsShow());
    EXPECT_TRUE(panel->panelGroup->ActiveSelf()) << "the interrupted hide must not deactivate the content";
    // onHide may stay in the log, as the hide did begin; only its completion has to be missing.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "onHideDone"), 0);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "onShowDone"), 1);

    calls.clear();
    // The same hide left to run its course does deactivate the content, and only after the
    // fade-out.
    panel->HHide();
    Step(120);
    EXPECT_FALSE(panel->panelGroup->ActiveSelf());
    EXPECT_EQ(calls, (std::vector<std::string>{"onHide", "fixedHideDone", "onHideDone"}));
}

TEST_F(PanelTest, APopupHasOneInstanceAndReportsRealTransitionsToTheGame) {
    int shown = 0;
    std::vector<bool> hides;
    PanelHooks::popupShown = [&](PanelUI&) { ++shown; };
    PanelHooks::popupHidden = [&](PanelUI&, bool wasShown) { hides.push_back(wasShown); };
    int coinRefreshes = 0;
    PanelHooks::refreshCoinButton = [&] { ++coinRefreshes; };

    GameObject* canvas = GameObject::CreateUI("Canvas");
    auto* popup = MakePanel<TestPopup>("Popup");
    popup->GetGameObject()->SetParent(canvas);
    GameObject::CreateUI("Sibling", canvas);
    EXPECT_EQ(TestPopup::gInstance(), popup);
    // The second copy marks itself for destruction as it wakes and leaves the first as the
    // instance. The pointer may still be read here because the object goes away only with the
    // following Step.
    auto* copy = MakePanel<TestPopup>("Copy");
    EXPECT_TRUE(copy->GetGameObject()->IsDestroying());
    Step();
    EXPECT_EQ(TestPopup::gInstance(), popup);

    // The popup was parented first and so had index 0 of two; a show moves it to the end.
    popup->SShow();
    EXPECT_EQ(popup->GetTransform()->GetSiblingIndex(), 1) << "drawn above its siblings";
    popup->SShow();
    EXPECT_EQ(shown, 1);
    // The first show adds two, one from the base and one from the popup; the repeated show adds
    // only the popup's.
    EXPECT_EQ(coinRefreshes, 3);  // the base refreshes on a real show, the popup on every call
    // The second argument of popupHidden tells a real hide from a repeated one: true for the first
    // call, false for the next.
    popup->HHide();
    popup->HHide();
    EXPECT_EQ(hides, (std::vector<bool>{true, false})) << "every hide is reported, the transition only once";
}

TEST_F(PanelTest, AShowingPanelFinishesFlyEffectsUnlessItSaysOtherwise) {
    struct HomeLike : PanelUI {
        // Opts this panel out, so of the two shows below only the first reaches the hook.
        bool IsStopTweenOnShow() const override { return false; }
    };
    int finishes = 0;
    PanelHooks::finishAllFlyEffects = [&] { ++finishes; };
    MakePanel("Panel")->SShow();
    MakePanel<HomeLike>("Home")->SShow();
    EXPECT_EQ(finishes, 1);
}

TEST_F(PanelTest, EnableComponentsRunEachTimeTheirObjectTurnsActive) {
    GameObject* holder = GameObject::CreateUI("Holder");
    auto* push = holder->AddComponent<lib::qvm::PushEventOnEnable>();
    int enables = 0;
    push->onEnable = [&] { ++enables; };
    // The component was added to an active object before its callback was set, so the object is
    // switched off and on to get an activation that counts.
    holder->SetActive(false);
    holder->SetActive(true);
    EXPECT_EQ(enables, 1);

    GameObject* fx = GameObject::CreateUI("Fx");
    // Inactive while the tweens are set up, so that autoGenerate is already off and
    // PlayTweenOnEnable is in place when the object first turns active.
    fx->SetActive(false);
    TweenScale* idle = AddTween(fx, "showOnEnable", 0.0f, 0.5f);
    idle->autoGenerate = false;
    TweenScale* other = AddTween(fx, "else", 0.0f, 0.5f);
    other->autoGenerate = false;
    fx->AddComponent<lib::qvm::PlayTweenOnEnable>();
    fx->SetActive(true);
    // 40 frames are about 0.67 s, enough for the 0.5 s tween to reach its target scale of 2.
    Step(40);
    EXPECT_NEAR(idle->GetTransform()->LocalScale().x, 2.0f, 1e-4);
    // Every collected tween is created playing once; only the matching ones replay on later activations.
    idle->GetTransform()->SetLocalScale({1, 1, 1});
    fx->SetActive(false);
    fx->SetActive(true);
    // 10 frames are about 0.17 s of the 0.5 s, so a replayed tween is caught partway between 1 and
    // 2; one that did not replay would still be at 1.
    Step(10);
    EXPECT_LT(idle->GetTransform()->LocalScale().x, 2.0f);
    EXPECT_GT(idle->GetTransform()->LocalScale().x, 1.0f);
}

}  // namespace
