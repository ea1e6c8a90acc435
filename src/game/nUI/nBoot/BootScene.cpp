#include "game/nUI/nBoot/BootScene.h"

#include <memory>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/Ads/AdsSetup.h"
#include "game/Ads/CheckLocationManager.h"
#include "game/Tracker/TrackerController.h"
#include "game/nGame/nBattlePass/BattlePassManager.h"
#include "game/nGame/nBoatRace/BoatRaceManager.h"
#include "game/nGame/nCollection/CollectionManager.h"
#include "game/nGame/nController/GameManager.h"
#include "game/nGame/nController/LevelManager.h"
#include "game/nGame/nController/LiveController.h"
#include "game/nGame/nController/PlayScene.h"
#include "game/nGame/nController/SoundController.h"
#include "game/nGame/nData/GameColorConfig.h"
#include "game/nGame/nData/ScrewShapeConfig.h"
#include "game/nGame/nData/UserDataManager.h"
#include "game/nGame/nExtraEvent/ExtraEventManager.h"
#include "game/nGame/nGameEvent/EventDispatcher.h"
#include "game/nGame/nGameEvent/GameEvents.h"
#include "game/nGame/nIceQuest/IceQuestManager.h"
#include "game/nGame/nMissionControl/MissionControlManager.h"
#include "game/nGame/nMissionPursuit/MissionPursuitManager.h"
#include "game/nGame/nRemoteConfig/RemoteConfigControl.h"
#include "game/nGame/nScrewCollection/ScrewCollectionManager.h"
#include "game/nGame/nShop/IAPController.h"
#include "game/nGame/nShopSale/SaleManager.h"
#include "game/nGame/nTournament/TournamentManager.h"
#include "game/nGame/nTurboRace/TurboRaceManager.h"
#include "game/nGame/nWinStreak/WinstreakManager.h"
#include "game/nNotification/NotificationController.h"
#include "game/nUI/GUIManager.h"
#include "game/nUI/GameHooks.h"
#include "game/nUI/PanelHome.h"
#include "game/nUI/PopupManager.h"
#include "game/nUI/UIIngame.h"
#include "game/nUI/nBoot/LoadUiAsync.h"
#include "game/nUI/nBoot/UISceneTransition.h"
#include "game/nUI/nButtonCoin/CoinController.h"
#include "game/nUI/nReward/PopupReward.h"
#include "game/nUI/nSetting/PopupSetting.h"
#include "game/nUI/nToolTip/ToolTipManager.h"
#include "game/nUI/nTween/TweenManager.h"
#include "lib/qvm/CanvasScalerMatch.h"

