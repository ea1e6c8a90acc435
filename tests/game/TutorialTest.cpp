// The in-level tutorial through the real UI: pointer events go through the
// event system onto the tutorial's overlay, the HUD's booster buttons and the
// board, on a stepped clock. Covers when a run starts, each step ending only on
// its own action (taps away from the mark do nothing, the mark's tap reaches
// the screw, button or bar beneath), the hole's edge in screen and canvas units
// and the step listeners going away with their step.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <tuple>
#include <vector>

#include "PlayFixture.h"
#include "engine/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiWalk.h"
#include "game/nGame/nConfig/GameAllConfig.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nGameComponent/Bar.h"
#include "game/nGame/nGameComponent/BoxScrew.h"
#include "game/nGame/nGameComponent/BoxesParent.h"
#include "game/nGame/nGameComponent/HoleSlot.h"
#include "game/nGame/nGameComponent/HoleSlotParent.h"
#include "game/nGame/nLevel/Level.h"
#include "game/nGame/nLevel/LevelLoader.h"
#include "game/nLocalization/LocalizationController.h"
#include "game/nUI/GUIManager.h"
#include "game/nUI/PanelHome.h"
#include "game/nUI/UIButtonBooster.h"
#include "game/nUI/nTutorial/PanelTutorial.h"
#include "game/nUI/nTutorial/ShowTutorial.h"

using namespace gametest;
using engine::GameObject;
using engine::Vector2;
using nGame::nConfig::BoosterGroup;
using nGame::nConfig::TypeBooster;
using nGame::nData::PersistentData;
using nGame::nLevel::LevelDef;
using nUI::UIButtonBooster;
using nUI::nTutorial::CustomRaycastFilter;
using nUI::nTutorial::PanelTutorial;
using nUI::nTutorial::TutorialStep;

namespace {

constexpr int RED = 5, BLUE = 3;

class Tutorial : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        engine::Screen::SetResolution(1080, 1920);
        saved = nGame::nConfig::GameAllConfig::Instance();
        nGame::nConfig::GameAllConfig config;
        for (auto [type, unlock, group] : {std::tuple{TypeBooster::Drill, 3, BoosterGroup::Ingame},
                                           {TypeBooster::Hammer, 6, BoosterGroup::Ingame},
                                           {TypeBooster::Magnet, 9, BoosterGroup::Ingame},
                                           {TypeBooster::ExtraBox, 15, BoosterGroup::Ingame},
                                           {TypeBooster::PreMagnet, 12, BoosterGroup::PreBooster}}) {
            nGame::nConfig::BoosterConfig b;
            b.type = type;
            b.levelUnlock = unlock;
            b.description = "BOOSTER_" + std::to_string(static_cast<int>(type)) + "_DES";
            b.group = group;
            config.boosters.push_back(b);
        }
        nGame::nConfig::GameAllConfig::SetInstance(config);

        GameObject* camGo = GameObject::Create("Main Camera");
        camGo->SetTag("MainCamera");
        camGo->GetTransform()->SetPosition({0, 0, -10});
        cam = camGo->AddComponent<engine::Camera>();
        cam->orthographicSize = 10;

