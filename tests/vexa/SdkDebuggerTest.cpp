/*
 * Drives the SDK debugger canvas and the ad-unit panel as live objects and reads back their texts
 * and colours; a separate test checks how the flow layout wraps its children. The screen fixture
 * registers the templates before each test, and its helpers search under the one canvas, so
 * SdkDebugger::Show() has to come before they are used. Ad state comes from remote values and
 * queued network answers, through the ad service or a provider, and reaches the screens only as
 * frames are stepped or a screen is shown again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdLayerFixture.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "vexa/advertisement/max/AdDebuggerCategories.h"
#include "vexa/advertisement/max/PanelAdMaxDebugger.h"
#include "vexa/debugger/CanvasSdkDebugger.h"
#include "vexa/debugger/DebuggerElements.h"
#include "vexa/debugger/FlowLayoutGroup.h"

using namespace Vexa;
using namespace Vexa::Advertisement::Max;
using platform::AdFormat;
using platform::AdLoadAnswer;

namespace {

// Exact comparison is enough because the expected colours are fixed constants; colours that were
// blended or computed would need a tolerance.
bool Same(const engine::Color& a, const engine::Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

class SdkDebuggerScreens : public vexatest::AdLayerFixture {
protected:
    void SetUp() override {
        AdLayerFixture::SetUp();
        // Repeated for every test, which also restores the canvas template that one test
        // unregisters.
        DebuggerTemplates::Register();
    }
    // Returns the first row with this name, or null if there is none. The canvas must exist, since
    // instance() is used unchecked.
    const ValidatorElement* Row(const std::string& name) {
        for (auto* e : CanvasSdkDebugger::instance()->GetGameObject()->GetComponentsInChildren<ValidatorElement>(true))
            if (e->txtName->Text() == name) return e;
        return nullptr;
    }
    // Gives each field of the category as "title=value", in display order. A category that is
    // absent and one without fields both give an empty list, so an empty result does not prove
    // that the category is there.
    std::vector<std::string> FieldsOf(const std::string& category) {
        std::vector<std::string> out;
        for (auto* e : CanvasSdkDebugger::instance()->GetGameObject()->GetComponentsInChildren<DebuggerElement>(true))
            if (e->txtCategoryName->Text() == category)
                for (auto* f : e->GetGameObject()->GetComponentsInChildren<DebuggerElementField>(true))
                    out.push_back(f->title->Text() + "=" + f->value->Text());
        return out;
    }
};

TEST_F(SdkDebuggerScreens, ValidatorRowsShowTheirStatusInTheColourOfTheirLevel) {
    SdkDebugger::Show();
    ASSERT_NE(CanvasSdkDebugger::instance(), nullptr);
    struct Case {
        const char* name;
        const char* status;
        engine::Color color;
    };
    // The colour of an invalid row depends on the validator's level: IRemoveAdsStatus is a Warning
    // and IAdService an Error, though both read "Invalid". A valid row has the same colour at
    // either level.
    for (const Case& c : std::vector<Case>{
             {"IRemoveAdsStatus", "Invalid", ValidatorElement::WarningColor},
             {"IFirebaseTracking", "Valid", ValidatorElement::ValidColor},
             {"IRemoteConfig", "Valid", ValidatorElement::ValidColor},
             {"IAdService", "Invalid", ValidatorElement::InvalidColor},
             {"VexaSetting", "Invalid", ValidatorElement::InvalidColor},
         }) {
        SCOPED_TRACE(c.name);
        const ValidatorElement* row = Row(c.name);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->txtStatus->Text(), c.status);
        EXPECT_TRUE(Same(row->txtStatus->color, c.color));
    }
}

TEST_F(SdkDebuggerScreens, TheCanvasIsMadeOnceAndRedrawsItsCategoriesWhenShownAgain) {
    SdkDebugger::Show();
    Step();  // rows replaced by a redraw go at the end of the frame
    CanvasSdkDebugger* canvas = CanvasSdkDebugger::instance();
    EXPECT_EQ(FieldsOf("AdService"), std::vector<std::string>{"AdService=Not Exist"});
    EXPECT_EQ(FieldsOf("Ad Max Debugger"), std::vector<std::string>{});

    // Set only after the first Show(), so the canvas has already been drawn without an ad service.
    remote->values["ad_max_data"] = R"({"DefaultAdUnitData":{"interstitialId":"inter"}})";
    Net().Queue("inter", AdLoadAnswer::Fill(1.0));
    auto* service = engine::GameObject::Create("Ads")->AddComponent<VexaAd_MaxMaster>();
    service->Init();
    // Frames for the queued fill of "inter" to arrive; the interstitial is then ready, which the
    // last expectation shows as True.
    Step(4);
    EXPECT_EQ(Row("IAdService")->txtStatus->Text(), "Invalid") << "rows are not refreshed";
    SdkDebugger::Show();  // while visible: nothing changes
    Step();
    EXPECT_EQ(FieldsOf("AdService"), std::vector<std::string>{"AdService=Not Exist"});
    // Only a Show() that follows a Hide() redraws the categories, and it does so on the same
    // canvas object.
    canvas->Hide();
    Step();
    SdkDebugger::Show();
    Step();
    EXPECT_EQ(CanvasSdkDebugger::instance(), canvas);
    EXPECT_EQ(FieldsOf("AdService"),
              (std::vector<std::string>{"Is Interstitial Ready=True", "Is Rewarded Video Ready=False",
                                        "Is Banner Showing=False"}));
}

TEST_F(SdkDebuggerScreens, AMissingCanvasTemplateLogsAndShowsNothing) {
    // Must follow SetUp(), which registers the template, and precede Show(), which looks it up.
    engine::Templates::Unregister(CanvasSdkDebugger::TEMPLATE);
    SdkDebugger::Show();
    EXPECT_EQ(CanvasSdkDebugger::instance(), nullptr);
    EXPECT_EQ(CountLines("CanvasSdkDebugger prefab not found in Resources folder"), 1);
}

TEST_F(SdkDebuggerScreens, AdServiceCategoryButtons) {
    AdServiceDebugger category;
    EXPECT_TRUE(category.Buttons().empty());
    // The same category object now offers its buttons, so the list is built anew on each call. The
    // component's presence is enough; Init() is not called here.
    engine::GameObject::Create("Ads")->AddComponent<VexaAd_MaxMaster>();
    std::vector<std::string> names;
    for (auto& b : category.Buttons())
        names.push_back(b.Name);
    EXPECT_EQ(names, (std::vector<std::string>{"Show Interstitial", "Raise Interstitial NotReady",
                                               "Show Rewarded Video", "Raise Rewarded Video NotReady", "Show Banner",
                                               "Hide Banner", "Destroy Banner"}));
    EXPECT_EQ(AdMaxDebugger().Name(), "Ad Max Debugger");
}

TEST_F(SdkDebuggerScreens, UnitPanelBeforeAProviderOpensEmpty) {
    PanelAdMaxDebugger::Show();
    Step();
    // Each ad kind reports its missing provider once, and the panel still opens, so the lookup
    // below finds it.
    EXPECT_EQ(CountLines("IDebuggerInterstitialProvider is null!"), 1);
    EXPECT_EQ(CountLines("IDebuggerRewardProvider is null!"), 1);
    auto* panel = engine::GameObject::Find("PanelAdMaxDebugger")->GetComponent<PanelAdMaxDebugger>();
    EXPECT_EQ(panel->interstitialContainer->GetTransform()->ChildCount(), 0);
}

TEST_F(SdkDebuggerScreens, UnitRowsShowStateColourAndRevenueAndActOnTaps) {
    // Queued before StartDefault(), so that the answer is waiting when the provider loads the
    // unit.
    Net().Queue("inter", AdLoadAnswer::Fill(1.5));
    auto provider = StartDefault();
    PanelAdMaxDebugger::Show();
    Step();
    auto* panel = engine::GameObject::Find("PanelAdMaxDebugger")->GetComponent<PanelAdMaxDebugger>();
    auto rows = panel->interstitialContainer->GetComponentsInChildren<AdUnitVisualizer>(true);
    ASSERT_EQ(rows.size(), 1u);
    AdUnitVisualizer* row = rows[0];
    // The id text begins with a line break, which the comparison has to include.
    EXPECT_EQ(row->txtId->Text(), "\ninter");
    EXPECT_EQ(row->txtState->Text(), "Loaded");
    EXPECT_TRUE(Same(row->txtState->color, {0, 1, 0, 1}));
    EXPECT_EQ(row->txtRevenue->Text(), "$1.50");
    // What a tap does depends on the state of the unit: Loaded shows the ad, Showing ignores the
    // tap.
    row->Tap();  // Loaded: shows
    Step();
    EXPECT_EQ(row->txtState->Text(), "Showing");
    EXPECT_TRUE(Same(row->txtState->color, {1, 1, 1, 1}));
    // Compared with a count taken just before the tap, so loads made earlier by the provider do
    // not matter.
    int loads = Net().CountOf("LoadInterstitial");
    row->Tap();  // Showing: nothing
    EXPECT_EQ(Net().CountOf("LoadInterstitial"), loads);
    Step(2);
    EXPECT_EQ(row->txtRevenue->Text(), "") << "eCPM 0 after display";
    engine::Destroy(panel->GetGameObject());
}

TEST(AdUnitRow, RevenueTextHasTwoDecimalsOrNothing) {
    // Zero revenue gives an empty text, not "$0.00"; this is why the row above goes blank after
    // display.
    EXPECT_EQ(AdUnitVisualizer::RevenueText(0.0), "");
    EXPECT_EQ(AdUnitVisualizer::RevenueText(1.5), "$1.50");
}

class FlowLayoutRows : public testsupport::EngineFixture {};

TEST_F(FlowLayoutRows, WrapsChildrenIntoRowsWithinThePaddedWidth) {
    auto* root = engine::GameObject::CreateUI("Root");
    // With 10 of padding on each side, 300 leaves 280 for a row.
    root->GetRectTransform()->sizeDelta = {300, 400};
    auto* flow = root->AddComponent<FlowLayoutGroup>();
    flow->Spacing = 10;
    flow->padding = {10, 10, 10, 10};
    std::vector<engine::RectTransform*> kids;
    for (float w : {100.f, 100.f, 100.f, 400.f}) {
        auto* c = engine::GameObject::CreateUI("c", root);
        auto* e = c->AddComponent<engine::LayoutElement>();
        e->preferredWidth = w;
        // The wide child is lower, 30 against 50, so that the row heights can be told apart in the
        // total below.
        e->preferredHeight = w == 400.f ? 30.f : 50.f;
        kids.push_back(c->GetRectTransform());
    }
    // Lays out at once, so no frame has to be stepped before the positions are read.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(root->GetRectTransform());
    // 10 + 100 + 10 + 100 = 220 fits in 280; a third 100 would reach 330: next row.
    EXPECT_FLOAT_EQ(kids[0]->anchoredPosition.x, kids[2]->anchoredPosition.x);
    EXPECT_LT(kids[0]->anchoredPosition.x, kids[1]->anchoredPosition.x);
    // y grows upwards, so a lower row has the smaller value.
    EXPECT_GT(kids[0]->anchoredPosition.y, kids[2]->anchoredPosition.y) << "a new row below";
    // 400 does not fit even in a row of its own and is cut to 300 - 10 - 10 = 280.
    EXPECT_FLOAT_EQ(kids[3]->sizeDelta.x, 280.f) << "no wider than the padded width";
    // Axis 1 is the height: three rows of 50, 50 and 30, two gaps of 10 between them and 10 of
    // padding at top and bottom, 170 in all.
    EXPECT_FLOAT_EQ(flow->PreferredSize(1), 10 + 50 + 10 + 50 + 10 + 30 + 10);
}

}  // namespace
