// The library's tools: number texts, list and transform helpers, end-of-frame
// tasks, the dialog queue, the device class and the volume ramp.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Canvas.h"
#include "lib/qvm/AudioSourceExtension.h"
#include "lib/qvm/CanvasScalerMatch.h"
#include "lib/qvm/ColorExtension.h"
#include "lib/qvm/DeviceTypeChecker.h"
#include "lib/qvm/ListExtension.h"
#include "lib/qvm/NumberExtension.h"
#include "lib/qvm/OpenDialogSequentially.h"
#include "lib/qvm/TaskListController.h"
#include "lib/qvm/TransformExtension.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

using namespace engine;
using namespace lib::qvm;

namespace {

class LibraryToolsTest : public testsupport::EngineFixture {};

// Plain TEST without the engine fixture: these conversions are pure functions that need no frame,
// screen or object.
TEST(NumberTexts, CompactAndPaddedForms) {
    struct Case {
        double value;
        const char* text;
    };
    // From 1000 up the text keeps three significant digits, so the decimals shrink as the whole
    // part grows: 1500 gives 1.50k, 25000 gives 25.0k, 250000 gives 250k. Below that it is a whole
    // number, with 0.5 going up to 1 and a negative value shown as 0. Past the last prefix they
    // stack: 1e27 is 1000 times 1e24, hence kY.
    for (auto [value, text] : std::vector<Case>{{-3, "0"},
                                                {0, "0"},
                                                {0.5, "1"},
                                                {1, "1"},
                                                {999, "999"},
                                                {1500, "1.50k"},
                                                {25000, "25.0k"},
                                                {250000, "250k"},
                                                {2500000, "2.50M"},
                                                {1e9, "1.00B"},
                                                {1e27, "1.00kY"}})
        EXPECT_EQ(NumberExtension::ConvertToSIPrefixes(value), text) << value;
    // Zeros are added only up to three digits, so 123 comes back unchanged.
    EXPECT_EQ(IntExtension::To000Number(7), "007");
    EXPECT_EQ(IntExtension::To000Number(42), "042");
    EXPECT_EQ(NumberExtension::ConvertTo000Number(123), "123");
}

TEST(ColorTexts, HexFormsAndNames) {
    // Eight digits carry alpha in the last pair: hex 80 is 128. In the three-digit form each digit
    // is doubled, so F becomes FF, which is 255.
    EXPECT_EQ(ColorExtension::GetColorFromHex("#FF000080"), Color::FromRgba32(255, 0, 0, 128));
    EXPECT_EQ(ColorExtension::GetColorFromHex("#0F0"), Color::FromRgba32(0, 255, 0));
    EXPECT_EQ(ColorExtension::GetColorFromHex("Teal"), Color::FromRgba32(0, 128, 128));
    // Wrong lengths, digits outside hex and unknown names all fall back to the clear colour
    // instead of failing.
    for (const char* bad : {"", "#12", "#GGHHII", "no colour", "#1234567"})
        EXPECT_EQ(ColorExtension::GetColorFromHex(bad), Color::Clear()) << bad;
}

TEST_F(LibraryToolsTest, ShuffleAndRandomPicksKeepTheElements) {
    // A copy of the generator, not a reference, so it keeps the state from before the shuffle
    // while the library's own stream may move on.
    RandomStream before = ListExtension::rng();
    std::vector<int> one{5};
    ListExtension::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{5});
    EXPECT_EQ(before.NextUInt(), ListExtension::rng().NextUInt());  // no number drawn for one element

    // Distinct values matter here: the set below can prove that no element was picked twice only
    // because the list itself holds no duplicates.
    std::vector<int> many{1, 2, 3, 4, 5, 6, 7, 8};
    ListExtension::Shuffle(many);
    EXPECT_TRUE(std::is_permutation(many.begin(), many.end(), std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}.begin()));
    auto picked = ListExtension::GetRandomElements(many, 3);
    EXPECT_EQ(picked.size(), 3u);
    EXPECT_EQ(std::set<int>(picked.begin(), picked.end()).size(), 3u);
    // Asking for more than the list holds gives the whole list: 20 wanted, 8 returned.
    EXPECT_EQ(ListExtension::GetRandomElements(many, 20).size(), 8u);
}

