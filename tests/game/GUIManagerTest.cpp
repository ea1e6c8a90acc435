// The screen registry and the home popup queue, with the popup bookkeeping on
// the play controller, on stepped frames and a stepped wall clock.
#include <gtest/gtest.h>

#include <string>

#include "GameFixture.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "game/nGame/nController/GameLogic.h"
#include "game/nGame/nGameEvent/EventDispatcher.h"
#include "game/nUI/GUIManager.h"
#include "game/nUI/PanelHome.h"
#include "game/nUI/UIIngame.h"
#include "game/nUI/nTween/TweenManager.h"
#include "lib/qvm/PanelHooks.h"
#include "lib/qvm/PopupUI.h"

using namespace engine;
using namespace nUI;
using nGame::nController::GameLogic;
using nGame::nGameEvent::EventDispatcher;
using nGame::nGameEvent::EventHidePanel;
using nGame::nGameEvent::EventHomeOpen;
using nGame::nGameEvent::EventTweenHomeIconComplete;
using nTween::TweenObject;

namespace {

// Separate types are needed because a screen is looked up by its class as well as its name. PopupD
// gets no template in SetUp, so one test can ask for a screen that cannot be made yet.
class PopupA : public lib::qvm::PopupUI<PopupA> {};
class PopupB : public lib::qvm::PopupUI<PopupB> {};
class PopupC : public lib::qvm::PopupUI<PopupC> {};
class PopupD : public lib::qvm::PopupUI<PopupD> {};

// Replaces the resuming of the level countdown with a counter, so a test can tell how often the
// last closing popup asked for it.
class CountingHud : public UIIngame {
public:
    int continues = 0;
    void ContinueTimeCounter() override { ++continues; }
};

// An effect without any motion. It never finishes by itself, so the tests decide when it plays and
// when it ends.
class TestFly : public nTween::TweenUI {
public:
    void Setup(const std::string&, int, Transform*) override {}
};

// Registers a panel with an empty Content child, in place before the panel component is added. The
// name is captured by value because the template runs long after this call returns.
template <typename P>
void RegisterPanelTemplate(const std::string& name) {
    Templates::Register(name, [name](GameObject* parent) {
        GameObject* go = GameObject::CreateUI(name, parent);
        GameObject::CreateUI("Content", go);
        go->AddComponent<P>();
        return go;
    });
}

// Sets up the registry together with everything it talks to: the play controller that counts
// popups, the HUD, home and the effect runner. Three popups are created hidden, and the tests
// show, hide and queue them while stepping frames. Exact frame counts matter here, because the
// queue's checks are delayed and can be cancelled while they wait.
class GUIManagerTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        lib::qvm::PanelHooks::Clear();
        RegisterPanelTemplate<PopupA>("PopupA");
        RegisterPanelTemplate<PopupB>("PopupB");
        RegisterPanelTemplate<PopupC>("PopupC");
        RegisterPanelTemplate<PanelHome>("PanelHome");

        logic = GameObject::Create("GameLogic")->AddComponent<GameLogic>();
        screen = GameObject::CreateUI("CanvasScreen")->AddComponent<Canvas>();
        popups = GameObject::CreateUI("CanvasPopup")->AddComponent<Canvas>();
        popups->sortingOrder = 10;
        GameObject* hudGo = GameObject::CreateUI("UIIngame", screen->GetGameObject());
        GameObject::CreateUI("Content", hudGo);
        hud = hudGo->AddComponent<CountingHud>();
        home = static_cast<PanelHome*>(
            Templates::Instantiate("PanelHome", screen->GetGameObject())->GetComponent<lib::qvm::PanelUI>());
        runner = GameObject::Create("TweenManager")->AddComponent<nTween::TweenManager>();
        runner->tweenPriority = {{{TweenObject::BattlePass, TweenObject::WinStreak}}, {{TweenObject::TournamentPoint}}};
        // Skips the runner's half-second wait before its first check, so that only the queue's own
        // delays show in the frame counts.
        runner->reloadLock = false;
        gui = GameObject::Create("GUIManager")->AddComponent<GUIManager>();
        gui->canvasScreen = screen;
        gui->canvasPopup = popups;
        Step();  // Start: the scene's panels are registered and the events subscribed