        screen = MakeCanvas("CanvasScreen", 0);
        popup = MakeCanvas("CanvasPopup", 10);
        gui = GameObject::Create("GUIManager")->AddComponent<nUI::GUIManager>();
        gui->canvasScreen = screen;
        gui->canvasPopup = popup;
        // The booster bar along the bottom of the screen, as the HUD lays it out.
        float x = -330;
        for (auto type : {TypeBooster::Drill, TypeBooster::Magnet, TypeBooster::Hammer, TypeBooster::ExtraBox}) {
            UIButtonBooster* b = UIButtonBooster::Create(screen->GetGameObject(), type);
            b->rectTransform()->anchoredPosition = {x, -800};
            x += 220;
            buttons[type] = b;
        }
        Hud()->btnBoosterHole = buttons[TypeBooster::Drill];
        Hud()->btnBoosterMagnet = buttons[TypeBooster::Magnet];
        Hud()->btnBoosterHammer = buttons[TypeBooster::Hammer];
        Hud()->btnBoosterToolbox = buttons[TypeBooster::ExtraBox];
        Step();
        engine::Canvas::ForceUpdateCanvases();
    }
    void TearDown() override {
        nGame::nConfig::GameAllConfig::SetInstance(saved);
        PlayFixture::TearDown();
    }

    engine::Canvas* MakeCanvas(const std::string& name, int order) {
        GameObject* go = GameObject::CreateUI(name);
        go->AddComponent<engine::CanvasScaler>();
        auto* canvas = go->AddComponent<engine::Canvas>();
        canvas->sortingOrder = order;
        return canvas;
    }

    // A bar across the middle with two screws, and a second bar below it on a lower layer.
    void PlaceTwoBars() {
        LevelDef def;
        def.slotCount = 5;
        def.boxes = {Box(RED, {0, 0, 0}), Box(BLUE, {0, 0, 0})};
        def.layers.push_back({0, 1, {Rect({-3, -4}, {3, -4}, {Sc(3, -3, -4, BLUE), Sc(4, 3, -4, BLUE)})}});
        def.layers.push_back({1, 1, {Rect({-2, 2}, {2, 2}, {Sc(1, -2, 2, RED), Sc(2, 2, 2, RED)})}});
        Place(def);
    }
    // A first level whose first screw lies under a bar, so the mark must look past it.
    void PlaceLevelOne() {
        const char* env = std::getenv("SCREW_TEST_DATA");
        const std::string data = env ? env : "tests/data";
        auto read = nGame::nLevel::LevelLoader::LoadFile(data + "/levels/tutorial/first-screw-covered.json");
        ASSERT_TRUE(read.Ok());
        Place(*read.level);
    }

    // Opens the tutorial as the launcher does and lets it wait for its moment.
    void Open() {
        // The HUD's buttons as a level start leaves them.
        for (auto& [type, b] : buttons)
            b->SetButtonBooster();
        PanelTutorial::ShowPanelTutorial();
        Step(30);
    }
    static PanelTutorial* Panel() { return PanelTutorial::gInstance(); }

    Vector2 ScreenOf(engine::Transform* t) const { return PanelTutorial::ScreenPointOf(t); }
    Vector2 ScreenOfScrew(int id) const { return ScreenOf(S(id)->GetTransform()); }
    // A tap through the event system, then past the buttons' debounce.
    void TapScreen(Vector2 at) {
        engine::EventSystem::PointerDown(0, at);
        engine::EventSystem::PointerUp(0, at);
        Step(15);
    }
    GameObject* TopHit(Vector2 at) {
        auto hits = engine::EventSystem::RaycastAll(at);
        return hits.empty() ? nullptr : hits.front().gameObject.Get();
    }

    nGame::nConfig::GameAllConfig saved;
    engine::Camera* cam = nullptr;
    engine::Canvas *screen = nullptr, *popup = nullptr;
    nUI::GUIManager* gui = nullptr;
    std::map<TypeBooster, UIButtonBooster*> buttons;
};

TEST_F(Tutorial, NothingIsMadeOrShownBeforeTheFirstRun) {
    EXPECT_FALSE(PanelTutorial::IsShowTutorial());
    EXPECT_EQ(Panel(), nullptr);
}

TEST_F(Tutorial, ARunStartsOncePerLevelIndexButEveryTimeOnTheFirstLevel) {
    PlaceTwoBars();
    struct Case {
        int playing, tutorialLevel;
        bool starts;
        size_t steps;
        const char* what;
    };
    for (const Case& c :
         {Case{0, 0, true, 1, "the first level, every time"},
          Case{2, 1, true, 1, "the drill unlocks on the next level"}, Case{2, 2, false, 0, "a replayed unlock level"},
          Case{5, 2, true, 2, "the hammer: its button, then a bar"},
          Case{11, 5, true, 0, "a pre-level booster gets no step"},
          Case{3, 2, true, 0, "a level with nothing to teach"}}) {
        PersistentData::PlayingLevel().SetValue(c.playing);
        PersistentData::TutorialLevel().SetValue(c.tutorialLevel);
        Open();
        PanelTutorial* panel = Panel();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(PanelTutorial::IsShowTutorial(), c.starts && c.steps > 0) << c.what;
        EXPECT_EQ(panel->currentTutorial.size(), c.steps) << c.what;
        EXPECT_EQ(PersistentData::TutorialLevel().Value(), c.starts ? c.playing : c.tutorialLevel) << c.what;
        EXPECT_EQ(panel->IsRunning(), c.starts && c.steps > 0) << c.what;
        engine::DestroyImmediate(panel->GetGameObject());
        Step();
    }
}

