#pragma once
// The game scene with its popup launcher: the screen and popup canvases, the
// screen registry, the coin button, the lives, the play objects and a level,
// rebuilt by every reload of the "Game" scene; the ad manager over a scripted
// mediation network and the persistent game root live across reloads. Buttons
// are pressed through the event system at their place on the screen.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "PlayFixture.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/Ads/AdsManager.h"
#include "game/GameManager.h"
#include "game/nGame/nController/GameManager.h"
#include "game/nGame/nController/LevelManager.h"
#include "game/nGame/nController/LiveController.h"
#include "game/nGame/nRemoteConfig/RemoteConfigControl.h"
#include "game/nUI/GUIManager.h"
#include "game/nUI/PopupManager.h"
#include "game/nUI/nButtonCoin/CoinController.h"
#include "game/nUI/nPopup/LevelEndHooks.h"
#include "game/nUI/nSetting/SettingHooks.h"
#include "lib/qvm/PanelHooks.h"
#include "platform/Device.h"
#include "support/AdFakes.h"
#include "vexa/advertisement/max/AdServiceBase.h"

namespace gametest {

// Runs its action once, at its first frame.
class StartAction : public engine::Component {
public:
    std::function<void()> action;

protected:
    void Start() override {
        if (action) action();
    }
};

class PopupScene : public GameFixture {
protected:
    static constexpr int RED = 5, BLUE = 3, GREEN = 0;

    void SetUp() override {
        GameFixture::SetUp();
        nGame::nRemoteConfig::RemoteConfigControl::ResetToCompiledDefaults();
        lib::qvm::PanelHooks::Clear();
        nUI::nSetting::SettingHooks::Clear();
        nUI::nPopup::LevelEndHooks::Clear();
        ::GameManager::isFirstLoad = false;
        ::GameManager::isBackToHome = false;
        ::GameManager::isBackShowSpecialOffer = false;
        nGame::nController::LevelManager::isSpecialInPlay.reset();
        nGame::nController::GameManager::ClearText();
        platform::Device::ResetForTests();
        nUI::PopupManager::SetObserver([this](const std::string& popup, int arg) {
            popups.push_back(popup == "lose" || popup == "shop" ? popup + " " + std::to_string(arg) : popup);
        });

        network = std::make_unique<adfakes::NetworkScope>();
        remote = std::make_shared<adfakes::FakeRemoteConfig>();
        remote->values["ad_max_data"] =
            R"({"DefaultAdUnitData":{"interstitialId":"inter","rewardedVideoId":"rv","bannerId":"banner"}})";
        Vexa::IRemoteConfig::Register(remote);
        auto* service =
            engine::GameObject::Create("AdService")->AddComponent<Vexa::Advertisement::Max::VexaAd_MaxMaster>();
        engine::DontDestroyOnLoad(service->GetGameObject());
        ads = engine::GameObject::Create("AdsManager")->AddComponent<Ads::AdsManager>();
        engine::GameObject::Create("GameManager")->AddComponent<::GameManager>();
        Step();
        ads->Init();
        Step(3);

        def = TwoRed();
        engine::SceneManager::RegisterScene("Game", [this] { BuildScene(); });
    }
    void TearDown() override {
        nUI::nPopup::LevelEndHooks::Clear();
        nUI::nSetting::SettingHooks::Clear();
        lib::qvm::PanelHooks::Clear();
        ::GameManager::isFirstLoad = true;
        ::GameManager::isBackToHome = false;
        ::GameManager::isBackShowSpecialOffer = false;
        nGame::nController::LevelManager::isSpecialInPlay.reset();
        nGame::nRemoteConfig::RemoteConfigControl::ResetToCompiledDefaults();
        platform::Device::ResetForTests();
        GameFixture::TearDown();
        network.reset();
    }

    // One bar with two red screws and one red box for two: two taps win.
    static nGame::nLevel::LevelDef TwoRed() {
        nGame::nLevel::LevelDef d;
        d.boxes = {Box(RED, {0, 0})};
        d.layers.push_back({0, 1, {Rect({-1, 0}, {1, 0}, {Sc(1, -1, 0, RED), Sc(2, 1, 0, RED)})}});
        return d;
    }
    // A blue screw that finds no slot in a one-slot row after a red one went there: reason 0.
    static nGame::nLevel::LevelDef FullRow() {
        nGame::nLevel::LevelDef d;
        d.slotCount = 1;
        d.boxes = {Box(GREEN, {0}), Box(RED, {0}), Box(BLUE, {0})};
        d.layers.push_back({0,
                            1,
                            {Rect({-1, 0}, {1, 0}, {Sc(1, -1, 0, RED), Sc(2, 1, 0, BLUE)}),
                             Rect({0, -2}, {0, -3}, {Sc(3, 0, -3, GREEN)})}});
        return d;
    }