        // Created in this order under one canvas, so the sibling index rises from a to c. The
        // top-panel test depends on b lying above a.
        a = static_cast<PopupA*>(gui->Create("PopupA", true));
        b = static_cast<PopupB*>(gui->Create("PopupB", true));
        c = static_cast<PopupC*>(gui->Create("PopupC", true));
    }
    void TearDown() override {
        // Unsubscribe while the bus still has the listeners.
        DestroyImmediate(gui->GetGameObject());
        lib::qvm::PanelHooks::Clear();
        for (const char* n : {"PopupA", "PopupB", "PopupC", "PanelHome"})
            Templates::Unregister(n);
        GameFixture::TearDown();
    }

    // Opens home alone and lets its own queue check pass.
    void OpenHomeAlone() {
        // 40 frames are about 0.67 s, longer than the half second after home opens. The queue is
        // empty at that point, so a later opening can only come from what the test does next.
        home->SShow();
        Step(40);
    }
    // Frames until `p` shows, at most `limit`; -1 if it never does.
    int FramesUntilShown(lib::qvm::PanelUI* p, int limit = 60) {
        for (int f = 1; f <= limit; ++f) {
            Step();
            if (p->IsShow()) return f;
        }
        return -1;
    }
    // Puts the effect straight into the runner's table under its kind, without Spawn, so no
    // collection row or prefab is needed. An earlier entry of the same kind is overwritten.
    TestFly* Fly(TweenObject item, bool playing) {
        auto* fly = GameObject::Create("Fly", runner->GetGameObject())->AddComponent<TestFly>();
        fly->isPlaying = playing;
        runner->_tweenUIDict[item] = fly;
        return fly;
    }

    GameLogic* logic = nullptr;
    Canvas *screen = nullptr, *popups = nullptr;
    CountingHud* hud = nullptr;
    PanelHome* home = nullptr;
    nTween::TweenManager* runner = nullptr;
    GUIManager* gui = nullptr;
    PopupA* a = nullptr;
    PopupB* b = nullptr;
    PopupC* c = nullptr;
};

// The trace is: two shows give 2, a repeated show leaves 2, the first hide gives 1, a repeated
// hide leaves 1 but still sends its event, and the last hide gives 0. The pause lifts only at 0.
TEST_F(GUIManagerTest, PopupsCountThemselvesOpenOnlyOnRealTransitions) {
    int hideEvents = 0;
    struct Counter {
        int* n;
        void On(const EventHidePanel&) { ++*n; }
    } counter{&hideEvents};
    // The listener is a local object, so it has to be removed again before the test returns.
    EventDispatcher::AddListener(&counter, &Counter::On);
    logic->isStart = true;

    a->SShow();
    b->SShow();
    a->SShow();  // already shown: neither the count nor the pause moves
    EXPECT_EQ(logic->countPopupShow, 2);
    EXPECT_TRUE(logic->isPause);

    a->HHide();
    EXPECT_EQ(logic->countPopupShow, 1);
    EXPECT_TRUE(logic->isPause) << "the pause follows the count";
    EXPECT_EQ(hud->continues, 0);
    a->HHide();  // already hidden: only the event
    EXPECT_EQ(logic->countPopupShow, 1);
    EXPECT_EQ(hideEvents, 2);

    b->HHide();
    EXPECT_EQ(logic->countPopupShow, 0);
    EXPECT_FALSE(logic->isPause);
    EXPECT_EQ(hud->continues, 1) << "the level countdown resumes when the last popup closes";
    EXPECT_EQ(hideEvents, 3);
    EventDispatcher::RemoveListener(&counter, &Counter::On);
}

TEST_F(GUIManagerTest, RegistryAnswersTopPanelAndSkipsIgnoredPanels) {
    for (const PanelOrder& p : gui->allPanel)
        EXPECT_NE(p.panel.Get(), static_cast<lib::qvm::PanelUI*>(hud)) << "the HUD is never registered";
    EXPECT_FALSE(a->panelGroup->ActiveSelf()) << "created popups start hidden";
    EXPECT_EQ(gui->TopPanel(), nullptr);
    EXPECT_TRUE(gui->IsNoPanelShowing());
    home->SShow();
    EXPECT_TRUE(gui->IsOnlyShowHome());
    a->SShow();
    b->SShow();
    // Same canvas, same sorting order: the one registered with the higher sibling index is on top.
    EXPECT_EQ(gui->TopPanel(), b);
    EXPECT_FALSE(gui->IsOnlyShowHome());
    // Destroy takes effect at the end of the frame, hence the step before asking for the top panel
    // again.
    Destroy(b->GetGameObject());
    Step();
    EXPECT_EQ(gui->TopPanel(), a) << "a destroyed panel leaves the registry at the next check";
}

