/*
 * Checks what loading a scene destroys and keeps, when the switch takes place, and how unknown
 * names fail. A scene is a registered function that builds objects, and each one here creates a
 * single named marker, so finding that marker tells which scene is loaded. Loads outside a frame
 * act at once, loads requested during a frame wait for its end, and asynchronous ones advance with
 * each Step.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class Scenes : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        SceneManager::RegisterScene("A", [] { GameObject::Create("fromA"); });
        SceneManager::RegisterScene("B", [] { GameObject::Create("fromB"); });
        // SetSink hands back the previous sink, which is kept for TearDown. The new one records
        // errors only.
        sink = Log::SetSink([this](LogLevel l, std::string_view m) {
            if (l == LogLevel::Error) errors.emplace_back(m);
        });
    }
    void TearDown() override {
        // The installed lambda captures this fixture, so the old sink has to return before the
        // fixture is gone.
        Log::SetSink(sink);
        EngineFixture::TearDown();
    }
    Log::Sink sink;
    std::vector<std::string> errors;
};

TEST_F(Scenes, PersistentObjectsSurviveAReload) {
    ASSERT_TRUE(SceneManager::LoadScene("A"));
    auto* keep = GameObject::Create("keep");
    GameObject::Create("child", keep);
    DontDestroyOnLoad(keep);
    // A Ref turns false once its object is destroyed, so it can be tested after the load, where a
    // raw pointer would dangle.
    Ref<GameObject> keepRef(keep);
    Ref<GameObject> fromA(GameObject::Find("fromA"));
    ASSERT_TRUE(fromA);
    EXPECT_EQ(fromA->GetScene().name, "A");
    // The persistent object no longer belongs to scene A; a handle of -1 marks that.
    EXPECT_EQ(keep->GetScene().handle, -1);

    ASSERT_TRUE(SceneManager::LoadScene("B"));
    EXPECT_FALSE(fromA);
    EXPECT_TRUE(keepRef);
    EXPECT_NE(GameObject::Find("child"), nullptr);
    EXPECT_NE(GameObject::Find("fromB"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "B");
}

TEST_F(Scenes, LoadInsideAFrameHappensAtTheEndOfThatFrame) {
    SceneManager::LoadScene("A");
    struct Loader : Component {
        // The component making this call lives in the scene being replaced. Switching at once
        // would destroy it in the middle of its own Update.
        void Update() override { SceneManager::LoadScene("B"); }
    };
    GameObject::Find("fromA")->AddComponent<Loader>();
    Step();
    EXPECT_EQ(GameObject::Find("fromA"), nullptr);
    EXPECT_NE(GameObject::Find("fromB"), nullptr);
}

TEST_F(Scenes, AsyncLoadReportsProgressAndWaitsForActivation) {
    SceneManager::LoadScene("A");
    auto op = SceneManager::LoadSceneAsync("B");
    op->allowSceneActivation = false;
    bool completed = false;
    op->completed = [&] { completed = true; };
    EXPECT_FALSE(op->IsDone());
    std::vector<float> progress;
    for (int i = 0; i < 5; ++i) {
        Step();
        progress.push_back(op->Progress());
    }
    // Progress reaches 0.9 by the third step and stays there while activation is held back. It
    // reads 1.0 only once the new scene is in place.
    EXPECT_FLOAT_EQ(progress[0], 0.3f);
    EXPECT_FLOAT_EQ(progress[2], 0.9f);
    EXPECT_FLOAT_EQ(progress[4], 0.9f);
    EXPECT_FALSE(op->IsDone());
    // Until activation the old scene stays whole, so a loading screen can go on running in it.
    EXPECT_NE(GameObject::Find("fromA"), nullptr);
    op->allowSceneActivation = true;
    Step();
    EXPECT_TRUE(op->IsDone());
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
    EXPECT_NE(GameObject::Find("fromB"), nullptr);
}

TEST_F(Scenes, UnknownScenesAndTemplatesLogAndChangeNothing) {
    SceneManager::LoadScene("A");
    EXPECT_FALSE(SceneManager::LoadScene("Nope"));
    auto op = SceneManager::LoadSceneAsync("Nope");
    // A failed operation counts as done right away, so code that polls IsDone does not wait for
    // ever; Failed tells the two outcomes apart.
    EXPECT_TRUE(op->IsDone());
    EXPECT_TRUE(op->Failed());
    EXPECT_EQ(Templates::Instantiate("NoSuchTemplate"), nullptr);
    EXPECT_NE(GameObject::Find("fromA"), nullptr);
    // One error each from the direct load, the asynchronous load and the template, in that order,
    // which is why index 2 names the template.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].find("Nope"), std::string::npos);
    EXPECT_NE(errors[2].find("NoSuchTemplate"), std::string::npos);
}

TEST_F(Scenes, TemplatesInstantiateUnderAParentWithFieldsSetBeforeAwake) {
    struct Widget : Component {
        int value = 0;
        int seenInAwake = -1;
        void Awake() override { seenInAwake = value; }
    };
    Templates::Register("Widget", [](GameObject* parent) {
        auto* go = GameObject::Create("Widget", parent);
        // The value is set after AddComponent returns, yet Awake sees 7, so Awake must be held
        // back until the template function has finished.
        go->AddComponent<Widget>()->value = 7;
        return go;
    });
    auto* parent = GameObject::Create("parent");
    GameObject* w = Templates::Instantiate("Widget", parent);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Parent(), parent);
    EXPECT_EQ(w->GetComponent<Widget>()->seenInAwake, 7);
    Templates::Unregister("Widget");
}

}  // namespace
