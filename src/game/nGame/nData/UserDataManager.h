/*
 * Each handler is held through two shared pointers: a typed member, which the accessors
 * dereference, and an entry in a list of base pointers, which the life-cycle calls walk. The typed
 * members are filled at construction, but the list and the loaded state come only with Start.
 * Other code reaches all of it through the static instance, which is set in Awake and cleared when
 * that object is destroyed.
 */
#pragma once
// The persistent holder of the game-wide configuration and the fourteen data
// handlers. Before its first frame it creates the saved-state registry (before
// anything reads saved state), loads the handlers in a fixed order and chooses
// the language; then it passes every frame's elapsed time to every handler and
// forwards pause, resume and quit, always in the same order.
#include <functional>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "game/nGame/nBattlePass/BattlePassConfigDatabase.h"
#include "game/nGame/nBoatRace/BoatRaceDataHandler.h"
#include "game/nGame/nCollection/CollectionDataHandler.h"
#include "game/nGame/nConfig/GameAllConfig.h"
#include "game/nGame/nDailyReward/DailyRewardDataHandler.h"
#include "game/nGame/nData/AllDataHandler.h"
#include "game/nGame/nData/DataHandler.h"
#include "game/nGame/nIceQuest/IceQuestConfig.h"
#include "game/nGame/nLuckyWheel/LuckyWheelConfig.h"
#include "game/nGame/nMissionControl/MissionControlDataHandler.h"
#include "game/nGame/nMissionPursuit/MissionPursuitDataHandler.h"
#include "game/nGame/nScrewCollection/ScrewCollectionConfigDatabase.h"
#include "game/nGame/nShopSale/SaleDataHandler.h"
#include "game/nGame/nTournament/TournamentConfig.h"
#include "game/nGame/nTurboRace/TurboRaceConfig.h"
#include "game/nGame/nWinStreak/WinStreakConfig.h"

namespace nGame::nData {

class UserDataManager : public engine::Component {
public:
    // Null before the first Awake and after the registered manager is destroyed, so check it
    // before using an accessor.
    static UserDataManager* Instance() { return instance.Get(); }

    // Not owned. Awake points it at the shared configuration unless something has already set it,
    // so a value assigned before Awake is kept.
    const nConfig::GameAllConfig* config = nullptr;
    // This handler comes first in the list and therefore loads, updates and quits before the event
    // handlers below. Replacing this pointer, or one of those below, after Start would leave the
    // old object in the list: the accessor would return the new handler while the frame and pause
    // calls still went to the old one.
    std::shared_ptr<nData::AllDataHandler> allDataHandler = std::make_shared<nData::AllDataHandler>();
    std::shared_ptr<KRV::BoatRaceDataHandler> boatRace = std::make_shared<KRV::BoatRaceDataHandler>();
    std::shared_ptr<KRV::Tournament::TournamentConfig> tournament =
        std::make_shared<KRV::Tournament::TournamentConfig>();
    std::shared_ptr<KRV::Winstreak::WinStreakConfig> winStreak = std::make_shared<KRV::Winstreak::WinStreakConfig>();
    std::shared_ptr<KRV::BattlePass::BattlePassConfigDatabase> battlePass =
        std::make_shared<KRV::BattlePass::BattlePassConfigDatabase>();
    std::shared_ptr<KRV::IceQuest::IceQuestConfig> iceQuest = std::make_shared<KRV::IceQuest::IceQuestConfig>();
    std::shared_ptr<KRV::ScrewCollection::ScrewCollectionConfigDatabase> screwCollection =
        std::make_shared<KRV::ScrewCollection::ScrewCollectionConfigDatabase>();
    std::shared_ptr<KRV::ExtraEvent::LuckyWheel::LuckyWheelConfig> luckyWheel =
        std::make_shared<KRV::ExtraEvent::LuckyWheel::LuckyWheelConfig>();
    std::shared_ptr<KRV::DailyReward::DailyRewardDataHandler> dailyReward =
        std::make_shared<KRV::DailyReward::DailyRewardDataHandler>();
    std::shared_ptr<KRV::Sale::SaleDataHandler> sale = std::make_shared<KRV::Sale::SaleDataHandler>();
    std::shared_ptr<KRV::TurboRace::TurboRaceConfig> turboRace = std::make_shared<KRV::TurboRace::TurboRaceConfig>();
    std::shared_ptr<KRV::MissionControl::MissionControlDataHandler> missionControl =
        std::make_shared<KRV::MissionControl::MissionControlDataHandler>();
    std::shared_ptr<KRV::MissionPursuit::MissionPursuitDataHandler> missionPursuit =
        std::make_shared<KRV::MissionPursuit::MissionPursuitDataHandler>();
    // Last in the list, so its OnLoad runs after the other thirteen have loaded. A new handler
    // needs both a member here and an entry in GetDataHanlders; without the entry it can be
    // reached but is not loaded or updated by this manager.
    std::shared_ptr<KRV::Collection::CollectionDataHandler> collection =
        std::make_shared<KRV::Collection::CollectionDataHandler>();
    // Filled at start-up, in the fixed order.
    std::vector<std::shared_ptr<DataHandler>> dataHandlers;

    // Dereferences without a check, so it must not be called before Awake has set the pointer.
    const nConfig::GameAllConfig& Config() const { return *config; }
    // This and the accessors below return references to objects that exist from construction, but
    // before Start has run their OnLoad has not been called from here.
    nData::AllDataHandler& AllDataHandler() const { return *allDataHandler; }
    KRV::BoatRaceDataHandler& BoatRace() const { return *boatRace; }
    KRV::Tournament::TournamentConfig& Tournament() const { return *tournament; }
    KRV::Winstreak::WinStreakConfig& WinStreak() const { return *winStreak; }
    KRV::BattlePass::BattlePassConfigDatabase& BattlePass() const { return *battlePass; }
    KRV::IceQuest::IceQuestConfig& IceQuest() const { return *iceQuest; }
    KRV::ScrewCollection::ScrewCollectionConfigDatabase& ScrewCollection() const { return *screwCollection; }
    KRV::ExtraEvent::LuckyWheel::LuckyWheelConfig& LuckyWheel() const { return *luckyWheel; }
    KRV::DailyReward::DailyRewardDataHandler& DailyReward() const { return *dailyReward; }
    KRV::Sale::SaleDataHandler& Sale() const { return *sale; }
    KRV::TurboRace::TurboRaceConfig& TurboRace() const { return *turboRace; }
    KRV::MissionControl::MissionControlDataHandler& MissionControl() const { return *missionControl; }
    KRV::MissionPursuit::MissionPursuitDataHandler& MissionPursuit() const { return *missionPursuit; }
    KRV::Collection::CollectionDataHandler& Collection() const { return *collection; }

    void GetDataHanlders();
    void OnLoad();
    // Called for an unpause; it is public, so resume can also be run directly.
    void OnRemuse();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    // Shared by all copies; the first to wake takes it and later ones leave it alone.
    static inline engine::Ref<UserDataManager> instance;
};

}  // namespace nGame::nData