TEST_F(Tutorial, TheStepsOfAnUnlockLevelPointAtTheButtonThenABarOfTheTopLayer) {
    PlaceTwoBars();
    PersistentData::PlayingLevel().SetValue(5);
    Open();
    const auto& steps = Panel()->currentTutorial;
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].id, 0);
    EXPECT_EQ(steps[0].group, TutorialStep::GROUP_HIGHLIGHT);
    EXPECT_EQ(steps[0].target.Get(), buttons[TypeBooster::Hammer]->GetTransform());
    EXPECT_EQ(steps[0].size, (Vector2{170, 170}));
    EXPECT_EQ(steps[0].text, nLocalization::LocalizationController::GetText("BOOSTER_2_DES"));
    EXPECT_EQ(steps[1].id, 1);
    EXPECT_EQ(steps[1].group, TutorialStep::GROUP_TAP);
    EXPECT_EQ(steps[1].target.Get(), built.bars[1]->GetTransform()) << "the bar of the top-most layer";
    EXPECT_EQ(steps[1].text, steps[0].text);
}

TEST_F(Tutorial, TheRunWaitsForAFreeScreen) {
    PlaceTwoBars();
    GameObject* homeGo = GameObject::CreateUI("PanelHome", screen->GetGameObject());
    GameObject::CreateUI("Content", homeGo);
    auto* home = homeGo->AddComponent<nUI::PanelHome>();
    Step();
    home->SShow();
    PersistentData::PlayingLevel().SetValue(0);
    Open();
    EXPECT_TRUE(Panel()->IsRunning());
    EXPECT_FALSE(PanelTutorial::IsShowTutorial()) << "not over the home screen";
    home->HHide();
    Step(5);
    EXPECT_TRUE(PanelTutorial::IsShowTutorial());
}

// The hint's bubble moves off its usual place when that would hide a screw still to tap, a
// holding slot or the box.
TEST_F(Tutorial, TheHintCoversNoScrewSlotOrBox) {
    for (bool levelOne : {false, true}) {
        SCOPED_TRACE(levelOne ? "level one" : "two bars");
        if (levelOne)
            PlaceLevelOne();
        else
            PlaceTwoBars();
        PersistentData::PlayingLevel().SetValue(0);
        Open();
        ASSERT_TRUE(PanelTutorial::IsShowTutorial());
        engine::Canvas::ForceUpdateCanvases();
        engine::Vector3 c[4];
        Panel()->textArea->GetGameObject()->GetRectTransform()->GetWorldCorners(c);
        const float x0 = std::min(c[0].x, c[2].x), x1 = std::max(c[0].x, c[2].x);
        const float y0 = std::min(c[0].y, c[2].y), y1 = std::max(c[0].y, c[2].y);
        auto covers = [&](Vector2 p, float r) { return p.x + r > x0 && p.x - r < x1 && p.y + r > y0 && p.y - r < y1; };
        const float unit = 1920.0f / (2 * cam->orthographicSize);  // pixels per world unit
        for (auto& r : nGame::nLevel::Level::gInstance()->screws)
            if (r && r->currentState == State::InBar) {
                EXPECT_FALSE(covers(ScreenOf(r->GetTransform()), 0.4f * unit))
                    << "a screw at " << r->GetTransform()->Position().y;
            }
        for (auto& slot : nGame::nGameComponent::HoleSlotParent::gInstance()->slots)
            EXPECT_FALSE(covers(ScreenOf(slot->GetTransform()), 0.4f * unit)) << "a holding slot";
        if (auto* box = nGame::nGameComponent::BoxesParent::gInstance()->_currentBox.Get()) {
            EXPECT_FALSE(covers(ScreenOf(box->GetTransform()), 0.4f * unit)) << "the box";
        }
        // A fresh board for the next case; the fixture's own tear-down puts the real config back.
        if (!levelOne) {
            TearDown();
            SetUp();
        }
    }
}