// Goes through the possible answers in turn: a live screen is returned as it is, a name without a
// template gives null, a registered one is created hidden under the popup canvas, and without a
// registry the answer is null even though the template is there.
TEST_F(GUIManagerTest, ObtainScreenGivesTheLiveScreenOrMakesOneOnlyFromARegisteredTemplate) {
    EXPECT_EQ(GUIManager::ObtainScreen<PopupA>("PopupA"), a) << "the live one, not a second";
    EXPECT_EQ(GUIManager::ObtainScreen<PopupD>("PopupD"), nullptr) << "no template, no screen (and no error)";

    RegisterPanelTemplate<PopupD>("PopupD");
    PopupD* d = GUIManager::ObtainScreen<PopupD>("PopupD");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->GetTransform()->Parent(), popups->GetTransform()) << "made under the popups";
    EXPECT_FALSE(d->IsShow()) << "made hidden";
    EXPECT_EQ(GUIManager::ObtainScreen<PopupD>("PopupD"), d);

    // A manager on the persistent root can ask between scenes, when no registry is there.
    DestroyImmediate(d->GetGameObject());
    DestroyImmediate(gui->GetGameObject());
    EXPECT_EQ(GUIManager::ObtainScreen<PopupD>("PopupD"), nullptr);
    Templates::Unregister("PopupD");
    gui = GameObject::Create("GUIManager")->AddComponent<GUIManager>();  // for the tear-down
}

TEST_F(GUIManagerTest, APanelFoundBeforeAndAgainAtStartIsCountedOnce) {
    // Asked before its first frame, the registry searches the canvases; its start searches again.
    auto* fresh = GameObject::Create("GUIManager2")->AddComponent<GUIManager>();
    fresh->canvasScreen = screen;
    fresh->canvasPopup = popups;
    // The question itself triggers the early search, before the step that runs the registry's
    // start.
    EXPECT_EQ(fresh->TopPanel(), nullptr);
    Step();
    home->SShow();
    EXPECT_TRUE(fresh->IsOnlyShowHome()) << "home counted twice would never read as alone";
    DestroyImmediate(fresh->GetGameObject());
}

// After the five pushes the queue holds a at 4, b at 9 and c at 100. The second push of b and the
// null are ignored, and -1 is stored as 100 so that it sorts behind the others.
TEST_F(GUIManagerTest, QueueOrdersByPriorityKeepsFirstPriorityAndStoresMinusOneAs100) {
    gui->PushPanelToQueue(c, -1);
    gui->PushPanelToQueue(b, 9);
    gui->PushPanelToQueue(a, 4);
    gui->PushPanelToQueue(b, 1);  // already queued: keeps 9
    gui->PushPanelToQueue(nullptr, 2);
    ASSERT_EQ(gui->panelsQueue.size(), 3u);
    EXPECT_EQ(gui->panelsQueue[0].panel.Get(), a);
    EXPECT_EQ(gui->panelsQueue[1].panel.Get(), b);
    EXPECT_EQ(gui->panelsQueue[1].order, 9);
    EXPECT_EQ(gui->panelsQueue[2].order, 100);
    gui->RemoveFromQueue(c);
    // Removing a panel that is no longer queued, or null, changes nothing.
    gui->RemoveFromQueue(c);
    gui->RemoveFromQueue(nullptr);
    EXPECT_EQ(gui->panelsQueue.size(), 2u);

    // Equal priorities keep the order of their pushes.
    gui->panelsQueue.clear();
    gui->PushPanelToQueue(c, 4);
    gui->PushPanelToQueue(a, 4);
    EXPECT_EQ(gui->panelsQueue[0].panel.Get(), c);
}

// Each push while home is alone starts its own check of ten frames plus one. b was pushed later
// but has the lower number, so it opens first; the check started for the other push then finds
// home covered and opens nothing.
TEST_F(GUIManagerTest, APushWhileHomeIsAloneOpensElevenFramesLaterOneAtATime) {
    OpenHomeAlone();
    gui->PushPanelToQueue(a, 5);
    gui->PushPanelToQueue(b, 3);
    EXPECT_EQ(FramesUntilShown(b), 11);
    EXPECT_TRUE(b->isAutoShow);
    Step(20);
    EXPECT_FALSE(a->IsShow()) << "two pending checks open one panel, not two";

    b->HHide();
    EXPECT_FALSE(b->isAutoShow);
    EXPECT_EQ(FramesUntilShown(a), 1) << "the next one follows one frame after the hide";
    a->HHide();
    EXPECT_FALSE(gui->IsHavePanelInQueue());

    // The same panel opened by a tap is not an automatic show.
    a->SShow();
    EXPECT_FALSE(a->isAutoShow);
}

TEST_F(GUIManagerTest, APushWhileAnotherPopupIsOpenWaitsForItToClose) {
    OpenHomeAlone();
    c->SShow();
    gui->PushPanelToQueue(a, 2);
    // 30 frames are well beyond the eleven a push needs over a free home, so it is the open popup
    // that holds the queue back.
    Step(30);
    EXPECT_FALSE(a->IsShow());
    c->HHide();
    EXPECT_EQ(FramesUntilShown(a), 1);
}

