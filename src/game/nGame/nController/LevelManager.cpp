/*
 * Chooses the level to play, loads its file and places it on the board. Start calls LoadLevel at
 * once or after a delay; it takes either a special level or the id from ChooseLevelID, and both
 * paths lead to BeginLoad, which skips missing files and starts LoadRoutine. A level that reads
 * well goes to OnPrefabLoaded; a normal one that does not goes back to BeginLoad with the next
 * address, until all have been tried and Fail reports it. loadRoutine holds the pending load, so
 * that a new request can stop it. The remaining methods hide the board, rebuild tables and audit
 * levels.
 */
#include "game/nGame/nController/LevelManager.h"

#include <algorithm>

#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "game/Ads/AdsManager.h"
#include "game/Ads/GDPRScript.h"
#include "game/Constant.h"
#include "game/GameLog.h"
#include "game/GameManager.h"
#include "game/Tracker/AppEventTracker.h"
#include "game/etc/JsonRecord.h"
#include "game/nGame/nController/GameLogic.h"
#include "game/nGame/nController/GameManager.h"
#include "game/nGame/nController/PlayScene.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nGameComponent/HoleSlotParent.h"
#include "game/nGame/nGameEvent/EventDispatcher.h"
#include "game/nGame/nGameEvent/GameEvents.h"
#include "game/nGame/nLevel/Level.h"
#include "game/nGame/nLevel/LevelAudit.h"
#include "game/nGame/nLevel/LevelLoader.h"
#include "game/nGame/nLevel/LevelSpecial.h"
#include "game/nGame/nRemoteConfig/RemoteConfigControl.h"
#include "game/nLocalization/LocalizationController.h"
#include "game/nUI/UIIngame.h"
#include "platform/Analytics.h"

