// The service registry: registration and duplicates, the lookup climb from
// object to scene to global locator, and the global locator's own life.
#include <gtest/gtest.h>

#include <memory>

#include "VexaFixture.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "vexa/core/Bootstrapper.h"
#include "vexa/core/DefaultAntiCheat.h"
#include "vexa/core/HookInterfaces.h"

namespace {

using engine::GameObject;
using Vexa::IAntiCheat;
using Vexa::IGlobalService;
using Vexa::IRemoteConfig;
using Vexa::ServiceLocator;

// Stands in for the game's device-country check.
class CountryCheck : public engine::Component, public IAntiCheat {
public:
    bool IsCheater() override { return true; }

protected:
    // Registration happens in Awake, so adding the component is enough: the tests look the service
    // up straight after AddComponent, without stepping a frame.
    void Awake() override { IGlobalService<IAntiCheat>::Register(this); }
};

// This service is no engine object, so no scene object owns it. A test either hands the registry a
// shared pointer or keeps the object on its own stack for as long as lookups run.
class PlainRemoteConfig : public IRemoteConfig {
public:
    bool IsDataFetched() override { return true; }
    std::string GetRemoteConfigData(const std::string& key, const std::string&) override { return "v:" + key; }
};

int CountObjectsNamed(const std::string& name) {
    int n = 0;
    for (GameObject* g : engine::Runtime::Get().AllGameObjects())
        if (g->Name() == name) ++n;
    return n;
}

class ServiceRegistry : public vexatest::VexaFixture {};

// Creation order decides the winner. CountryCheck registers first and stays the answer;
// DefaultAntiCheat then registers for the same interface as it is added, is turned away with one
// log line, and raises no exception.
TEST_F(ServiceRegistry, FirstRegistrationAnswersAndTheDuplicateIsLogged) {
    auto* game = GameObject::Create("CheckLocation")->AddComponent<CountryCheck>();
    GameObject::Create("Sdk")->AddComponent<Vexa::DefaultAntiCheat>();

    EXPECT_EQ(IGlobalService<IAntiCheat>::Global(), game);
    EXPECT_TRUE(IAntiCheat::Global()->IsCheater());
    EXPECT_EQ(CountLines("ServiceManager.Register: Service of type Vexa.IAntiCheat already registered"), 1);
}

TEST_F(ServiceRegistry, GlobalOfAMissingServiceLogsItsShortNameAndExistNeverLogs) {
    // Exist is asked first, while the log is still empty, so a line written by it could not hide
    // behind the one Global writes.
    EXPECT_FALSE(IGlobalService<IRemoteConfig>::Exist());
    EXPECT_TRUE(lines.empty());

    EXPECT_EQ(IGlobalService<IRemoteConfig>::Global(), nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "IRemoteConfig is null!");
    EXPECT_EQ(lines[0].level, engine::LogLevel::Error);
}

// The temporary shared pointer is the test's one reference, and it ends with the Register
// statement. The lookup after it works because the registry holds a reference of its own.
TEST_F(ServiceRegistry, APlainObjectIsKeptAliveByTheRegistry) {
    IGlobalService<IRemoteConfig>::Register(std::make_shared<PlainRemoteConfig>());
    ASSERT_TRUE(IRemoteConfig::Exist());
    EXPECT_EQ(IRemoteConfig::Global()->GetRemoteConfigData("k"), "v:k");
}

TEST_F(ServiceRegistry, UntypedRegistrationRefusesAnObjectOfTheWrongType) {
    auto* anti = GameObject::Create("Sdk")->AddComponent<Vexa::DefaultAntiCheat>();  // registers IAntiCheat
    ServiceLocator* global = ServiceLocator::Global();
    // A component of another type and a null pointer must both be refused with the same exception.
    // The casts give the list one element type, which the loop needs.
    for (engine::Object* service : {static_cast<engine::Object*>(anti), static_cast<engine::Object*>(nullptr)}) {
        try {
            global->Register(Vexa::ServiceType::Of<IRemoteConfig>(), service);
            ADD_FAILURE() << "expected an ArgumentException";
        } catch (const Vexa::ArgumentException& e) {
            EXPECT_STREQ(e.what(), "Type of service does not match type of service interface");
            EXPECT_EQ(e.ParamName(), "service");
        }
    }
    EXPECT_FALSE(IRemoteConfig::Exist());

    // The right type goes in like the typed form, duplicate rule included.
    global->Register(Vexa::ServiceType::Of<IAntiCheat>(), anti);
    // The component already registered itself when it was added, so this repeat of the same object
    // counts as a duplicate: it is logged once and does not throw.
    EXPECT_EQ(CountLines("ServiceManager.Register: Service of type Vexa.IAntiCheat already registered"), 1);
}

TEST_F(ServiceRegistry, GetOfAMissingServiceFailsWithItsMessage) {
    ServiceLocator* global = ServiceLocator::Global();
    // Turns a call into the text of its ArgumentException. A call that returns normally yields "no
    // error", which matches none of the expected texts; an exception of another type passes
    // through and fails the test.
    auto message = [](auto&& call) {
        try {
            call();
        } catch (const Vexa::ArgumentException& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(message([&] { global->Get<IAntiCheat>(); }), "Could not resolve type 'Vexa.IAntiCheat'.");
    IAntiCheat* out = nullptr;
    EXPECT_EQ(message([&] { global->Get(out); }), "ServiceLocator.Get: Service of type Vexa.IAntiCheat not registered");
    EXPECT_EQ(message([&] { global->Services().Get<IAntiCheat>(); }),
              "ServiceManager.Get: Service of type Vexa.IAntiCheat not registered");
}

TEST_F(ServiceRegistry, ADestroyedComponentReadsAsAbsentAndCanBeReplaced) {
    GameObject* first = GameObject::Create("First");
    first->AddComponent<Vexa::DefaultAntiCheat>();
    // Nothing unregisters the service by hand: destroying its object has to be enough for the
    // registry to treat the entry as empty. The next service then goes in without a duplicate
    // line.
    engine::DestroyImmediate(first);
    EXPECT_FALSE(IAntiCheat::Exist());

    auto* second = GameObject::Create("Second")->AddComponent<CountryCheck>();
    EXPECT_EQ(IAntiCheat::Global(), second);
    EXPECT_EQ(CountLines("ServiceManager.Register: Service of type Vexa.IAntiCheat already registered"), 0);
}

TEST_F(ServiceRegistry, TheGlobalLocatorIsMadeOnceKeptAcrossLoadsAndRemadeAfterDestruction) {
    engine::SceneManager::RegisterScene("Empty", [] {});
    ServiceLocator* global = ServiceLocator::Global();
    ASSERT_NE(global, nullptr);
    EXPECT_EQ(global->Name(), "ServiceLocator [Global]");
    EXPECT_EQ(ServiceLocator::Global(), global);
    EXPECT_EQ(CountObjectsNamed("ServiceLocator [Global]"), 1);

    engine::SceneManager::LoadScene("Empty");
    EXPECT_EQ(ServiceLocator::Global(), global);

    engine::DestroyImmediate(global->GetGameObject());
    ServiceLocator* again = ServiceLocator::Global();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(CountObjectsNamed("ServiceLocator [Global]"), 1);
}

TEST_F(ServiceRegistry, AGlobalBootstrapperInTheSceneIsUsedAndASecondOneIsRefused) {
    GameObject* boot = GameObject::Create("Services");
    auto* locator = boot->AddComponent<ServiceLocator>();
    boot->AddComponent<Vexa::ServiceLocatorGlobal>();
    // This is the first request for the global locator, and the bootstrapper has already claimed
    // the role for the one on this object. The zero count below shows that no default object was
    // made beside it.
    EXPECT_EQ(ServiceLocator::Global(), locator);
    EXPECT_EQ(CountObjectsNamed("ServiceLocator [Global]"), 0);

    GameObject* other = GameObject::Create("MoreServices");
    other->AddComponent<ServiceLocator>();
    other->AddComponent<Vexa::ServiceLocatorGlobal>();
    EXPECT_EQ(CountLines("ServiceLocator.ConfigureAsGlobal: Another ServiceLocator is already configured as global"),
              1);
    EXPECT_EQ(ServiceLocator::Global(), locator);

    locator->ConfigureAsGlobal(true);
    EXPECT_EQ(CountLines("ServiceLocator.ConfigureAsGlobal: Already configured as global"), 1);
}

// A scene with a scene locator at its root, an object locator on a parent
// object and another on its child; the climb goes child, parent, scene, global.
class LookupClimb : public ServiceRegistry {
protected:
    // The base SetUp comes first because it prepares the runtime that the objects are created in.
    // The parent and child locators get no bootstrapper, so each serves its own object. No global
    // bootstrapper exists here, so the last line is what creates the global locator.
    void SetUp() override {
        ServiceRegistry::SetUp();
        GameObject* sceneRoot = GameObject::Create("SceneServices");
        sceneLocator = sceneRoot->AddComponent<ServiceLocator>();
        sceneRoot->AddComponent<Vexa::ServiceLocatorScene>();
        GameObject* parent = GameObject::Create("Parent");
        parentLocator = parent->AddComponent<ServiceLocator>();
        GameObject* child = GameObject::Create("Child", parent);
        childLocator = child->AddComponent<ServiceLocator>();
        global = ServiceLocator::Global();
    }
    ServiceLocator* sceneLocator = nullptr;
    ServiceLocator* parentLocator = nullptr;
    ServiceLocator* childLocator = nullptr;
    ServiceLocator* global = nullptr;
};

TEST_F(LookupClimb, EachLocatorHandsAFailedLookupToTheNext) {
    ServiceLocator* next = nullptr;
    ASSERT_TRUE(childLocator->TryGetNextInHierarchy(next));
    EXPECT_EQ(next, parentLocator);
    ASSERT_TRUE(parentLocator->TryGetNextInHierarchy(next));
    EXPECT_EQ(next, sceneLocator);
    ASSERT_TRUE(sceneLocator->TryGetNextInHierarchy(next));
    EXPECT_EQ(next, global);
    // The output still holds the global locator from the step before, so the null check shows that
    // a failed step clears it as well as returning false.
    EXPECT_FALSE(global->TryGetNextInHierarchy(next));
    EXPECT_EQ(next, nullptr);

    // ForSceneOf passes over the locators of the child and its parent, while For takes the
    // nearest, here the child's own.
    EXPECT_EQ(ServiceLocator::ForSceneOf(childLocator), sceneLocator);
    EXPECT_EQ(ServiceLocator::For(childLocator), childLocator);
}

TEST_F(LookupClimb, AServiceIsFoundFromBelowButNeverFromAbove) {
    // The locator gets a raw pointer to a stack object, so inScene has to live until the last
    // lookup of this test.
    PlainRemoteConfig inScene;
    sceneLocator->Register<IRemoteConfig>(&inScene);
    IRemoteConfig* found = nullptr;
    EXPECT_TRUE(childLocator->TryGet(found));
    EXPECT_EQ(found, &inScene);
    EXPECT_FALSE(global->TryGet(found));
    EXPECT_FALSE(IRemoteConfig::Exist());

    auto* anti = GameObject::Create("Sdk")->AddComponent<Vexa::DefaultAntiCheat>();  // on the global locator
    IAntiCheat* foundAnti = nullptr;
    // This hit takes the full climb: child, parent and scene hold no IAntiCheat, and the global
    // locator answers.
    EXPECT_TRUE(childLocator->TryGet(foundAnti));
    EXPECT_EQ(foundAnti, anti);
}

TEST_F(LookupClimb, ALookupMissingEverywhereEndsAtTheGlobalLocator) {
    IAntiCheat* found = nullptr;
    EXPECT_FALSE(childLocator->TryGet(found));
    EXPECT_FALSE(sceneLocator->TryGet(found));
    EXPECT_EQ(found, nullptr);
}

TEST_F(LookupClimb, ASecondSceneLocatorIsRefusedAndLookupsStillEnd) {
    GameObject* second = GameObject::Create("SecondSceneServices");
    auto* secondLocator = second->AddComponent<ServiceLocator>();
    second->AddComponent<Vexa::ServiceLocatorScene>();
    EXPECT_EQ(
        CountLines("ServiceLocator.ConfigureForScene: Another ServiceLocator is already configured for this scene"), 1);
    EXPECT_EQ(ServiceLocator::ForSceneOf(childLocator), sceneLocator);

    // The two scene locators would name each other as next; the climb must still end.
    IAntiCheat* found = nullptr;
    // Each call has to return false rather than go round between the two. Once a service is on the
    // global locator, the same lookup from the refused locator succeeds, so its climb does reach
    // the top.
    EXPECT_FALSE(secondLocator->TryGet(found));
    EXPECT_FALSE(sceneLocator->TryGet(found));
    auto* anti = GameObject::Create("Sdk")->AddComponent<Vexa::DefaultAntiCheat>();
    EXPECT_TRUE(secondLocator->TryGet(found));
    EXPECT_EQ(found, anti);
}

// With its scene locator gone, the scene has none to offer, and ForSceneOf falls back to the
// global one instead of returning the destroyed pointer.
TEST_F(LookupClimb, ADestroyedSceneLocatorLeavesItsScene) {
    engine::DestroyImmediate(sceneLocator->GetGameObject());
    EXPECT_EQ(ServiceLocator::ForSceneOf(childLocator), global);
}

}  // namespace
