#pragma once
#include <chrono>
// The game booted to its first screen with a store installed: the scripted
// store, or the local store over a data folder's files (for tests that kill the
// process and boot again on the same files).
#include <memory>
#include <string>

#include "BootServices.h"
#include "GameFixture.h"
#include "engine/Random.h"
#include "engine/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/Ads/AdsManager.h"
#include "game/Ads/AdsSetup.h"
#include "game/etc/DateTime.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nData/UserDataManager.h"
#include "game/nGame/nRemoteConfig/RemoteConfigControl.h"
#include "game/nGame/nShop/IAPController.h"
#include "game/nGame/nShopSale/PopupShopOld.h"
#include "game/nGame/nShopSale/SaleManager.h"
#include "game/nGame/nShopSale/ShopPacks.h"
#include "game/nUI/nBoot/BootScene.h"
#include "game/nUI/nBoot/LoadUiAsync.h"
#include "platform/Attribution.h"
#include "platform/LocalStore.h"
#include "platform/MainThread.h"
#include "platform/RemoteConfigService.h"
#include "platform/ScriptedStore.h"
#include "platform/SimulatedAdNetwork.h"

namespace gametest {

class ShopFixture : public GameFixture {
public:
    static int Coins() { return nGame::nData::PersistentData::Coin().Value(); }
    bool quietDailyReward = true, quietTurboRace = true, quietCollection = true, quietTournament = true;
    bool quietIceQuest = true;
    bool quietMissionControl = true;
    bool quietMissionPursuit = true;
    static constexpr int QUIET_LEVEL = 100000;

protected:
    void SetUp() override {
        GameFixture::SetUp();
        InstallBootServices(random, 5);
        attribution = std::make_shared<platform::MemoryAttribution>();
        platform::Attribution::Set(attribution);
        scripted = std::make_shared<platform::ScriptedStore>();
        platform::Store::Set(scripted);
    }
    void TearDown() override {
        GameFixture::TearDown();
        nGame::nShop::IAPController::killPoint = nullptr;
        platform::Store::Set(nullptr);
        platform::Attribution::Set(nullptr);
        Ads::AdsSetup::Uninstall();
        nGame::nRemoteConfig::RemoteConfigControl::SetService(nullptr);
        nGame::nRemoteConfig::RemoteConfigControl::ResetToCompiledDefaults();
    }

    // The saved state and the local store over `dataDir`'s files, as a new process finds them.
    void UseFiles(const std::string& dataDir) {
        engine::PlayerPrefs::OpenFile(dataDir);
        local = std::make_shared<platform::LocalStore>(dataDir + "/" + platform::LocalStore::FILE_NAME);
        platform::Store::Set(local);
        scripted.reset();
    }
    // Boots until the loading screen is gone.
    void Boot() {
        // The daily reward shows itself at a run's first home and would cover what a test looks
        // at; a test of the daily reward lets it (quietDailyReward = false).
        if (quietDailyReward && nGame::nData::PersistentData::IsInitialized()) {
            nGame::nData::PersistentData::CountDailyReward().SetValue(4);
            nGame::nData::PersistentData::NextFreeDailyRewardTime().SetValue(
                nGame::nData::PersistentData::TimeText(etc::DateTimeText::UtcNow() + std::chrono::hours(1)));
        }
        nUI::nBoot::BootScene::Start();
        // Likewise the turbo race's intro on a race day, the card collection's first pack and the
        // tournament's intro.
        if (quietTurboRace) nGame::nRemoteConfig::RemoteConfigControl::turboRace.levelUnlock = QUIET_LEVEL;
        if (quietCollection) nGame::nRemoteConfig::RemoteConfigControl::collection.levelUnlock = -1;
        if (quietTournament) nGame::nRemoteConfig::RemoteConfigControl::tournament_active = QUIET_LEVEL;
        if (quietIceQuest) nGame::nRemoteConfig::RemoteConfigControl::iceQuest.unlockLevel = QUIET_LEVEL;
        if (quietMissionControl) nGame::nRemoteConfig::RemoteConfigControl::missioncontrol.levelUnlock = QUIET_LEVEL;
        if (quietMissionPursuit) nGame::nRemoteConfig::RemoteConfigControl::missionPursuit.levelUnlock = QUIET_LEVEL;
        Step();
        for (int f = 0; f < 900 && nUI::nBoot::LoadUiAsync::IsLoading(); ++f)
            Step();
        ASSERT_FALSE(nUI::nBoot::LoadUiAsync::IsLoading());
        Step(3);
    }
    // A returning player at `level` (past the first run's tutorial), with the remote service serving `key` = 1.
    void PrepareReturning(int level, const std::string& key) {
        nGame::nData::PersistentData::SessionCount().SetValue(3);
        nGame::nData::PersistentData::PlayingLevel().SetValue(level);
        auto remote = std::make_shared<platform::FakeRemoteConfigService>();
        remote->serverValues[key] = "1";
        nGame::nRemoteConfig::RemoteConfigControl::SetService(remote);
    }
    // Steps until `done` holds or `seconds` of game time have passed; whether it holds.
    template <typename F>
    bool StepUntil(F done, double seconds = 20) {
        for (int f = 0; f < seconds * 60; ++f) {
            if (done()) return true;
            Step();
        }
        return done();
    }
    // Everything torn down, then booted again on the same files.
    void Reboot(const std::string& dataDir) {
        engine::Runtime::Reset();
        UseFiles(dataDir);
        Boot();
    }

    KRV::Sale::PopupShopOld* OpenShop(int order = 5) {
        KRV::Sale::SaleManager::Instance()->ShowPopupShop(order);
        Step(30);
        return KRV::Sale::PopupShopOld::gInstance();
    }
    template <typename Row>
    Row* RowOf(int id) {
        auto* shop = KRV::Sale::PopupShopOld::gInstance();
        if (!shop) return nullptr;
        for (Row* row : shop->GetGameObject()->template GetComponentsInChildren<Row>(true))
            if (row->IDBundle == id) return row;
        return nullptr;
    }
    static nGame::nShop::IAPController* Iap() { return nGame::nShop::IAPController::m_Instance(); }
    static bool InIAP() {
        Ads::AdsManager* ads = Ads::AdsManager::Instance();
        return ads && ads->isInIAP;
    }
    // A press and release at the centre of a UI object, as the pointer does it.
    void Press(engine::GameObject* go) {
        engine::Canvas::ForceUpdateCanvases();
        engine::Vector3 c[4];
        go->GetRectTransform()->GetWorldCorners(c);
        const engine::Vector2 at{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
        engine::EventSystem::PointerDown(0, at);
        engine::EventSystem::PointerUp(0, at);
        Step();
    }

    engine::RandomStream random;
    std::shared_ptr<platform::MemoryAttribution> attribution;
    std::shared_ptr<platform::ScriptedStore> scripted;
    std::shared_ptr<platform::LocalStore> local;
};

}  // namespace gametest
