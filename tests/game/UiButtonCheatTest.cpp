// The hidden strip that opens the developer panel: the press-and-hold gesture
// timed on the wall clock, the single press once unlocked, and its place on the
// home screen and the HUD, clear of every other tappable thing.
#include <gtest/gtest.h>

#include <string>

#include "DeveloperPanelFixture.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "game/nUI/UIIngame.h"

namespace {
using namespace gametest;

class UiButtonCheatTest : public DeveloperPanelFixture {};

TEST_F(UiButtonCheatTest, ThreePressesWithTheThirdHeldOpenThePanelAndNothingShorterDoes) {
    struct Case {
        const char* what;
        double gap1, gap2, hold;
        bool opens;
    };
    const Case cases[] = {
        {"0.4 s apart, third held 1.2 s", 0.4, 0.4, 1.2, true},
        {"third released after 0.8 s", 0.4, 0.4, 0.8, false},
        {"0.6 s between the second and third", 0.4, 0.6, 1.2, false},
        {"0.6 s between the first and second", 0.6, 0.4, 1.2, false},
    };
    BootHome();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (Panel()) Panel()->HHide();
        Step(60);
        UI::Button::UiButtonCheat* strip = Strip(nUI::PanelHome::gInstance()->GetGameObject());
        ASSERT_NE(strip, nullptr);
        const engine::Vector2 at = Centre(strip->GetGameObject());
        // A slowed game clock changes nothing: the gesture runs on wall time.
        engine::Time::SetTimeScale(0.25f);
        Gesture(at, c.gap1, c.gap2, c.hold);
        engine::Time::SetTimeScale(1);
        EXPECT_EQ(PanelShown(), c.opens);
        EXPECT_FALSE(::GameManager::isCheatActivated) << "opening is not unlocking";
        if (!c.opens) {
            // The count starts again: a whole gesture now opens it.
            Step(60);
            Gesture(at, 0.4, 0.4, 1.2);
            EXPECT_TRUE(PanelShown());
        }
    }
}

TEST_F(UiButtonCheatTest, OnceUnlockedOnePressOpensThePanelOnItsFirstTab) {
    BootHome();
    Unlock(true);
    UI::Button::UiButtonCheat* strip = Strip(nUI::PanelHome::gInstance()->GetGameObject());
    ASSERT_NE(strip, nullptr);
    PressAt(Centre(strip->GetGameObject()), 0.05, 0.1);
    ASSERT_TRUE(PanelShown());
    EXPECT_TRUE(Panel()->cheatObj->ActiveSelf());
    EXPECT_FALSE(Panel()->password_input->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Panel()->ShownTab(), 0);
}

// Every tappable graphic under the screen's canvases that overlaps the strip, other
// than full-screen backdrops that sit under everything anyway.
std::string Overlapping(UI::Button::UiButtonCheat* strip) {
    engine::Canvas::ForceUpdateCanvases();
    const engine::Rect mine = strip->GetGameObject()->GetComponent<engine::Graphic>()->WorldBounds();
    const engine::Vector2 screen{static_cast<float>(engine::Screen::Width()),
                                 static_cast<float>(engine::Screen::Height())};
    std::string out;
    for (engine::Canvas* canvas : engine::Canvas::RootCanvases())
        for (engine::Graphic* g : canvas->GetGameObject()->GetComponentsInChildren<engine::Graphic>()) {
            // The other screen's strip (home lies over the HUD) opens the same panel.
            if (!g->raycastTarget || !g->IsActiveAndEnabled() || g->GetComponent<UI::Button::UiButtonCheat>()) continue;
            const engine::Rect r = g->WorldBounds();
            if (r.width >= screen.x && r.height >= screen.y) continue;
            const bool meets = r.x < mine.x + mine.width && mine.x < r.x + r.width && r.y < mine.y + mine.height &&
                               mine.y < r.y + r.height;
            if (meets) out += g->GetGameObject()->Name() + " ";
        }
    return out;
}

TEST_F(UiButtonCheatTest, TheStripOverlapsNoOtherTappableThingAtHomeOrInALevel) {
    BootHome();
    UI::Button::UiButtonCheat* home = Strip(nUI::PanelHome::gInstance()->GetGameObject());
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(Overlapping(home), "");
    EXPECT_EQ(engine::EventSystem::RaycastAll(Centre(home->GetGameObject())).front().gameObject.Get(),
              home->GetGameObject());

    nUI::PanelHome::gInstance()->OnClickPlay();
    ASSERT_TRUE(StepUntil([] { return nUI::UIIngame::Instance() && nUI::UIIngame::Instance()->IsActiveAndEnabled(); }));
    Step(240);
    UI::Button::UiButtonCheat* hud = Strip(nUI::UIIngame::Instance()->GetGameObject());
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(Overlapping(hud), "");
}

}  // namespace
