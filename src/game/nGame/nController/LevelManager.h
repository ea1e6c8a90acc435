#pragma once
// The game scene's level manager: chooses the level asset for the level number
// the player has reached (special levels, the level table from the remote
// settings, the replay lists past the last authored level), loads it by key on
// a later frame, places it under the board and announces it; hides the board
// behind the home screen; measures play time; jumps to a level for the
// developer panel; and carries the tables' authoring operations and the level
// audits.
//
// One lives in each game-scene load; everything it remembers between loads is
// in the saved state and the remote tables. A table row naming a level that is
// missing or unreadable loads the first readable level at or after it, so a
// bad row never leaves the game waiting for a level that cannot come.
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "game/nGame/nLevel/LevelDef.h"

namespace engine {
class Image;
}

namespace nGame::nLevel {
class Level;
}

namespace nGame::nController {

class LevelManager : public engine::Component {
public:
    // Replay lists are built from the table rows from this 0-based index on (level 38).
    static constexpr int REPLAY_FROM_ROW = 37;
    // The first game-scene load of a later session waits this long (game seconds) before loading.
    static constexpr float FIRST_LOAD_DELAY = 2.0f;
    // Where the board and the play controller go while the home screen shows.
    static constexpr float HIDDEN_X = -50.0f;

    enum class LoadState { Idle, Loading, Placed, Failed };

    // The level manager of the game scene, or null.
    static LevelManager* Instance() { return instance.Get(); }

    // Parent under which levels are placed. Static: the hammer's shake and the
    // scenes built without a manager (runner, tests) reach it the same way.
    static inline engine::Ref<engine::Transform> board;
    // What the placed level is (set by whoever placed it); unset until a level
    // is placed in this scene load, when the saved schedule answers instead.
    static inline std::optional<bool> isSpecialInPlay;

    engine::Ref<nLevel::Level> currentLevel;
    int timeLevel = 0;
    engine::Ref<engine::Image> specialLevelBoard;
    engine::Ref<engine::RectTransform> saw;
    std::vector<std::string> prefabAddresses;
    std::vector<std::string> prefabAddresses2;
    engine::Ref<engine::GameObject> loadedPrefab;
    std::unordered_map<int, engine::Ref<engine::GameObject>> placedScrews;
    std::vector<std::string> prefabSpecialLevelAddresses;
    std::vector<std::string> backgroundSpecial;  // sprite keys, by a special level's backgroundIdx
    std::vector<int> listLevelHardID, listLevelNormalID;
    std::vector<int> listHardCoreLevelHardID, listHardCoreLevelNormalID;
    engine::RoutineHandle coroutineHideLevel;
    // Levels read for the developer audits: address and records.
    struct LoadedLevel {
        std::string address;
        nLevel::LevelDef level;
    };
    std::vector<LoadedLevel> listLevels;

    // 0-based level, -1: the level in play. True at the saved special slot while
    // a special level is left to offer.
    static bool IsSpecialLevel(int level = -1);
    // 1-based level number -> 1 for a hard level.
    static int IsHardLevel(int level);

    // The level choice for the saved level number, then its load.
    void LoadLevel();
    // 0-based index into prefabAddresses.
    void LoadLevelByID(int index);
    // 1-based special level number.
    void LoadLevelSpecialByID(int id);
    void UnloadPrefab();
    void ShowHideLevel(bool isShow);
    int GetTimePlay() const;
    // Developer jump to a 1-based level: saves it and reloads the scene.
    void SelectLevel(int levelID);
    const std::vector<int>& ListLevelNormalID() const;
    const std::vector<int>& ListLevelHardID() const;
    engine::Transform* LevelContainer() const { return board.Get(); }

    // The asset id (1-based) the level choice picks for the saved level number,
    // special levels aside; logs as the choice does.
    int ChooseLevelID() const;

    // State of this scene load's level, and the key last asked for (tests, the boot screen).
    LoadState State() const { return state; }
    const std::string& LoadingAddress() const { return loadingAddress; }
    // The placed level's screws by their id in the level file (bots and checks
    // that follow a solution written in those ids).
    const std::unordered_map<int, engine::Ref<engine::GameObject>>& PlacedScrewsById() const { return placedScrews; }

    // Authoring operations that build the stored tables.
    void GetLevelAddresses();
    void GetLevelID();
    void GetLevelIDNormal(int startIndex);
    void GetLevelIDHard(int startIndex);

    // Developer audits over every level asset.
    void CheckLevelScrewRemaining();
    void WaitCheckScrewRemaining();
    void LoadAddressableGameObject(const std::string& address);
    void CheckLevelError();
    void UpdateIceAudio();
    void UpdateScrewRotate();
    void Reposition();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    struct LoadRequest {
        std::vector<std::string> addresses;  // the table to walk on a failure
        int index = 0;                       // address being loaded
        int tried = 0;                       // addresses tried so far
        bool special = false;
    };
    void BeginLoad(LoadRequest request);
    void OnPrefabLoaded(const LoadRequest& request, const nLevel::LevelDef* level);
    void LoadNormalLevel();
    void Fail(const std::string& address);
    static engine::Routine LoadRoutine(engine::Ref<LevelManager> self, LoadRequest request);
    static engine::Routine DelayedLoad(engine::Ref<LevelManager> self);
    static engine::Routine HideRoutine(engine::Ref<LevelManager> self);
    static engine::Routine AuditRoutine(engine::Ref<LevelManager> self);

    LoadState state = LoadState::Idle;
    std::string loadingAddress;
    engine::RoutineHandle loadRoutine;
    static inline engine::Ref<LevelManager> instance;
};

}  // namespace nGame::nController