TEST_F(LibraryToolsTest, ChildrenInACentredRowAndClearedLastFirst) {
    GameObject* row = GameObject::Create("Row");
    for (int i = 0; i < 3; ++i)
        GameObject::Create("C" + std::to_string(i), row);
    // The row is centred on the parent: with a gap of 2 and three children the middle index is 1,
    // so child i lands at (i - 1) * 2.
    TransformExtension::RepositionChildHorizontal(row->GetTransform(), 2);
    EXPECT_EQ(row->GetTransform()->GetChild(0)->LocalPosition().x, -2.0f);
    EXPECT_EQ(row->GetTransform()->GetChild(1)->LocalPosition().x, 0.0f);
    EXPECT_EQ(row->GetTransform()->GetChild(2)->LocalPosition().x, 2.0f);
    TransformExtension::DestroyAllChildren(row->GetTransform());
    Step();
    EXPECT_EQ(row->GetTransform()->ChildCount(), 0);
    // The angle is in degrees and turns counterclockwise, taking (1, 0) to (0, 1). The tolerance
    // is there because the cosine of 90 degrees does not come out as exactly zero in floating
    // point.
    Vector2 turned = Vector2Extension::Rotate({1, 0}, 90);
    EXPECT_NEAR(turned.x, 0, 1e-6);
    EXPECT_NEAR(turned.y, 1, 1e-6);
}

TEST_F(LibraryToolsTest, TasksWithOneKeyRunOnceAtTheEndOfTheFrame) {
    testsupport::LogCapture log;
    int refreshes = 0, other = 0;
    TaskListController::AddTask("refresh", [&] { ++refreshes; });
    // While a key is pending the first callback stays and the later one is dropped. Had this one
    // replaced it the count would be 100, and had both run, 101.
    TaskListController::AddTask("refresh", [&] { refreshes += 100; });
    GameObject* owner = GameObject::Create("Owner");
    // The same text under an owner is a separate key, so this task runs beside the ownerless one.
    TaskListController::AddTask(owner, "refresh", [&] { ++other; });
    EXPECT_EQ(refreshes, 0);
    Step();
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(other, 1);
    EXPECT_TRUE(log.Has(LogLevel::Info, "Do Task: refresh"));
    // The entries are gone once run, which frees the key for a later frame and keeps the next Step
    // from running the task again.
    EXPECT_TRUE(TaskListController::Instance()->dictCallBack.empty());
    EXPECT_NE(GameObject::Find("TaskListController Auto Create"), nullptr);
    Step();
    EXPECT_EQ(refreshes, 1);
}

TEST_F(LibraryToolsTest, DialogsShowOneAtATime) {
    auto* queue = GameObject::Create("Dialogs")->AddComponent<OpenDialogSequentially>();
    EXPECT_EQ(OpenDialogSequentially::instance(), queue);
    std::vector<int> shown;
    // Each dialog is held by a shared pointer because two std::function objects cannot be
    // compared; adding the same pointer again is what makes the second a a duplicate.
    auto a = std::make_shared<const std::function<void()>>([&] { shown.push_back(1); });
    auto b = std::make_shared<const std::function<void()>>([&] { shown.push_back(2); });
    queue->AddElementDialog(a);
    queue->AddElementDialog(a);  // already queued
    queue->AddElementDialog(b);
    // The first dialog opens inside the AddElementDialog call, while b waits for it to close.
    EXPECT_EQ(shown, std::vector<int>{1});
    // Closing does not open the next dialog at once: b is still absent after 20 frames and present
    // after 35, about 0.58 s.
    queue->CloseDialog();
    Step(20);  // 0.33 s
    EXPECT_EQ(shown, std::vector<int>{1});
    Step(15);
    EXPECT_EQ(shown, (std::vector<int>{1, 2}));
    queue->AddElementDialog(std::make_shared<const std::function<void()>>([] {}));
    queue->CloseAllDialog();
    EXPECT_TRUE(queue->listFunction.empty());
}