namespace nGame::nController {

using engine::Ref;
using nData::PersistentData;
using nRemoteConfig::LevelData;
using nRemoteConfig::RemoteConfigControl;

namespace {

int TotalLevel() {
    return Constant::TOTAL_LEVEL(RemoteConfigControl::IsHardCore());
}

bool AssetExists(const std::string& address) {
    return engine::Resources::Exists("levels/" + nLevel::LevelLoader::FileNameForKey(address));
}

// Replay lists hold 1-based table positions: hard rows and the others, from `fromRow` on.
void BuildReplayLists(const std::vector<LevelData>& table, int fromRow, std::vector<int>& hard,
                      std::vector<int>& normal) {
    hard.clear();
    normal.clear();
    // The loop index counts from 0 and the stored position from 1, so a fromRow of 50 begins with
    // position 51. A negative fromRow starts at the first row. Only a hard value of exactly 1 goes
    // into the hard list; all others count as normal.
    for (int i = std::max(fromRow, 0); i < static_cast<int>(table.size()); ++i)
        (table[static_cast<size_t>(i)].hard == 1 ? hard : normal).push_back(i + 1);
}

std::vector<LevelData> ParseTable(const std::string& text, const char* what) {
    std::vector<LevelData> rows;
    std::string error;
    // A table that does not parse is logged and does not stop the scene; the caller gets whatever
    // rows the parser left.
    if (!etc::ParseRecordList(text, rows, error)) GameLog::LogWarning(std::string(what) + ": " + error);
    return rows;
}

// The tables a game scene carries, from the shipped level orders (read for each
// scene load: small, and a test may point the asset root elsewhere).
struct SceneTables {
    std::vector<int> hard, normal, hardCoreHard, hardCoreNormal;
};

SceneTables DefaultSceneTables() {
    SceneTables t;
    // The default level orders the remote settings ship with.
    auto text = [](const char* key) {
        return engine::Resources::Exists(key) ? engine::Resources::LoadText(key) : std::nullopt;
    };
    auto normal = text("data/remote/jsonLevel");
    auto hard = text("data/remote/jsonHardLevel");
    BuildReplayLists(ParseTable(normal.value_or(""), "jsonLevel"), LevelManager::REPLAY_FROM_ROW, t.hard, t.normal);
    BuildReplayLists(ParseTable(hard.value_or(""), "jsonHardLevel"), LevelManager::REPLAY_FROM_ROW, t.hardCoreHard,
                     t.hardCoreNormal);
    return t;
}

}  // namespace

void LevelManager::Awake() {
    static bool hooked = false;
    // Awake runs for each new manager, but the hook is needed only once per process. It clears the
    // static references, which would otherwise carry over from one run to the next.
    if (!hooked) {
        hooked = true;
        engine::Runtime::RegisterResetHook("LevelManager", [] {
            instance.Reset();
            board.Reset();
            isSpecialInPlay.reset();
        });
    }
    instance = this;
    // A new scene forgets an earlier fallback from a special level, so the special level is tried
    // again.
    isSpecialInPlay.reset();
    // Scene data: the game scene is built in code, so its tables are made here once.
    if (prefabAddresses.empty()) GetLevelAddresses();
    // The lists are built only when all four are empty, so lists filled beforehand are kept.
    if (listLevelNormalID.empty() && listLevelHardID.empty() && listHardCoreLevelNormalID.empty() &&
        listHardCoreLevelHardID.empty()) {
        SceneTables t = DefaultSceneTables();
        listLevelHardID = std::move(t.hard);
        listLevelNormalID = std::move(t.normal);
        listHardCoreLevelHardID = std::move(t.hardCoreHard);
        listHardCoreLevelNormalID = std::move(t.hardCoreNormal);
    }
}

void LevelManager::Start() {
    // ::GameManager is the global class, not the one in this namespace that has a flag of the same
    // name. Only a run's first load waits, and only when the session count is not 0; other loads
    // start at once.
    if (PersistentData::SessionCount().Value() != 0 && ::GameManager::isFirstLoad)
        loadRoutine = StartCoroutine(DelayedLoad(this));
    else
        LoadLevel();
}

void LevelManager::OnDestroy() {
    // A newer manager may already have taken the static reference, so only the current one clears
    // it.
    if (instance.Get() == this) instance.Reset();
}

engine::Routine LevelManager::DelayedLoad(Ref<LevelManager> self) {
    co_await engine::WaitForSeconds{FIRST_LOAD_DELAY};
    if (!self) co_return;
    self->loadRoutine = {};  // the load started next replaces this routine; it must not stop it
    self->LoadLevel();
}

bool LevelManager::IsSpecialLevel(int level) {
    // -1 asks about the level in play. If its special level could not be loaded, the stored false
    // wins over the saved numbers, and callers that pass -1 treat the level as normal. A question
    // about an explicit number skips this override.
    if (level == -1 && isSpecialInPlay) return *isSpecialInPlay;
    if (!PersistentData::IsInitialized()) return false;
    if (level == -1) level = PersistentData::PlayingLevel().Value();
    // The level argument counts from 0 and SpecialLevel from 1, so 9 matches a SpecialLevel of 10.
    // The id must also be within the special levels that exist; beyond them the number plays as a
    // normal level.
    return level + 1 == PersistentData::SpecialLevel().Value() &&
           PersistentData::SpecialLevelID().Value() <= Constant::TOTAL_SPECIAL_LEVEL;
}

int LevelManager::IsHardLevel(int level) {
    const auto& table = RemoteConfigControl::ListLevelDatas();
    // The level counts from 1 here. Past the end of the table every fourth level is hard: with 100
    // rows, 104 is hard and 103 is not.
    if (level > static_cast<int>(table.size())) return level % 4 == 0 ? 1 : 0;
    if (level < 1) return 0;
    return table[static_cast<size_t>(level - 1)].hard;
}

const std::vector<int>& LevelManager::ListLevelNormalID() const {
    return RemoteConfigControl::IsHardCore() ? listHardCoreLevelNormalID : listLevelNormalID;
}

const std::vector<int>& LevelManager::ListLevelHardID() const {
    return RemoteConfigControl::IsHardCore() ? listHardCoreLevelHardID : listLevelHardID;
}

int LevelManager::ChooseLevelID() const {
    // L is the level number the player sees, counting from 1. Up to the total it is also the table
    // position; beyond it, a position is taken from the replay lists.
    const int L = PersistentData::PlayingLevel().Value() + 1;
    const int total = TotalLevel();
    int p = L;
    if (L > total) {
        const bool hardSlot = L % 4 == 0;
        const std::vector<int>& list = hardSlot ? ListLevelHardID() : ListLevelNormalID();
        const int n = static_cast<int>(list.size());
        if (n == 0) {
            // No replay list: cycle through the authored levels rather than divide by zero.
            p = (L - 1) % total + 1;
            GameLog::LogWarning("No replay list for level " + std::to_string(L) + ", playing level " +
                                std::to_string(p));
        } else {
            // With 100 levels, number 101 takes index 0 of the normal list and 102 index 1, while
            // 104 is a hard slot and takes (104 - 100) / 4 = 1 in the hard list. The modulo starts
            // a list again when it runs out.
            int index = hardSlot ? ((L - total) / 4) % n : (L - 1 - total) % n;
            index = std::clamp(index, 0, n - 1);
            p = list[static_cast<size_t>(index)];
        }
        GameLog::Log("levelID " + std::to_string(p));
    }
    const auto& table = RemoteConfigControl::ListLevelDatas();
    const int rows = static_cast<int>(table.size());
    // In this mode the id comes from the LevelFrom344 counter and not from the table's id_level: a
    // counter of 0 gives 344, 10 gives 354. If p or the result lies past the table, p itself is
    // used.
    if (PersistentData::IsPass343Level().Value()) {
        const int asset = PersistentData::LevelFrom344().Value() + 344;
        return p <= rows && asset <= rows ? asset : p;
    }
    // Without a row for this position, the position itself serves as the level id.
    if (rows == 0 || p > rows || p < 1) return p;
    return table[static_cast<size_t>(p - 1)].id_level;
}

void LevelManager::LoadLevel() {
    if (IsSpecialLevel(-1)) {
        LoadLevelSpecialByID(PersistentData::SpecialLevelID().Value());
        return;
    }
    LoadNormalLevel();
}

void LevelManager::LoadNormalLevel() {
    const int playing = PersistentData::PlayingLevel().Value();
    // The saved number counts from 0, so 50 to 79 are levels 51 to 80. The flag is saved before
    // the event goes out and makes it a one-time event; it is also set when no analytics service
    // is present.
    if (playing >= 50 && playing <= 79 && !PersistentData::CheckPlayLevel51to80().Value()) {
        PersistentData::CheckPlayLevel51to80().SetValue(true);
        if (platform::IAnalytics* service = platform::Analytics::Get()) service->LogEvent("PlayLevel51to80", {});
    }
    // Level ids count from 1 and the address list from 0: id 12 loads index 11, which is "level
    // 12".
    LoadLevelByID(ChooseLevelID() - 1);
}

void LevelManager::LoadLevelByID(int index) {
    const int n = static_cast<int>(prefabAddresses.size());
    if (index < 0 || index >= n) {
        GameLog::LogError("Invalid index: " + std::to_string(index));
        if (n == 0) {
            Fail("level " + std::to_string(index + 1));
            return;
        }
        // A table row naming a level we do not have: play from the start of the table on.
        index = 0;
    }
    LoadRequest r;
    r.addresses = prefabAddresses;
    r.index = index;
    BeginLoad(std::move(r));
}

void LevelManager::LoadLevelSpecialByID(int id) {
    const int index = id - 1;
    // An id outside the special list falls back to the normal level of the same number.
    if (index < 0 || index >= static_cast<int>(prefabSpecialLevelAddresses.size())) {
        GameLog::LogError("Invalid index: " + std::to_string(index));
        LoadNormalLevel();
        return;
    }
    LoadRequest r;
    r.addresses = prefabSpecialLevelAddresses;
    r.index = index;
    r.special = true;
    BeginLoad(std::move(r));
}

void LevelManager::BeginLoad(LoadRequest request) {
    // The pending load is stopped first, so that it cannot place its level after the new one. The
    // caller must pass a list that is not empty and an index inside it, because the address is
    // read below before any check.
    StopCoroutine(loadRoutine);
    UnloadPrefab();
    const int n = static_cast<int>(request.addresses.size());
    // Copied because index moves on during the search, and a failure should name the level that
    // was asked for.
    const std::string first = request.addresses[static_cast<size_t>(request.index)];
    // Missing files are skipped at once; a file that exists but does not read is skipped after its load.
    while (request.tried < n) {
        const std::string& address = request.addresses[static_cast<size_t>(request.index)];
        if (AssetExists(address)) break;
        GameLog::LogError("Level asset missing: " + address);
        // A special level has no neighbour to try; it leaves the loop and is replaced by a normal
        // level below.
        if (request.special) break;
        // The search wraps around: with 3 addresses and a start at index 2, it goes on to 0 and
        // then 1. If all three are missing, tried reaches 3 and the load fails.
        request.index = (request.index + 1) % n;
        ++request.tried;
    }
    if (request.tried >= n) {
        Fail(first);
        return;
    }
    const std::string& address = request.addresses[static_cast<size_t>(request.index)];
    // LoadNormalLevel enters BeginLoad again with a request that is not special, so this branch
    // cannot repeat itself.
    if (request.special && !AssetExists(address)) {
        // This special level cannot be played: the normal level of this number takes its place.
        isSpecialInPlay = false;
        LoadNormalLevel();
        return;
    }
    GameLog::Log("Loading address: " + address);
    // Copied before the request is moved into the routine, since address refers to a string inside
    // it.
    loadingAddress = address;
    state = LoadState::Loading;
    loadRoutine = StartCoroutine(LoadRoutine(this, std::move(request)));
}

engine::Routine LevelManager::LoadRoutine(Ref<LevelManager> self, LoadRequest request) {
    // The asset loader completes on a later frame, never inside the call.
    co_await engine::NextFrame{};
    // The manager can be destroyed during the wait, for example by a scene reload, and then
    // nothing must be placed.
    if (!self) co_return;
    self->loadRoutine = {};  // a fallback load below starts its own routine; it must not stop this one
    const std::string address = request.addresses[static_cast<size_t>(request.index)];
    nLevel::LevelReadResult read = nLevel::LevelLoader::LoadKey(address);
    if (read.Ok()) {
        // The pointer leads into read, which lives only as long as this routine, so OnPrefabLoaded
        // must finish with it during the call.
        self->OnPrefabLoaded(request, &*read.level);
        co_return;
    }
    GameLog::LogError("Failed to load prefab at address: " + address);
    for (const auto& problem : read.problems)
        GameLog::LogError("  " + problem.ToString());
    if (request.special) {
        // Set before the normal load starts, so that OnPrefabLoaded later takes the replacement
        // for a normal level and hides the special backdrop.
        isSpecialInPlay = false;
        self->LoadNormalLevel();
        co_return;
    }
    request.index = (request.index + 1) % static_cast<int>(request.addresses.size());
    // Unreadable files count towards the same total as missing ones, which travels with the
    // request, so a mix of both still ends after one round of the list.
    ++request.tried;
    // Tested here and not left to BeginLoad, so that the error names the file that just failed and
    // not the next one in the list.
    if (request.tried >= static_cast<int>(request.addresses.size())) {
        self->Fail(address);
        co_return;
    }
    self->BeginLoad(std::move(request));
}

void LevelManager::Fail(const std::string& address) {
    const int L = PersistentData::PlayingLevel().Value() + 1;
    state = LoadState::Failed;
    // Stops the coroutines of the global GameManager, while the toast below goes through the root
    // in this namespace. That toast is shown without autoHide and gives the player the level
    // number; the address goes only to the log.
    if (auto* root = ::GameManager::Instance()) root->StopAllCoroutines();
    GameManager::ShowText(nLocalization::LocalizationController::GetText("UI_LOAD_LEVEL_ERROR", {std::to_string(L)}),
                          false);
    GameLog::LogError("Failed to load prefab at address: " + address);
}

void LevelManager::OnPrefabLoaded(const LoadRequest& request, const nLevel::LevelDef* level) {
    const std::string& address = request.addresses[static_cast<size_t>(request.index)];
    const int L = PersistentData::PlayingLevel().Value() + 1;
    // The level is built first, because everything below reads components of the new root or the
    // map of its screws.
    nLevel::BuiltLevel built = PlayScene::PlaceLevel(*level, address);
    loadedPrefab = built.root;
    placedScrews.clear();
    for (const auto& [id, go] : built.screwById)
        placedScrews[id] = go;

    auto* special = built.root->GetComponent<nLevel::LevelSpecial>();
    // Asked again here because the special level may have been replaced by a normal one since the
    // load began.
    if (IsSpecialLevel(-1)) {
        if (special)
            if (engine::Image* backdrop = specialLevelBoard.Get()) {
                backdrop->GetGameObject()->SetActive(true);
                const int idx = special->backgroundIdx;
                // An index outside the list clears the sprite and so does not leave the previous
                // one in place.
                backdrop->sprite = idx >= 0 && idx < static_cast<int>(backgroundSpecial.size())
                                       ? backgroundSpecial[static_cast<size_t>(idx)]
                                       : std::string();
                // The saw sits at height 84 when the ads setting is not 0, and at 200 when it is 0
                // or was never saved.
                if (engine::RectTransform* s = saw.Get())
                    s->anchoredPosition = {
                        0, engine::PlayerPrefs::GetInt(Ads::AdsManager::ADS_ENABLE_KEY, 0) != 0 ? 84.0f : 200.0f};
            }
    } else if (engine::Image* backdrop = specialLevelBoard.Get()) {
        backdrop->GetGameObject()->SetActive(false);
    }

    currentLevel = built.root->GetComponent<nLevel::Level>();
    const auto& table = RemoteConfigControl::ListLevelDatas();
    if (nLevel::Level* lv = currentLevel.Get()) {
        // Hardness follows the player's level number and not the file that was loaded, so a
        // replayed or substituted file takes the mark of its slot. Past the end of the table the
        // value the level was built with stays.
        if (!table.empty() && L <= static_cast<int>(table.size()))
            lv->isLevelHard = table[static_cast<size_t>(L - 1)].hard == 1;
        if (auto* hud = nUI::UIIngame::Instance()) hud->ShowMainUI(L);
    }
    if (auto* gdpr = Ads::GDPRScript::Instance()) gdpr->isLoadLevelSuccess = true;
    // The start is kept in whole seconds of scaled time, which GetTimePlay subtracts: a start at
    // 12.9 is kept as 12, and at 75.2 the play time is 63.
    timeLevel = static_cast<int>(engine::Time::ScaledTime());
    state = LoadState::Placed;
    GameLog::Log("OnPrefabLoaded " + std::to_string(L));
    // Raised after the level, its screws, the start time and the Placed state are set, so
    // listeners can read all of them.
    nGameEvent::EventDispatcher::Raise(nGameEvent::EventLoadNewLevel{});
    Analytics::AppEventTracker::PushEvent_LevelStatusStart();
}

void LevelManager::UnloadPrefab() {
    // The references are dropped right after this call, so later code does not reach the old
    // level, whenever its object really goes.
    if (engine::GameObject* go = loadedPrefab.Get()) engine::Destroy(go);
    loadedPrefab.Reset();
    placedScrews.clear();
    currentLevel.Reset();
}

void LevelManager::ShowHideLevel(bool isShow) {
    // A hide may still be waiting for its level to start. Without this stop it would move the
    // board away after a later call had shown it.
    StopCoroutine(coroutineHideLevel);
    coroutineHideLevel = {};
    if (isShow) {
        if (engine::Transform* b = board.Get()) b->SetLocalPosition({0, 0, 0});
        if (auto* logic = GameLogic::gInstance()) logic->GetTransform()->SetLocalPosition({0, 0, 0});
        return;
    }
    coroutineHideLevel = StartCoroutine(HideRoutine(this));
}

engine::Routine LevelManager::HideRoutine(Ref<LevelManager> self) {
    // Waits until the level reports that it has started, then one frame more, and only then moves
    // the board aside. The board and the controller stay active and change only their position,
    // which ShowHideLevel(true) sets back to zero.
    while (self) {
        nLevel::Level* level = nLevel::Level::gInstance();
        if (level && level->IsStarted) break;
        co_await engine::NextFrame{};
    }
    co_await engine::NextFrame{};
    if (!self) co_return;
    if (engine::Transform* b = board.Get()) b->SetLocalPosition({HIDDEN_X, 0, 0});
    if (auto* logic = GameLogic::gInstance()) logic->GetTransform()->SetLocalPosition({HIDDEN_X, 0, 0});
}

int LevelManager::GetTimePlay() const {
    return static_cast<int>(engine::Time::ScaledTime()) - timeLevel;
}

void LevelManager::SelectLevel(int levelID) {
    PersistentData::PlayingLevel().SetValue(levelID - 1);
    // Keeps the counter that ChooseLevelID reads in step with the chosen level. With LevelOver343
    // at 343, level 360 gives 360 - 343 - 1 = 16, and 16 + 344 leads back to 360. Lower levels
    // stop at 0.
    if (PersistentData::IsPass343Level().Value())
        PersistentData::LevelFrom344().SetValue(std::max(0, levelID - PersistentData::LevelOver343().Value() - 1));
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().name);
}

