// The layout audit on a planted screen: each kind of fault a player would see is
// reported with the object's path, and a screen without faults reports nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/GameFixture.h"
#include "game/etc/LayoutAudit.h"
#include "game/nLocalization/LocalizationController.h"
#include "game/nLocalization/LocalizedTextMeshPro.h"

using namespace engine;
using etc::LayoutAudit::Finding;

namespace {

// Everything the helpers make hangs directly under one canvas, so its reported path is "Canvas/"
// and its name. Positions count from the middle of the canvas.
class LayoutAuditTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        canvas = GameObject::CreateUI("Canvas");
        canvas->AddComponent<CanvasScaler>();
        canvas->AddComponent<Canvas>();
        // Drops the missing keys recorded so far, so that an audit reports only those the test
        // itself asks for.
        nLocalization::LocalizationController::Table().TakeMisses();
    }
    void TearDown() override {
        // The text table is shared between tests, and one of them merges a sheet into it. Loading
        // it again keeps that key out of later tests.
        nLocalization::LocalizationController::Table().Load();
        GameFixture::TearDown();
    }

    GameObject* Rect(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size) {
        GameObject* go = GameObject::CreateUI(name, parent);
        go->GetRectTransform()->anchoredPosition = pos;
        go->GetRectTransform()->sizeDelta = size;
        return go;
    }
    Label* MakeLabel(const std::string& name, const std::string& text, Vector2 pos, Vector2 size) {
        auto* l = Rect(name, canvas, pos, size)->AddComponent<Label>();
        l->fontSize = 50;
        l->SetText(text);
        return l;
    }
    Button* MakeButton(const std::string& name, Vector2 pos, Vector2 size = {300, 120}) {
        GameObject* go = Rect(name, canvas, pos, size);
        go->AddComponent<Image>();
        return go->AddComponent<Button>();
    }
    // Runs a step and brings the canvases up to date first, so that Inspect() measures the final
    // layout and not stale boxes. Each call also takes the recorded text misses, so a second audit
    // does not repeat them.
    std::vector<Finding> Audit() {
        Step();
        Canvas::ForceUpdateCanvases();
        return etc::LayoutAudit::Inspect({static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())});
    }
    // The object must match exactly, the problem only in part. An empty problem matches whatever
    // is reported for the object, so expecting false with "" means that nothing at all was found
    // there.
    static bool Has(const std::vector<Finding>& found, const std::string& object, const std::string& problem) {
        return std::any_of(found.begin(), found.end(), [&](const Finding& f) {
            return f.object == object && f.problem.find(problem) != std::string::npos;
        });
    }
    static std::string Dump(const std::vector<Finding>& found) {
        std::string s;
        for (const Finding& f : found)
            s += f.object + ": " + f.problem + "\n";
        return s;
    }

    GameObject* canvas = nullptr;
};

TEST_F(LayoutAuditTest, AScreenThatFitsReportsNothing) {
    MakeLabel("Title", "Settings", {0, 600}, {600, 100});
    Label* wrapped =
        MakeLabel("Body", "A long line of text that wraps inside its box as the game's labels do", {0, 0}, {500, 400});
    wrapped->FitWrapped(20);
    // The two buttons are 120 high with centres 200 apart, which leaves a gap of 80 between them.
    MakeButton("Play", {0, -400});
    MakeButton("Close", {0, -600});
    auto found = Audit();
    EXPECT_TRUE(found.empty()) << Dump(found);
}

