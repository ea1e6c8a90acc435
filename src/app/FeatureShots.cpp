/*
 * Stages the live events' screens and the developer panel for shots, in two steps placed around
 * the game's boot. The names offered are a list kept here followed by the collection shots' names,
 * and a collection name is handed on to that module's own functions. The prepare step writes saved
 * values and cached switches that start-up will read. The open step sets the live switches, moves
 * an event's saved progress forward where it is too low to show much, and asks the event's manager
 * for its popup.
 */
#include "app/FeatureShots.h"

#include "app/CollectionShots.h"

#include <algorithm>

#include "engine/PlayerPrefs.h"
#include "game/GameManager.h"
#include "game/nGame/nBattlePass/BattlePassConfigDatabase.h"
#include "game/nGame/nBattlePass/BattlePassManager.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nRemoteConfig/RemoteConfigControl.h"
#include "game/nGame/nScrewCollection/ScrewCollectionConfigDatabase.h"
#include "game/nGame/nScrewCollection/ScrewCollectionManager.h"
#include "game/nGame/nScrewCollection/ScrewCollectionScreens.h"
#include "game/nUI/PopupManager.h"
#include "game/nUI/nPopup/PopupCheat.h"

namespace app {

using nGame::nData::PersistentData;
using nGame::nRemoteConfig::RemoteConfigControl;

const std::vector<std::string>& FeatureShotNames() {
    static const std::vector<std::string> names = {
        "battle_pass",  "battle_pass_buy", "screw_collection", "screw_collection_intro",
        "cheat_locked", "cheat",           "cheat_remote",     "cheat_info"};
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid and begin() and end() may come from separate calls.
    static const std::vector<std::string> all = [] {
        std::vector<std::string> v = names;
        v.insert(v.end(), CollectionShotNames().begin(), CollectionShotNames().end());
        return v;
    }();
    return all;
}

void PrepareFeatureShot(const std::string& name) {
    if (IsCollectionShot(name)) return PrepareCollectionShot();
    if (std::find(FeatureShotNames().begin(), FeatureShotNames().end(), name) == FeatureShotNames().end()) return;
    // std::max only ever raises a value: a save at level 12 goes to 40, while one at level 55
    // keeps 55.
    PersistentData::SessionCount().SetValue(std::max(3, PersistentData::SessionCount().Value()));
    PersistentData::PlayingLevel().SetValue(std::max(40, PersistentData::PlayingLevel().Value()));
    // The switches as a remote configuration would set them (the cache is what start-up reads).
    engine::PlayerPrefs::SetInt("battle_pass", 1);
    engine::PlayerPrefs::SetInt("screw_collector_active", 1);
}

void OpenFeatureShot(const std::string& name) {
    if (IsCollectionShot(name)) return OpenCollectionShot(name);
    // rfind with position 0 is a prefix test, so the four cheat names share this branch.
    if (name.rfind("cheat", 0) == 0) {
        // The developer panel, locked or on one of its tabs.
        ::GameManager::isCheatActivated = name != "cheat_locked";
        nUI::PopupManager::ShowPopupCheat();
        // A locked panel keeps the tab it opened on; otherwise cheat_remote picks tab 1,
        // cheat_info tab 2 and plain cheat tab 0.
        if (auto* panel = nUI::nPopup::PopupCheat::gInstance(); panel && ::GameManager::isCheatActivated)
            panel->OnChangePanelButton(name == "cheat_remote" ? 1 : name == "cheat_info" ? 2 : 0);
        return;
    }
    // Start-up has already read the cached switches by now, so the live values are set directly as
    // well.
    RemoteConfigControl::battle_pass = 1;
    RemoteConfigControl::screw_collector_active = 1;
    if (name.rfind("battle_pass", 0) == 0) {
        auto* manager = KRV::BattlePass::BattlePassManager::Instance();
        auto* data = KRV::BattlePass::BattlePassManager::DataHandler();
        if (!manager || !data) return;
        data->TryReset();
        // Some milestones reached since the last look: the catch-up and the claims show.
        if (KRV::BattlePass::BattlePassConfigDatabase::CurUnlock() < 3) data->AddPoint(6);
        if (name == "battle_pass")
            manager->ShowPopupBattlePass();
        else
            manager->ShowPopupBuyGoldPass();
        return;
    }
    auto* manager = KRV::ScrewCollection::ScrewCollectionManager::Instance();
    auto* data = KRV::ScrewCollection::ScrewCollectionManager::DataHandler();
    if (!manager || !data) return;
    manager->CheckScrewCollection();
    if (name == "screw_collection") {
        // A save that has reached unlock 3 keeps its own progress; only a lower one is moved to 3
        // with progress 20.
        if (PersistentData::CurScrewCollectionUnlock().Value() < 3) {
            PersistentData::CurScrewCollectionUnlock().SetValue(3);
            PersistentData::CurScrewCollectionProgress().SetValue(20);
        }
        // Checked again because the saved values may have changed since the first check, and the
        // popup must open on the new ones.
        manager->CheckScrewCollection();
        manager->ShowPopupScrewCollection();
    } else if (auto* intro = manager->GetPopupScrewCollectionIntro()) {
        intro->SShow();
    }
}

}  // namespace app