TEST_F(GUIManagerTest, AnotherPanelOpeningDuringTheTenFramesCancelsThatCheck) {
    OpenHomeAlone();
    gui->PushPanelToQueue(a, 2);
    Step(5);
    // Half way through the ten frames home is no longer alone. The check gives up, and the panel
    // does not open over the other popup.
    c->SShow();
    Step(35);  // c stays open over home
    EXPECT_FALSE(a->IsShow());
}

// A playing effect blocks the queue even with home alone. The way on leads through the runner: it
// finds nothing left, sends its completion event, and the queue answers that event one frame
// later.
TEST_F(GUIManagerTest, NothingOpensWhileAFlyEffectPlaysAndTheQueueFollowsTheRunner) {
    OpenHomeAlone();
    TestFly* fly = Fly(TweenObject::WinStreak, true);
    gui->PushPanelToQueue(a, 2);
    Step(40);
    EXPECT_FALSE(a->IsShow());
    // The effect is marked as stopped and then completed by hand, since it has no animation that
    // would do so. The following step removes its object before the runner looks again.
    fly->isPlaying = false;
    fly->OnComplete();  // its object goes at the end of the frame
    Step();
    // The runner's check finds nothing left and reports it; the queue opens one frame after that.
    bool reported = false;
    struct Probe {
        bool* flag;
        void On(const EventTweenHomeIconComplete&) { *flag = true; }
    } probe{&reported};
    EventDispatcher::AddListener(&probe, &Probe::On);
    runner->RunRemainTween();
    int frames = 0;
    // Steps until the event has been seen, so the next lines can measure the one frame between
    // report and opening exactly.
    while (!reported && frames < 10) {
        Step();
        ++frames;
    }
    ASSERT_TRUE(reported);
    EXPECT_FALSE(a->IsShow());
    Step();
    EXPECT_TRUE(a->IsShow());
    EventDispatcher::RemoveListener(&probe, &Probe::On);
}

TEST_F(GUIManagerTest, HomeOpeningChecksTheQueueAfterHalfASecondOfWallClock) {
    // A panel already queued before home opens: no push, so only the home-open wait can show it.
    gui->panelsQueue.push_back({a, 1});
    home->SShow();
    Step(29);  // 0.483 s
    EXPECT_FALSE(a->IsShow());
    // At 0.5 s the check starts its one-frame routine.
    const int more = FramesUntilShown(a, 10);
    // A window of one to three frames, since the half second is measured on the wall clock and the
    // opening routine adds a frame of its own.
    EXPECT_GE(more, 1);
    EXPECT_LE(more, 3);
    EXPECT_TRUE(a->isAutoShow);
}

// Starts two idle effects from different groups through the runner, then covers home while the
// first is playing. The playing one must complete inside SShow, and the waiting one must not start
// behind the popup.
TEST_F(GUIManagerTest, PlayingEffectsGoOneGroupAtATimeAndAPopupCutsThemShort) {
    OpenHomeAlone();
    TestFly* streak = Fly(TweenObject::WinStreak, false);
    TestFly* points = Fly(TweenObject::TournamentPoint, false);
    runner->RunRemainTween();
    Step(3);
    EXPECT_TRUE(streak->isPlaying);
    EXPECT_FALSE(points->isPlaying) << "the second group waits for the first";
    EXPECT_TRUE(runner->IsRunningTween());

    bool completed = false;
    // The callback is attached only after the effect has started, so it can be set by nothing but
    // the popup's opening.
    streak->onComplete = [&] { completed = true; };
    a->SShow();  // any panel but home finishes the playing effects
    EXPECT_TRUE(completed);
    EXPECT_FALSE(runner->IsRunningTween());
    Step();
    EXPECT_FALSE(points->isPlaying);
}

// The item stays active in the frame of the call, is switched off in the first step and back on in
// the second, when the callback runs. Code that needs the rebuilt layout therefore belongs in the
// callback and not after the call.
TEST_F(GUIManagerTest, RebuildPopupTogglesTheItemOverTwoFrames) {
    GameObject* item = GameObject::CreateUI("Item");
    bool done = false;
    gui->RebuildPopup(item, [&] { done = true; });
    EXPECT_TRUE(item->ActiveSelf());
    Step();
    EXPECT_FALSE(item->ActiveSelf());
    Step();
    EXPECT_TRUE(item->ActiveSelf());
    EXPECT_TRUE(done);
}

}  // namespace