TEST_F(Tutorial, TheFirstLevelsStepTakesOnlyItsScrewOutAsATapWould) {
    PlaceLevelOne();
    PersistentData::PlayingLevel().SetValue(0);
    Open();
    ASSERT_TRUE(PanelTutorial::IsShowTutorial());
    PanelTutorial* panel = Panel();
    ASSERT_EQ(panel->currentTutorial.size(), 1u);
    EXPECT_EQ(panel->txt->Text(), nLocalization::LocalizationController::GetText("TUT_NEWBIE"));
    // The file's first screw lies under a bar of the layer above; the mark goes to the first free one.
    ASSERT_TRUE(S(1)->IsBlocked());
    Screw* first = S(2);
    EXPECT_EQ(PanelTutorial::FirstScrew(), first);
    EXPECT_EQ(panel->currentTutorial[0].target.Get(), first->GetTransform());
    EXPECT_EQ(Logic()->countPopupShow, 1) << "showing the tutorial pauses play";

    // Another free screw on the board: the tap lands on the tutorial's catch-all.
    Screw* other = S(9);
    TapScreen(ScreenOf(other->GetTransform()));
    EXPECT_EQ(other->currentState, State::InBar);
    EXPECT_EQ(first->currentState, State::InBar);
    EXPECT_TRUE(PanelTutorial::IsShowTutorial());

    TapScreen(ScreenOf(first->GetTransform()));
    EXPECT_NE(first->currentState, State::InBar) << "the marked screw goes out as a tap on it would take it";
    Step(5);
    EXPECT_FALSE(PanelTutorial::IsShowTutorial());
    EXPECT_EQ(panel->clickPoint1->onClick.ListenerCount(), 0) << "the step's listener went with the step";
    EXPECT_EQ(Logic()->countPopupShow, 0);

    // The board takes taps again, and the next run (the first level replayed) starts afresh.
    Seconds(1);
    TapScreen(ScreenOf(other->GetTransform()));
    EXPECT_NE(other->currentState, State::InBar);
    panel->SShow();
    EXPECT_TRUE(panel->IsRunning());
}