// --- authoring operations ---

void LevelManager::GetLevelAddresses() {
    prefabAddresses2.clear();
    // Built for the longer of the two orders so that either can be played from it.
    const int n = std::max(TotalLevel(), Constant::TOTAL_LEVEL_NORMAL);
    // The names count from 1, so "level 1" stands at index 0; LoadNormalLevel relies on this when
    // it subtracts 1 from the id.
    for (int i = 1; i <= n; ++i)
        prefabAddresses2.push_back("level " + std::to_string(i));
    prefabAddresses = prefabAddresses2;
    prefabSpecialLevelAddresses.clear();
    for (int i = 1; i <= Constant::TOTAL_SPECIAL_LEVEL; ++i)
        prefabSpecialLevelAddresses.push_back("level special " + std::to_string(i));
}

void LevelManager::GetLevelID() {
    GetLevelIDNormal(REPLAY_FROM_ROW);
    GetLevelIDHard(REPLAY_FROM_ROW);
}

void LevelManager::GetLevelIDNormal(int startIndex) {
    // Overwrites the table held by RemoteConfigControl itself, and then rebuilds this manager's
    // two replay lists from it.
    RemoteConfigControl::listLevelDatas = ParseTable(RemoteConfigControl::levelDataJson, "levelDataJson");
    BuildReplayLists(RemoteConfigControl::listLevelDatas, startIndex, listLevelHardID, listLevelNormalID);
}