namespace nUI::nBoot {

using engine::GameObject;
using nGame::nController::GameManager;

namespace {

// The screens (home) draw over the in-level HUD, and the popups over both.
constexpr int SCREEN_CANVAS_ORDER = nGame::nController::PlayScene::SCREEN_SORTING_ORDER;
constexpr int POPUP_CANVAS_ORDER = nGame::nController::PlayScene::POPUP_SORTING_ORDER;

GameObject* Persistent(const std::string& name) {
    GameObject* go = GameObject::Create(name);
    engine::DontDestroyOnLoad(go);
    return go;
}

engine::Canvas* MakeCanvas(const std::string& name, int order) {
    GameObject* go = GameObject::CreateUI(name);
    go->AddComponent<engine::CanvasScaler>();
    lib::qvm::CanvasScalerMatch::AddTo(go);
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->sortingOrder = order;
    return canvas;
}

// The first run starts level 1 at once through the HUD: the level is already in
// play behind the loading screen.
void FirstPlay() {
    if (UIIngame* hud = UIIngame::Instance()) {
        hud->FirstPlay();
    } else {
        GameManager::isFirstLoad = false;
    }
}

// Hands each placed level to the front end's drawing.
class LevelDressing : public engine::Component {
public:
    void OnLoaded(const nGame::nGameEvent::EventLoadNewLevel&) {
        auto* levels = nGame::nController::LevelManager::Instance();
        if (levels && levels->loadedPrefab && BootScene::onLevelPlaced)
            BootScene::onLevelPlaced(levels->loadedPrefab.Get());
    }

protected:
    void Awake() override { nGame::nGameEvent::EventDispatcher::AddListener(this, &LevelDressing::OnLoaded); }
    void OnDestroy() override { nGame::nGameEvent::EventDispatcher::RemoveListener(this, &LevelDressing::OnLoaded); }
};

}  // namespace

void BootScene::Prepare() {
    GameManager::ResetRunFlags();
    nGame::nData::GameColorConfig::Init();
    nGame::nData::ScrewShapeConfig::Init();
    PanelHome::RegisterTemplates();
    nReward::PopupReward::RegisterTemplates();
    nButtonCoin::CoinController::RegisterTemplates();
    nSetting::PopupSetting::RegisterTemplate();
    PopupManager::RegisterTemplates();
    if (!LoadUiAsync::firstPlay) LoadUiAsync::firstPlay = FirstPlay;
    GameHooks::InstallSceneHooks();
    engine::SceneManager::RegisterScene(BOOT, BuildBoot);
    engine::SceneManager::RegisterScene(GAME, BuildGame);
    // The device-country check starts once, when the first scene has loaded.
    auto listener = std::make_shared<int>(-1);
    *listener = engine::SceneManager::AddSceneLoadedListener([listener](const engine::Scene&) {
        engine::SceneManager::RemoveSceneLoadedListener(*listener);
        Ads::CheckLocationManager::CheckChinaLocation();
    });
}

void BootScene::Start() {
    Prepare();
    engine::SceneManager::LoadScene(BOOT);
}

void BootScene::BuildBoot() {
    // The services register themselves with the SDK as they are created.
    Persistent("TrackerController")->AddComponent<Analytics::TrackerController>();
    Persistent("RemoteConfigControl")->AddComponent<nGame::nRemoteConfig::RemoteConfigControl>();
    Persistent("CheckLocationManager")->AddComponent<Ads::CheckLocationManager>();
    // The data manager opens the saved state in its first step, before any other
    // boot object reads it; the notification controller is there before the
    // handlers load, because they register their notification times with it.
    Persistent("UserDataManager")->AddComponent<nGame::nData::UserDataManager>();
    Persistent("NotificationController")->AddComponent<nNotification::NotificationController>();
    // The managers' root: their flags and queues outlive the game scene's reloads. The store's
    // controller starts after the saved state loaded and delivers what an earlier run left paid.
    GameObject* managers = Persistent("Managers");
    managers->AddComponent<nGame::nShop::IAPController>();
    KRV::Sale::SaleManager::Create(managers);
    KRV::Winstreak::WinstreakManager::Create(managers);
    KRV::Tournament::TournamentManager::Create(managers);
    KRV::TurboRace::TurboRaceManager::Create(managers);
    KRV::BoatRaceManager::Create(managers);
    KRV::BattlePass::BattlePassManager::Create(managers);
    KRV::ScrewCollection::ScrewCollectionManager::Create(managers);
    KRV::ExtraEvent::ExtraEventManager::Create(managers);
    KRV::Collection::CollectionManager::Create(managers);
    KRV::MissionControl::MissionControlManager::Create(managers);
    KRV::MissionPursuit::MissionPursuitManager::Create(managers);
    KRV::IceQuest::IceQuestManager::Create(managers);
    Ads::AdsSetup::CreateAdRoots();
    // The loading screen waits on GDPRScript after the game scene has replaced this one.
    for (const char* name : {"GDPRScript", "VexaSDKInit"})
        if (GameObject* go = GameObject::Find(name)) engine::DontDestroyOnLoad(go);
    LoadUiAsync::Create();
}

void BootScene::BuildGame() {
    GameManager::Create();
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->AddComponent<engine::Camera>()->backgroundColor = engine::Color::FromRgba32(0x2E, 0x6F, 0xB0);

    engine::Canvas* screen = MakeCanvas("CanvasScreen", SCREEN_CANVAS_ORDER);
    engine::Canvas* popups = MakeCanvas("CanvasPopup", POPUP_CANVAS_ORDER);
    auto* gui = GameObject::Create("GUIManager")->AddComponent<GUIManager>();
    gui->canvasScreen = screen;
    gui->canvasPopup = popups;
    // The fly effects play in these groups, one group after another: coins and rewards
    // first, then the points flying into the feature icons, the collection's screws,
    // and the mission banner last.
    using nTween::TweenObject;
    auto* tweens = GameObject::Create("TweenManager")->AddComponent<nTween::TweenManager>();
    tweens->tweenPriority = {
        {{TweenObject::Coin, TweenObject::Reward}},
        {{TweenObject::BattlePass, TweenObject::WinStreak, TweenObject::TournamentPoint, TweenObject::TurboRacePoint}},
        {{TweenObject::ScrewCollectionPoint}},
        {{TweenObject::MissionNotification}},
    };
    GameObject::Create("ToolTipManager")->AddComponent<nToolTip::ToolTipManager>();
    nGame::nController::SoundController::Create();
    GameObject::Create("PopupManager")->AddComponent<PopupManager>();

    // The lives widget shows over the home screen beside the coins, so it lives on the
    // popup canvas rather than the HUD's (which the home screen covers).
    nGame::nController::LiveController::Create(popups->GetGameObject())->HideButtonLive();
    nGame::nController::PlayScene::CreateControllers();
    PanelHome* home = PanelHome::Create(screen->GetGameObject());
    // The counters sit over the home screen and the HUD alike; the coins show on home.
    nButtonCoin::CoinController* coins = nButtonCoin::CoinController::Create(popups->GetGameObject());
    if (coins && home) coins->AddShowPanel(home);
    UISceneTransition::Create();

    GameObject::Create("LevelManager")->AddComponent<nGame::nController::LevelManager>();
    if (onLevelPlaced) GameObject::Create("LevelDressing")->AddComponent<LevelDressing>();
    if (onGameSceneBuilt) onGameSceneBuilt();
}

}  // namespace nUI::nBoot