TEST_F(LayoutAuditTest, ReportsEachFaultAPlayerWouldSee) {
    MakeLabel("Overflow", "Продолжить без рекламы и без монет", {0, 600}, {300, 80});
    // The right edge lies 540 from the middle, while this box reaches from 460 to 660.
    MakeLabel("OffScreen", "Bye", {560, 0}, {200, 80});     // half past the right edge of 1080
    MakeLabel("Hidden", "Far away", {3000, 0}, {200, 80});  // a panel waiting outside: not seen
    MakeButton("Play", {0, -400});
    // Shifted by 60 and 20 against a size of 300 by 120, so the two overlap by 240 by 100. Shop is
    // created later and lies on top, which makes Play the covered one.
    MakeButton("Shop", {60, -420});
    // Its top edge is at -640 and Shop's bottom edge at -480, so they do not touch.
    MakeButton("Apart", {0, -700});
    Image* art = Rect("Art", canvas, {0, 300}, {100, 100})->AddComponent<Image>();
    art->sprite = "sprites/rewards/no_such_thing";
    // A world sprite outside the canvas, so its path is just "Board": the audit has to look beyond
    // the UI.
    auto* world = GameObject::Create("Board")->AddComponent<SpriteRenderer>();
    world->sprite = "screw/no_such_head";
    world->size = {1, 1};
    // The result is not needed: asking for an unknown key is what records the miss.
    nLocalization::LocalizationController::GetText("NO_SUCH_TEXT_KEY");

    auto found = Audit();
    SCOPED_TRACE(Dump(found));
    EXPECT_TRUE(Has(found, "Canvas/Overflow", "text overflows its box"));
    EXPECT_TRUE(Has(found, "Canvas/OffScreen", "runs off the screen"));
    EXPECT_FALSE(Has(found, "Canvas/Hidden", ""));
    EXPECT_TRUE(Has(found, "Canvas/Play", "button covered by Canvas/Shop"));
    EXPECT_FALSE(Has(found, "Canvas/Apart", ""));
    EXPECT_TRUE(Has(found, "Canvas/Art", "sprite 'sprites/rewards/no_such_thing' has no file"));
    EXPECT_TRUE(Has(found, "Board", "sprite 'screw/no_such_head' has no file"));
    EXPECT_TRUE(Has(found, "text key 'NO_SUCH_TEXT_KEY'", "the key itself shows"));
    // The misses are taken: the next look starts clean.
    EXPECT_FALSE(Has(Audit(), "text key 'NO_SUCH_TEXT_KEY'", ""));
}

// Tells three cases apart: a key with no text in the current language, a label still showing
// English where a translation exists, and a text that is the same in both.
TEST_F(LayoutAuditTest, ATextMissingInTheLanguageShownIsReportedWithItsSheet) {
    auto& table = nLocalization::LocalizationController::Table();
    // The key goes into the English sheet alone, so Japanese has to fall back to it.
    ASSERT_TRUE(table.MergeSheet("English", R"({"version": 1, "AUDIT_ENGLISH_ONLY": "Only here"})", "test"));
    nLocalization::LocalizationController::SelectLanguage("Japanese");
    GameObject* title = Rect("Title", canvas, {0, 0}, {600, 100});
    title->AddComponent<Label>();
    // The label shows the English fallback. The missing key is reported once, under the key, and
    // the label is not blamed as stale.
    title->AddComponent<nLocalization::LocalizedTextMeshPro>()->SetKey("AUDIT_ENGLISH_ONLY");
    // Written in English before the language changed, where Japanese has its own text.
    MakeLabel("Stale", table.GetText("LEVEL_COMPLETE", "English"), {0, 300}, {900, 100});
    // A translation that happens to match English (a name, a number) is fine.
    MakeLabel("Same", "20", {0, -300}, {300, 100});

    auto found = Audit();
    SCOPED_TRACE(Dump(found));
    EXPECT_TRUE(Has(found, "text key 'AUDIT_ENGLISH_ONLY'", "no Japanese text (assets/localization/Japanese.json)"));
    EXPECT_FALSE(Has(found, "Canvas/Title", "")) << "English is all there is for that key";
    EXPECT_TRUE(Has(found, "Canvas/Stale", "shows the English text of 'LEVEL_COMPLETE' in Japanese"));
    EXPECT_FALSE(Has(found, "Canvas/Same", ""));
}

}  // namespace