void LevelManager::GetLevelIDHard(int startIndex) {
    // Does the same for the hard-core order, with its own table and its own pair of lists.
    RemoteConfigControl::listLevelHardDatas = ParseTable(RemoteConfigControl::levelHardDataJson, "levelHardDataJson");
    BuildReplayLists(RemoteConfigControl::listLevelHardDatas, startIndex, listHardCoreLevelHardID,
                     listHardCoreLevelNormalID);
}

// --- developer audits ---

void LevelManager::CheckLevelScrewRemaining() {
    // Levels are read only when none are held yet, so a second audit works on the same copies and
    // does not see files changed since. The check itself follows three seconds later.
    if (listLevels.empty())
        for (const std::string& address : prefabAddresses)
            LoadAddressableGameObject(address);
    StartCoroutine(AuditRoutine(this));
}

engine::Routine LevelManager::AuditRoutine(Ref<LevelManager> self) {
    co_await engine::WaitForSeconds{3.0f};
    if (self) self->WaitCheckScrewRemaining();
}

void LevelManager::LoadAddressableGameObject(const std::string& address) {
    if (!AssetExists(address)) {
        GameLog::LogError("Failed to load Addressable GameObject");
        return;
    }
    nLevel::LevelReadResult read = nLevel::LevelLoader::LoadKey(address);
    if (!read.Ok()) {
        GameLog::LogError("Failed to load Addressable GameObject");
        return;
    }
    // The level is moved out of the read result, which is not used again. A file that is missing
    // or does not read adds no entry, so the audits cover only levels that loaded.
    listLevels.push_back({address, std::move(*read.level)});
    GameLog::Log("Addressable GameObject loaded successfully.");
}

