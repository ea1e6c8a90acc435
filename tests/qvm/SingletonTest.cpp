// The library's singleton bases: one scene component per type, one data asset per type.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/Resources.h"
#include "engine/Scene.h"
#include "lib/qvm/SingletonScriptableObject.h"
#include "lib/qvm/sSingleton.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

using namespace engine;

namespace {

// Counts its own Init calls, so a test can tell the copy that took the slot (1) from a copy that
// was turned away (0).
class Manager : public lib::qvm::sSingleton<Manager> {
public:
    void Init() override { ++inits; }
    int inits = 0;
};

class SSingletonTest : public testsupport::EngineFixture {};

TEST_F(SSingletonTest, FirstCopyWinsAndLaterCopiesRemoveThemselves) {
    EXPECT_EQ(Manager::gInstance(), nullptr);
    // No Step runs before the checks below: claiming the slot and calling Init both happen inside
    // AddComponent.
    auto* first = GameObject::Create("First")->AddComponent<Manager>();
    EXPECT_EQ(Manager::gInstance(), first);
    EXPECT_EQ(first->inits, 1);

    GameObject* secondGo = GameObject::Create("Second");
    auto* second = secondGo->AddComponent<Manager>();
    EXPECT_EQ(second->inits, 0);
    EXPECT_TRUE(secondGo->IsDestroying());
    // The Ref is taken while the object still exists, because secondGo dangles once Step has
    // carried out the removal. A Ref to a destroyed object tests false, so it can still be asked
    // afterwards.
    Ref<GameObject> secondRef(secondGo);
    Step();
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(Manager::gInstance(), first);

    // Once the instance is destroyed the slot reads as free and the next copy takes it.
    Destroy(first->GetGameObject());
    Step();
    EXPECT_EQ(Manager::gInstance(), nullptr);
    auto* third = GameObject::Create("Third")->AddComponent<Manager>();
    EXPECT_EQ(Manager::gInstance(), third);
    EXPECT_EQ(third->inits, 1);
}

TEST_F(SSingletonTest, AKeptInstanceSurvivesReloadsAndTheSceneCopyRemovesItself) {
    // The flag is set after AddComponent but before the scope closes. Without a scope Init would
    // already have run by then, as the first test shows with inits at 1 straight after
    // AddComponent.
    SceneManager::RegisterScene("Game", [] {
        ConstructionScope scope;
        auto* m = GameObject::Create("Manager")->AddComponent<Manager>();
        m->dontDestroyOnLoad = true;
    });
    ASSERT_TRUE(SceneManager::LoadScene("Game"));
    Manager* kept = Manager::gInstance();
    ASSERT_NE(kept, nullptr);
    ASSERT_TRUE(SceneManager::LoadScene("Game"));
    // The second load's copy is only marked for removal at first; this frame lets it go before the
    // objects are counted.
    Step();
    EXPECT_EQ(Manager::gInstance(), kept);
    EXPECT_EQ(kept->inits, 1);
    // Counting objects by name catches a leftover duplicate, which gInstance would not reveal
    // because it still returns the kept one.
    int managers = 0;
    for (GameObject* g : Runtime::Get().AllGameObjects())
        if (g->Name() == "Manager") ++managers;
    EXPECT_EQ(managers, 1);

    // Without the flag, a reload destroys the copy and the new scene's copy takes over.
    kept->dontDestroyOnLoad = false;
    SceneManager::RegisterScene("Plain", [] { GameObject::Create("Manager")->AddComponent<Manager>(); });
    // The kept object is destroyed by hand so that the Plain scene starts with a free slot.
    Destroy(kept->GetGameObject());
    Step();
    ASSERT_TRUE(SceneManager::LoadScene("Plain"));
    Manager* scene1 = Manager::gInstance();
    ASSERT_NE(scene1, nullptr);
    ASSERT_TRUE(SceneManager::LoadScene("Plain"));
    // The new instance is not compared with scene1: that object is gone, and a new one may be
    // given the same address.
    EXPECT_NE(Manager::gInstance(), nullptr);
    EXPECT_EQ(Manager::gInstance()->inits, 1);
}

class TuningAsset : public lib::qvm::SingletonScriptableObject<TuningAsset> {
public:
    // Both at and get throw on a missing key or a wrong type, so a bad asset cannot leave a
    // half-default object unnoticed.
    void FromJson(const nlohmann::json& j) override {
        lives = j.at("lives").get<int>();
        title = j.at("title").get<std::string>();
    }
    void OnInitialize() override { ++initialized; }
    int lives = 0;
    std::string title;
    int initialized = 0;
};

// Empty bodies are enough, because the type name alone picks the asset: this one looks for
// data/BrokenAsset, the next for data/MissingAsset.
class BrokenAsset : public lib::qvm::SingletonScriptableObject<BrokenAsset> {};
class MissingAsset : public lib::qvm::SingletonScriptableObject<MissingAsset> {};

class AssetSingletonTest : public testsupport::EngineFixture {
protected:
    // The asset root is shared by the whole process, so the old value is kept here and put back in
    // TearDown before the engine is torn down.
    void SetUp() override {
        EngineFixture::SetUp();
        saved = AssetRoot::Get();
        const char* data = std::getenv("SCREW_TEST_DATA");
        // Without the environment variable the path is relative, so the test must then run from
        // the folder that holds tests/data.
        AssetRoot::Set(std::string(data ? data : "tests/data") + "/qvm");
    }
    void TearDown() override {
        AssetRoot::Set(saved);
        EngineFixture::TearDown();
    }
    std::string saved;
};

TEST_F(AssetSingletonTest, LoadsTheAssetNamedLikeTheTypeOnce) {
    testsupport::LogCapture log;
    EXPECT_EQ(TuningAsset::AssetKey(), "data/TuningAsset");
    TuningAsset* a = TuningAsset::gInstance();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->lives, 5);
    EXPECT_EQ(a->title, "Screws");
    // The same pointer and an initialized count still at 1 show that the second call reused the
    // loaded asset.
    EXPECT_EQ(TuningAsset::gInstance(), a);
    EXPECT_EQ(a->initialized, 1);
    EXPECT_TRUE(log.Has(LogLevel::Info, "Load: TuningAsset"));
}

TEST_F(AssetSingletonTest, MissingOrUnreadableAssetsYieldNoneAndAreTriedAgain) {
    testsupport::LogCapture log;
    EXPECT_EQ(MissingAsset::gInstance(), nullptr);
    EXPECT_EQ(MissingAsset::gInstance(), nullptr);
    int loads = 0;
    for (const auto& l : log.lines)
        if (l.text == "Load: MissingAsset") ++loads;
    // Two calls give two load lines, so a failed load is not remembered and an asset that appears
    // later can still be picked up.
    EXPECT_EQ(loads, 2);
    EXPECT_EQ(BrokenAsset::gInstance(), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Error, "data/BrokenAsset"));
}

}  // namespace