TEST_F(Tutorial, TheHighlightTakesEveryTapButThoseThroughItsHole) {
    PlaceTwoBars();
    PersistentData::PlayingLevel().SetValue(2);  // the drill unlocks on the next one
    UIButtonBooster* drill = buttons[TypeBooster::Drill];
    const int before = drill->onClick.ListenerCount();
    Open();
    ASSERT_TRUE(PanelTutorial::IsShowTutorial());
    PanelTutorial* panel = Panel();
    CustomRaycastFilter* overlay = panel->background.Get();
    const Vector2 hole = ScreenOf(drill->GetTransform());
    EXPECT_EQ(overlay->center, hole);
    EXPECT_FLOAT_EQ(overlay->holeRadius, 170);
    EXPECT_EQ(drill->onClick.ListenerCount(), before + 1);

    // What is drawn: the shade covers the screen but leaves the hole clear.
    engine::Canvas::ForceUpdateCanvases();
    auto shadeAt = [&](Vector2 p) {
        for (const engine::UiDrawItem& item : engine::UiDrawList::Collect()) {
            if (item.node.graphic->GetTransform()->Parent() != overlay->GetTransform() || item.color.a <= 0) continue;
            const auto& c = item.corners;
            if (!(p.x >= c[0].x && p.x <= c[2].x && p.y >= c[0].y && p.y <= c[2].y)) continue;
            // The hole's picture is clear inside its circle, which is the hole the taps go through.
            const auto* image = dynamic_cast<const engine::Image*>(item.node.graphic);
            if (image && image->sprite == CustomRaycastFilter::HOLE_SPRITE &&
                std::hypot(p.x - hole.x, p.y - hole.y) < overlay->holeRadius)
                continue;
            return true;
        }
        return false;
    };
    EXPECT_FALSE(shadeAt(hole));
    EXPECT_FALSE(shadeAt(hole + Vector2{0, 160}));
    EXPECT_FALSE(shadeAt(hole + Vector2{113, 113})) << "round: a corner of the hole's square inside the circle";
    EXPECT_TRUE(shadeAt(hole + Vector2{125, 125})) << "round: outside the circle, still inside its square";
    EXPECT_TRUE(shadeAt(hole + Vector2{0, 200}));
    EXPECT_TRUE(shadeAt({540, 1500}));

    // The button's pictures are copied above the shade, where the button is.
    int copies = 0;
    for (auto& ref : panel->imageList)
        if (ref && ref->GetGameObject()->ActiveSelf()) {
            ++copies;
            EXPECT_FALSE(ref->raycastTarget);
        }
    EXPECT_EQ(copies, static_cast<int>(drill->GetGameObject()->GetComponentsInChildren<engine::Image>().size()));
    EXPECT_EQ(panel->imageList.front()->sprite, "ui/booster_button");
    EXPECT_NEAR(panel->imageList.front()->GetTransform()->Position().x, hole.x, 1e-3);

    // The free use lands: the copies follow the button's new look.
    drill->ActiveFreeBooster(true);
    PanelTutorial::RefreshBoosterStep(TypeBooster::Drill);
    int copiesWithBadge = 0;
    for (auto& ref : panel->imageList)
        if (ref && ref->GetGameObject()->ActiveSelf()) ++copiesWithBadge;
    EXPECT_EQ(copiesWithBadge, copies + 1);

    // Away from the hole: another booster button and a free screw are both out of reach.
    TapScreen(ScreenOf(buttons[TypeBooster::Magnet]->GetTransform()));
    TapScreen(ScreenOfScrew(1));
    EXPECT_TRUE(popups.empty()) << "the magnet button was not pressed";
    EXPECT_EQ(S(1)->currentState, State::InBar);
    EXPECT_TRUE(PanelTutorial::IsShowTutorial());

    // Through the hole the drill button itself takes the press and runs its free drill.
    TapScreen(hole);
    Step(5);
    EXPECT_FALSE(PanelTutorial::IsShowTutorial());
    EXPECT_EQ(drill->onClick.ListenerCount(), before) << "the step stopped listening to the button";
    Seconds(2);
    EXPECT_EQ(Row()->slots.size(), 6u);
    EXPECT_FALSE(drill->isFree);
}

TEST_F(Tutorial, TheHammerStepsEnterHammerModeThenBreakTheMarkedBarForFree) {
    PlaceTwoBars();
    PersistentData::PlayingLevel().SetValue(5);
    PersistentData::CountBoosterHammer().SetValue(1);
    Open();
    ASSERT_TRUE(PanelTutorial::IsShowTutorial());
    PanelTutorial* panel = Panel();
    engine::Ref<GameObject> top(built.bars[1]), low(built.bars[0]);

    TapScreen(ScreenOf(buttons[TypeBooster::Hammer]->GetTransform()));
    EXPECT_TRUE(Hud()->isHammerUsing) << "the press through the hole reached the hammer button";
    EXPECT_TRUE(PanelTutorial::IsShowTutorial()) << "the bar step follows";
    EXPECT_TRUE(panel->group1->blocksRaycasts);

    // In hammer mode a tap on the lower bar would break it; under the tutorial it does nothing.
    TapScreen(ScreenOf(low->GetTransform()));
    Seconds(3);
    EXPECT_TRUE(low && low->ActiveInHierarchy());
    EXPECT_FALSE(Logic()->hammerAnim);

    TapScreen(ScreenOf(top->GetTransform()));
    EXPECT_TRUE(Logic()->hammerAnim);
    Step(5);
    EXPECT_FALSE(PanelTutorial::IsShowTutorial());
    EXPECT_EQ(panel->clickPoint1->onClick.ListenerCount(), 0);
    Seconds(1);
    EXPECT_TRUE(!top || top->IsDestroying() || !top->ActiveInHierarchy()) << "the marked bar broke";
    EXPECT_EQ(PersistentData::CountBoosterHammer().Value(), 1) << "the tutorial's break is free";
    EXPECT_FALSE(Hud()->isHammerUsing);
}