TEST_F(LibraryToolsTest, DeviceClassAndCanvasMatchFollowTheScreen) {
    struct Case {
        int w, h;
        float dpi;
        ENUM_Device_Type type;
        float match;
    };
    // The class depends on both diagonal and shape. 1080x1920 has a diagonal of about 2203 px, or
    // 5 inches at 440 dpi; 1536x2048 has 2560 px, or 9.7 inches at 264. The third case is over 27
    // inches but too elongated for a tablet.
    for (auto c : std::vector<Case>{{1080, 1920, 440, ENUM_Device_Type::Phone, 0},    // a 5" phone
                                    {1536, 2048, 264, ENUM_Device_Type::Tablet, 1},   // a 9.7" tablet
                                    {1080, 2400, 96, ENUM_Device_Type::Phone, 0},     // large, but 2:1
                                    {1536, 2048, 0, ENUM_Device_Type::Tablet, 1}}) {  // unknown density
        Screen::SetResolution(c.w, c.h);
        Screen::SetDpi(c.dpi);
        EXPECT_EQ(DeviceTypeChecker::GetDeviceType(), c.type) << c.w << "x" << c.h;
        GameObject* go = GameObject::Create("Match");
        // Kept inactive until its scaler list is filled, since the match is applied when the
        // object turns active.
        go->SetActive(false);
        auto* scaler = GameObject::CreateUI("Canvas")->AddComponent<CanvasScaler>();
        // Starts at a value that no case expects, so a result of 0 or 1 proves that the component
        // wrote it.
        scaler->matchWidthOrHeight = 0.5f;
        go->AddComponent<CanvasScalerMatch>()->arAanvasScaler = {scaler};
        go->SetActive(true);
        EXPECT_EQ(scaler->matchWidthOrHeight, c.match) << c.w << "x" << c.h;
    }
    Screen::SetResolution(1536, 2048);
    Screen::SetDpi(264);
    GameObject* go = GameObject::Create("Big");
    go->SetActive(false);
    go->AddComponent<ScaleOnIpadDevice>()->scaleRatio = 1.5f;
    go->SetActive(true);
    EXPECT_EQ(go->GetTransform()->LocalScale().x, 1.5f);
}

TEST_F(LibraryToolsTest, VolumeRampsInStepsOnTheWallClock) {
    auto* source = GameObject::Create("Music")->AddComponent<AudioSource>();
    source->SetVolume(0);
    AudioSourceExtension::SmoothVolume(source, 0.1f, 0.01f);
    EXPECT_FLOAT_EQ(source->Volume(), 0.02f);  // the first step is taken at once
    Step(1, 0.1);
    EXPECT_FLOAT_EQ(source->Volume(), 0.04f);
    // Three of these frames finish the ramp through 0.06, 0.08 and 0.1; the other two show that it
    // stays there.
    Step(5, 0.1);
    EXPECT_FLOAT_EQ(source->Volume(), 0.1f);
    // Downwards, and a speed finer than the step lands on the target instead of passing it.
    AudioSourceExtension::SmoothVolume(source, 0.05f, 0.001f);
    // In steps of 0.02 the volume would go 0.08, 0.06, 0.04, passing 0.05, so the last step has to
    // be cut short.
    Step(10, 0.1);
    EXPECT_FLOAT_EQ(source->Volume(), 0.05f);
    // A target out of reach stops at the limit.
    AudioSourceExtension::SmoothVolume(source, 2.0f, 0.01f);
    // From 0.05 to the limit of 1 takes 48 steps of 0.02, which 60 frames cover with some to
    // spare.
    Step(60, 0.1);
    EXPECT_FLOAT_EQ(source->Volume(), 1.0f);
    // A ramp must drop its timer when it ends, including the one whose target of 2 could never be
    // reached.
    EXPECT_EQ(Runtime::Get().PendingWallTimers(), 0u);
}

}  // namespace
