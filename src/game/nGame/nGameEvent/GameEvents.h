#pragma once
// The records raised on the game event bus. A raiser makes a new record for each
// raise and fills its fields; listeners read it during the raise and keep no
// reference to it.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Transform.h"
#include "game/nGame/nConfig/RewardDefinition.h"
#include "game/nGame/nMissionControl/MissionType.h"
#include "game/nGame/nShop/StoreConfig.h"

namespace nGame::nGameEvent {

struct GameEvent {};

// The home screen has been shown.
struct EventHomeOpen : GameEvent {};

// A level was won: its 0-based PlayingLevel before it advances, and its totals.
struct EventWinGame : GameEvent {
    int levelId = 0;
    int screwCount = 0;
    int barCount = 0;
};

// A normal (not special) level was lost, retried or left.
struct EventLoseGame : GameEvent {};

// The board decided the level: won (special for a special level), or lost with
// its reason (see GameLogic::LoseReason). Raised once per decision through
// GameLogic; the popups and the bots listen.
struct EventLevelEnded : GameEvent {
    bool won = false;
    bool special = false;
    int loseReason = 0;
};

// A level's template has been loaded.
struct EventLoadNewLevel : GameEvent {};

// A popup has closed; `lastPanel` is that popup (valid during the raise only).
struct EventHidePanel : GameEvent {
    engine::Component* lastPanel = nullptr;
};

// No fly-to-home-icon effect is pending any longer.
struct EventTweenHomeIconComplete : GameEvent {};

// A shop pack has been delivered after a completed purchase.
struct EventIAPComplete : GameEvent {
    nShop::StoreConfig storeConfig;
};

// Unlimited-life time was granted.
struct EventGetHeartUnlimited : GameEvent {};

// Show a reward tooltip at `parent` listing `rewards`.
struct EventShowToolTip : GameEvent {
    engine::Transform* parent = nullptr;
    std::vector<nConfig::RewardDefinition> rewards;
};

// A boat-race stage has ended, won or not.
struct EventBoatRaceEndStage : GameEvent {
    bool isWin = false;
};

// A new tournament has begun.
struct EventTournamentReset : GameEvent {};

// The win streak has been reset.
struct EventWinStreakReset : GameEvent {};

// A new battle-pass season has begun.
struct EventResetBattlePass : GameEvent {};

// The paid battle-pass track was granted: false for the gold pack, true for the ultimate pack.
struct EventBuyBattlePassSuccess : GameEvent {
    bool isPreminum = false;
};

// The turbo race's reset signal (nothing raises it; its manager listens).
struct EventTurboRaceReset : GameEvent {};

// A new screw collection has begun.
struct EventResetScrewCollection : GameEvent {};

// Mission control has been reset.
struct EventMissionControlReset : GameEvent {};

// Progress towards missions.
struct EventMissionProgress : GameEvent {
    KRV::MissionType missionType = KRV::MissionType::None;
    int value = 0;
};

// Show the tooltip of a mission-control chest.
struct EventShowToolTipMissionControl : GameEvent {
    engine::Transform* position = nullptr;
    int chestId = 0;
};

// A mission-control mission has progress to announce.
struct EventMissionControlNoti : GameEvent {
    KRV::MissionType missionType = KRV::MissionType::None;
    int value = 0;
};

// Mission pursuit has been reset.
struct EventMissionPursuitReset : GameEvent {};

// Show the tooltip of a mission-pursuit chest.
struct EventShowToolTipMissionPursuit : GameEvent {
    engine::Transform* position = nullptr;
    int chestId = 0;
};

// A mission-pursuit mission has progress to announce.
struct EventMissionPursuitNoti : GameEvent {
    KRV::MissionType missionType = KRV::MissionType::None;
    int value = 0;
};

// The card collection has been reset, or its grand reward collected.
struct EventColectionReset : GameEvent {};

// Card packs were granted; `placement` is the grant's analytics placement.
struct EventCollectRewardCardPack : GameEvent {
    nConfig::TypeReward reward = nConfig::TypeReward::card_pack_1;
    int value = 0;
    std::string placement;
};

}  // namespace nGame::nGameEvent
