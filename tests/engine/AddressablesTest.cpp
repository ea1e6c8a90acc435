/*
 * Checks asynchronous loading of JSON, text and template assets by key. The fixture points the
 * asset root at a temporary folder of small files and registers one template. A test then asks for
 * loads, attaches callbacks and calls Step to let frames pass, looking at the handles before and
 * after. Loads finish during a Step and not in the call that asks for them, so an expectation
 * about a result has to come after one. The asset root and the registered templates outlive a
 * single test, so both are put back at the end.
 */
#include "engine/Addressables.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/Resources.h"
#include "engine/Scene.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using engine::Addressables;
using engine::AsyncOperationHandle;
using engine::AsyncOperationStatus;
using engine::Json;
using engine::LogLevel;
using engine::TemplateAsset;
using engine::TextAsset;
using testsupport::LogCapture;

namespace {

class AddressablesTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The old root has to be read before the next line replaces it, or TearDown would have
        // nothing to restore.
        savedRoot = engine::AssetRoot::Get();
        engine::AssetRoot::Set(assets.Str());
        assets.Write("data/shop.json", R"({"coins": 200})");
        // The text stops after the colon, so the file is found but cannot be parsed. That keeps
        // this failure distinct from a missing file.
        assets.Write("data/broken.json", R"({"coins": )");
        assets.Write("text/hello.txt", "hello");
        // Templates are found by their registered name and not by a file, so this key has no
        // counterpart in the folder.
        engine::Templates::Register(
            "coin icon", [](engine::GameObject* parent) { return engine::GameObject::Create("coin icon", parent); });
    }
    // Undoes SetUp in reverse order. The root leaves the temporary folder here, while the folder's
    // owner, a member of the fixture, still exists.
    void TearDown() override {
        engine::Templates::Unregister("coin icon");
        engine::AssetRoot::Set(savedRoot);
        EngineFixture::TearDown();
    }
    testsupport::TempDir assets;
    std::string savedRoot;
};

TEST_F(AddressablesTest, LoadsCompleteOnALaterFrameNeverInsideTheCall) {
    int calls = 0;
    auto json = Addressables::LoadAssetAsync<Json>("data/shop");
    json.Completed([&](const AsyncOperationHandle<Json>& h) {
        ++calls;
        EXPECT_EQ(h.Status(), AsyncOperationStatus::Succeeded);
    });
    auto text = Addressables::LoadAssetAsync<TextAsset>("text/hello");
    auto icon = Addressables::LoadAssetAsync<TemplateAsset>("coin icon");

    // Nothing has finished although the files are there: until a frame passes, a handle reads as
    // not done, with status None and no result.
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(json.IsDone());
    EXPECT_EQ(json.Status(), AsyncOperationStatus::None);
    EXPECT_EQ(json.Result(), nullptr);

    Step();
    EXPECT_EQ(calls, 1);
    ASSERT_TRUE(json.IsDone());
    EXPECT_EQ(engine::JsonGet(*json.Result(), "coins", 0), 200);
    ASSERT_EQ(text.Status(), AsyncOperationStatus::Succeeded);
    EXPECT_EQ(text.Result()->text, "hello");
    ASSERT_EQ(icon.Status(), AsyncOperationStatus::Succeeded);
    // A loaded template is not an object in itself. Instantiate runs the registered function,
    // which creates one.
    engine::GameObject* made = icon.Result()->Instantiate();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Name(), "coin icon");

    // Subscribing after completion runs at once; later frames run nothing again.
    int late = 0;
    json.Completed([&](const AsyncOperationHandle<Json>&) { ++late; });
    EXPECT_EQ(late, 1);
    Step(3);
    EXPECT_EQ(calls, 1);
    // Finished loads must leave the queue even while handles to them are still held.
    EXPECT_EQ(Addressables::PendingCount(), 0u);
}