void LevelManager::WaitCheckScrewRemaining() {
    std::string report;
    for (const LoadedLevel& l : listLevels) {
        std::string remaining = nLevel::LevelAudit::ScrewsRemaining(l.level);
        // An empty answer means the audit has nothing to report for this level. The details go to
        // the log, and the toast lists only the addresses.
        if (remaining.empty()) continue;
        GameLog::Log(l.address + " ScrewsRemaining " + remaining);
        report += l.address + " ScrewsRemaining \n";
    }
    const char* ok = "Check DONE! All levels are OK!";
    GameManager::ShowText(report.empty() ? ok : report, true);
    GameLog::Log(report.empty() ? ok : "CheckLevelScrewRemaining DONE!");
}

void LevelManager::CheckLevelError() {
    for (size_t i = 0; i < listLevels.size(); ++i)
        for (const auto& layer : listLevels[i].level.layers)
            for (const auto& bar : layer.bars)
                if (bar.shape == nLevel::LevelAudit::BROKEN_SHAPE)
                    GameLog::Log(std::to_string(i + 1) + " has " + nLevel::LevelAudit::BROKEN_SHAPE);
    GameLog::Log("CheckLevelError DONE!");
}

void LevelManager::UpdateIceAudio() {
    // Our ice sound has no per-screw output group to set; the audit still lists the iced screws.
    const size_t n = std::min(listLevels.size(), static_cast<size_t>(TotalLevel()));
    // Stops at the shorter of the loaded list and the current level order. For each level it logs
    // the index and the screw count, then one true or false per screw.
    for (size_t i = 0; i < n; ++i) {
        const nLevel::LevelDef& level = listLevels[i].level;
        GameLog::Log(std::to_string(i) + " " + std::to_string(nLevel::LevelAudit::ScrewCount(level)));
        for (const auto& layer : level.layers)
            for (const auto& bar : layer.bars)
                for (const auto& s : bar.screws)
                    GameLog::Log(s.isIce ? "true" : "false");
    }
    GameLog::Log("DONE!");
}

void LevelManager::UpdateScrewRotate() {
    // Level files keep no screw rotation: every screw is placed upright already.
    GameLog::Log("UpdateScrewRotate DONE!");
}

void LevelManager::Reposition() {
    if (auto* row = nGameComponent::HoleSlotParent::gInstance()) row->Reposition();
}

}  // namespace nGame::nController