TEST_F(Tutorial, TheHoleIsMeasuredInCanvasUnitsOnAnyScreen) {
    PlaceTwoBars();
    PersistentData::PlayingLevel().SetValue(2);
    Open();
    ASSERT_TRUE(PanelTutorial::IsShowTutorial());
    CustomRaycastFilter* overlay = Panel()->background.Get();
    GameObject* overlayGo = overlay->GetGameObject();
    const float radius = overlay->holeRadius;
    // Half the reference size: one canvas unit is half a pixel.
    for (auto [w, h, pixelsPerUnit] : {std::tuple{1080, 1920, 1.0f}, {540, 960, 0.5f}}) {
        engine::Screen::SetResolution(w, h);
        Step(2);
        const Vector2 c = overlay->center;
        EXPECT_NEAR(c.x, ScreenOf(buttons[TypeBooster::Drill]->GetTransform()).x, 1e-3) << w;
        const Vector2 atEdge = c + Vector2{radius * pixelsPerUnit, 0};
        const Vector2 inside = c + Vector2{radius * pixelsPerUnit - 1, 0};
        EXPECT_TRUE(overlay->IsRaycastLocationValid(atEdge)) << w;
        EXPECT_FALSE(overlay->IsRaycastLocationValid(inside)) << w;
        EXPECT_EQ(TopHit(atEdge), overlayGo) << w;
        EXPECT_NE(TopHit(inside), overlayGo) << w;
        EXPECT_EQ(TopHit(c), buttons[TypeBooster::Drill]->GetGameObject()) << w;
    }
}

TEST_F(Tutorial, WithoutAScreenRegistryThePanelBringsItsOwnCanvasAndTheButtonsClearEndsTheStep) {
    engine::DestroyImmediate(gui->GetGameObject());
    PlaceTwoBars();
    PersistentData::PlayingLevel().SetValue(2);
    Open();
    ASSERT_TRUE(PanelTutorial::IsShowTutorial());
    EXPECT_NE(Panel()->GetGameObject()->GetComponent<engine::Canvas>(), nullptr);
    const Vector2 hole = ScreenOf(buttons[TypeBooster::Drill]->GetTransform());
    EXPECT_EQ(TopHit(hole), buttons[TypeBooster::Drill]->GetGameObject());
    EXPECT_EQ(TopHit(hole + Vector2{0, 400}), Panel()->background->GetGameObject());
    // What a booster button does when pressed while the tutorial shows.
    PanelTutorial::ClearWaitForAction();
    Step(3);
    EXPECT_FALSE(PanelTutorial::IsShowTutorial());
}

TEST_F(Tutorial, ThePictureSequenceClosesOnceMadeAndPopsItsPicturesInTurn) {
    GameObject* frame = GameObject::CreateUI("Frame", screen->GetGameObject());
    frame->AddComponent<engine::Image>()->color = engine::Color{0.2f, 0.3f, 0.4f, 1};
    auto* seq = GameObject::Create("ShowTutorial")->AddComponent<nUI::nTutorial::ShowTutorial>();
    seq->goTutorial = frame;
    std::vector<engine::Transform*> pictures;
    for (int i = 0; i < 3; ++i) {
        pictures.push_back(GameObject::CreateUI("Picture", frame)->GetTransform());
        seq->arTutorial.emplace_back(pictures.back());
    }
    Step();
    EXPECT_FALSE(frame->ActiveSelf());
    const engine::Color c = frame->GetComponent<engine::Image>()->color;
    EXPECT_FLOAT_EQ(c.a, lib::qvm::PanelUI::ALPHA);
    EXPECT_FLOAT_EQ(c.g, 0.3f);
    for (auto* p : pictures)
        EXPECT_FLOAT_EQ(p->LocalScale().x, 0);

    seq->ShowTutorialAnimation();
    EXPECT_TRUE(frame->ActiveSelf());
    Seconds(0.2);
    EXPECT_GT(pictures[0]->LocalScale().x, 0.5f) << "the first is coming out";
    EXPECT_FLOAT_EQ(pictures[2]->LocalScale().x, 0) << "the last waits its turn";
    Seconds(0.6);
    for (auto* p : pictures)
        EXPECT_NEAR(p->LocalScale().y, 1, 1e-4);

    seq->OnCloseTutorial();
    EXPECT_FALSE(frame->ActiveSelf());
    for (auto* p : pictures)
        EXPECT_FLOAT_EQ(p->LocalScale().x, 0);
}

}  // namespace