TEST_F(AddressablesTest, UnknownKeysAndMalformedJsonCompleteAsFailedWithALoggedReason) {
    // The capture has to exist before Step, since that is when the loads fail and log their
    // reasons.
    LogCapture log;
    auto noTemplate = Addressables::LoadAssetAsync<TemplateAsset>("level 9999");
    auto noText = Addressables::LoadAssetAsync<TextAsset>("text/missing");
    auto noJson = Addressables::LoadAssetAsync<Json>("data/missing");
    auto outside = Addressables::LoadAssetAsync<Json>("../secrets");
    auto broken = Addressables::LoadAssetAsync<Json>("data/broken");
    // Starts as None, so the check for Failed also proves that callbacks run for loads that fail.
    AsyncOperationStatus seen = AsyncOperationStatus::None;
    noJson.Completed([&](const AsyncOperationHandle<Json>& h) { seen = h.Status(); });

    Step();
    EXPECT_EQ(seen, AsyncOperationStatus::Failed);
    EXPECT_EQ(noTemplate.Status(), AsyncOperationStatus::Failed);
    EXPECT_EQ(noTemplate.Result(), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Addressables: cannot load template 'level 9999': no template"));
    EXPECT_EQ(noText.Status(), AsyncOperationStatus::Failed);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Addressables: cannot load text asset 'text/missing': no asset"));
    EXPECT_EQ(noJson.Status(), AsyncOperationStatus::Failed);
    EXPECT_EQ(outside.Status(), AsyncOperationStatus::Failed);
    EXPECT_TRUE(log.Has(LogLevel::Error, "leaves the asset folder"));
    EXPECT_EQ(broken.Status(), AsyncOperationStatus::Failed);
    // The reason is kept on the handle as well as logged, so a caller can read it without the log.
    EXPECT_NE(broken.Error().find("malformed JSON"), std::string::npos) << broken.Error();
    EXPECT_TRUE(log.Has(LogLevel::Error, "cannot load JSON asset 'data/broken': malformed JSON"));
}

TEST_F(AddressablesTest, ALoadAskedForDuringAFrameCompletesOnTheNextOne) {
    // Declared outside the callback so that it outlives it. It stays an empty handle until the
    // callback assigns the new load.
    AsyncOperationHandle<TextAsset> second;
    auto first = Addressables::LoadAssetAsync<TextAsset>("text/hello");
    first.Completed([&](const AsyncOperationHandle<TextAsset>&) {
        second = Addressables::LoadAssetAsync<TextAsset>("text/hello");
    });
    Step();
    ASSERT_TRUE(first.IsDone());
    // Being valid shows that the callback ran and asked; not being done shows that the same frame
    // did not serve it. Otherwise a callback that always asks again could keep one frame from
    // ending.
    ASSERT_TRUE(second.IsValid());
    EXPECT_FALSE(second.IsDone());
    Step();
    EXPECT_EQ(second.Status(), AsyncOperationStatus::Succeeded);
}

TEST_F(AddressablesTest, ReleaseCancelsAPendingLoadAndDropsALoadedOne) {
    int calls = 0;
    auto pending = Addressables::LoadAssetAsync<TextAsset>("text/hello");
    pending.Completed([&](const AsyncOperationHandle<TextAsset>&) { ++calls; });
    // Taken before the release, to show that releasing through one handle is seen through the
    // other.
    auto copy = pending;
    pending.Release();
    // The same key is asked for again right after the release, so cancelling one operation must
    // not affect another for the same asset.
    auto loaded = Addressables::LoadAssetAsync<TextAsset>("text/hello");
    Step();
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(copy.IsValid());  // copies share the operation
    EXPECT_EQ(copy.Status(), AsyncOperationStatus::None);

    // The result must be present first, or its absence after the release would prove nothing.
    ASSERT_NE(loaded.Result(), nullptr);
    loaded.Release();
    EXPECT_EQ(loaded.Result(), nullptr);
    loaded.Release();  // twice is harmless
    // A handle that never had an operation accepts a release too.
    AsyncOperationHandle<Json>().Release();
}

TEST_F(AddressablesTest, AResetDropsPendingLoadsUnrun) {
    int calls = 0;
    auto h = Addressables::LoadAssetAsync<TextAsset>("text/hello");
    h.Completed([&](const AsyncOperationHandle<TextAsset>&) { ++calls; });
    engine::Runtime::Reset();
    Step(2);
    EXPECT_EQ(calls, 0);
    // A load dropped by a reset does not become done, not even as failed, so code that waits for
    // IsDone across a reset would wait forever.
    EXPECT_FALSE(h.IsDone());
    EXPECT_EQ(Addressables::PendingCount(), 0u);
}

TEST_F(AddressablesTest, AThrowingCallbackIsAFaultAndTheOtherCompletionsStillRun) {
    // Announces the one fault to the fixture before it is provoked.
    ExpectFaults(1);
    auto a = Addressables::LoadAssetAsync<TextAsset>("text/hello");
    // The throwing callback is attached first, so the one after it on the same load shows that the
    // rest still run.
    a.Completed([](const AsyncOperationHandle<TextAsset>&) { throw std::runtime_error("boom"); });
    int after = 0;
    a.Completed([&](const AsyncOperationHandle<TextAsset>&) { ++after; });
    auto b = Addressables::LoadAssetAsync<TextAsset>("text/hello");
    b.Completed([&](const AsyncOperationHandle<TextAsset>&) { ++after; });
    Step();
    // One count comes from the second callback of the same load and one from the other load.
    EXPECT_EQ(after, 2);
    ASSERT_EQ(Faults().size(), 1u);
    EXPECT_NE(Faults()[0].find("boom"), std::string::npos);
}

}  // namespace