    void BuildScene() {
        ++loads;
        screen = engine::GameObject::CreateUI("CanvasScreen")->AddComponent<engine::Canvas>();
        popupCanvas = engine::GameObject::CreateUI("CanvasPopup")->AddComponent<engine::Canvas>();
        popupCanvas->sortingOrder = 10;
        auto* gui = engine::GameObject::Create("GUIManager")->AddComponent<nUI::GUIManager>();
        gui->canvasScreen = screen;
        gui->canvasPopup = popupCanvas;
        nUI::nButtonCoin::CoinController::Create(screen->GetGameObject());
        nGame::nController::LiveController::Create(screen->GetGameObject());
        nGame::nController::PlayScene::CreateControllers();
        manager = engine::GameObject::Create("PopupManager")->AddComponent<nUI::PopupManager>();
        if (::GameManager::isBackToHome) {
            // The level loader's part: the reload opens on the home screen.
            ::GameManager::isBackToHome = false;
            ++homeLoads;
            return;
        }
        // Placed once the scene's objects are awake, as the level loader does.
        engine::GameObject::Create("LevelLoader")->AddComponent<StartAction>()->action = [this] {
            built = nGame::nController::PlayScene::PlaceLevel(def, "level test");
        };
    }
    void Load() {
        engine::SceneManager::LoadScene("Game");
        Step(2);
    }

    Screw* S(int id) const {
        auto it = built.screwById.find(id);
        return it == built.screwById.end() ? nullptr : it->second->GetComponent<Screw>();
    }
    void Tap(int id) {
        engine::Vector3 p = S(id)->GetTransform()->Position();
        Logic()->TapWorld({p.x, p.y});
    }
    void Seconds(double s) { Step(static_cast<int>(s * 60.0 + 0.5)); }
    static nGame::nController::GameLogic* Logic() { return nGame::nController::GameLogic::gInstance(); }
    static nGame::nGameComponent::HoleSlotParent* Row() { return nGame::nGameComponent::HoleSlotParent::gInstance(); }
    static nGame::nLevel::Level* Lvl() { return nGame::nLevel::Level::gInstance(); }

    // A press and release at the middle of the object on the screen, then a quarter
    // second so the button's debounce has passed before the next press.
    void Click(engine::GameObject* target) {
        ASSERT_NE(target, nullptr);
        ASSERT_TRUE(target->ActiveInHierarchy()) << target->Name() << " is not shown";
        engine::Canvas::ForceUpdateCanvases();
        engine::Vector3 c[4];
        target->GetRectTransform()->GetWorldCorners(c);
        const engine::Vector2 at{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
        const auto hits = engine::EventSystem::RaycastAll(at);
        ASSERT_FALSE(hits.empty());
        // Handled at the start of the next frame, as the window's input is.
        engine::EventSystem::PointerDown(0, at);
        engine::EventSystem::PointerUp(0, at);
        Step(15);
    }
    template <typename T>
    void Click(const engine::Ref<T>& target) {
        if constexpr (std::is_same_v<T, engine::GameObject>)
            Click(target.Get());
        else
            Click(target ? target->GetGameObject() : nullptr);
    }
    // The named object under a popup.
    static engine::GameObject* Find(lib::qvm::PanelUI* popup, const std::string& name) {
        if (!popup) return nullptr;
        for (engine::Transform* t : popup->GetGameObject()->GetComponentsInChildren<engine::Transform>(true))
            if (t->GetGameObject()->Name() == name) return t->GetGameObject();
        return nullptr;
    }
    static bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->ActiveInHierarchy(); }

    // The "level_status" events sent so far, each as its action, result, lose reason and
    // revive reason (those it carries).
    std::vector<std::string> LevelStatus() const {
        std::vector<std::string> out;
        for (const auto& e : analytics->Events()) {
            if (e.name != "level_status") continue;
            std::string line;
            for (const char* key : {"action_type", "result", "lose_reason", "revive_reason"})
                for (const auto& p : e.params)
                    if (p.name == key)
                        if (auto* v = std::get_if<std::string>(&p.value)) line += (line.empty() ? "" : " ") + *v;
            out.push_back(line);
        }
        return out;
    }

    // Scripted network.
    platform::ScriptedAdNetwork& Net() { return network->network; }
    void FillInterstitial() { Net().TriggerLoaded(platform::AdFormat::Interstitial, "inter"); }
    void FillRewarded() { Net().TriggerLoaded(platform::AdFormat::Rewarded, "rv"); }
    std::string ShownUnit() { return Net().CurrentAd() ? Net().CurrentAd()->adUnitId : ""; }
    // The video on screen pays and closes.
    void WatchVideo() {
        Step(2);
        ASSERT_EQ(ShownUnit(), "rv");
        Net().TriggerRewardReceived("rv");
        Seconds(0.4);
        Net().Close();
        Step(2);
    }

    std::unique_ptr<adfakes::NetworkScope> network;
    std::shared_ptr<adfakes::FakeRemoteConfig> remote;
    Ads::AdsManager* ads = nullptr;
    engine::Canvas* screen = nullptr;
    engine::Canvas* popupCanvas = nullptr;
    nUI::PopupManager* manager = nullptr;
    nGame::nLevel::LevelDef def;
    nGame::nLevel::BuiltLevel built;
    std::vector<std::string> popups;
    int loads = 0, homeLoads = 0;
};

}  // namespace gametest
