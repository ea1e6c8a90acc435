/*
 * Resolves an item to its effect in two steps: GetConfig finds the item's row, and that row's type
 * is the key for GetPrefab, which gives the template name to instantiate. Default fills both
 * tables, and the ToString overloads supply the names for the error log. Both lookups are linear
 * scans over short tables and leave them unchanged.
 */
#include "game/nUI/nTween/TweenCollection.h"

#include "game/GameLog.h"

namespace nUI::nTween {

// The first matching row wins, so a later duplicate is ignored. The pointer refers into the vector
// and holds just until tweens is changed or the collection goes away; callers must check for null.
const TweenConfig* TweenCollection::GetConfig(TweenObject item) const {
    for (const TweenConfig& row : tweens)
        if (row.item == item) return &row;
    GameLog::LogError(std::string("Missing Tween Config: ") + ToString(item));
    return nullptr;
}

// Same contract as GetConfig: first match, a pointer into the table, null after logging when the
// type has no row.
const TweenPrefab* TweenCollection::GetPrefab(TweenType type) const {
    for (const TweenPrefab& row : tweensPrefabs)
        if (row.type == type) return &row;
    GameLog::LogError(std::string("Missing Tween Prefab: ") + ToString(type));
    return nullptr;
}

// Several items may share a type: TournamentPoint and TurboRacePoint both lead to HomeIconRight
// and so to the template "TweenHomeIconRight".
TweenCollection TweenCollection::Default() {
    TweenCollection c;
    c.tweens = {
        {TweenObject::BattlePass, TweenType::HomeIcon, "ui/icon_star"},
        {TweenObject::WinStreak, TweenType::HomeIcon, "ui/icon_star"},
        {TweenObject::ScrewCollectionPoint, TweenType::ScrewCollection, "screw/screw_phillips_grey"},
        {TweenObject::Reward, TweenType::Reward, ""},
        {TweenObject::Coin, TweenType::Coin, "item/coin"},
        {TweenObject::ScrewCollectionPointOld, TweenType::ScrewCollectionOld, ""},
        {TweenObject::TournamentPoint, TweenType::HomeIconRight, "ui/icon_star"},
        {TweenObject::TurboRacePoint, TweenType::HomeIconRight, "ui/icon_star"},
        {TweenObject::MissionNotification, TweenType::MissionNotification, ""},
    };
    // These names must equal the ones RegisterEffectTemplates registers, and each type used in the
    // rows above needs a row here, or spawning that item fails.
    c.tweensPrefabs = {
        {TweenType::HomeIcon, "TweenHomeIcon"},
        {TweenType::HomeIconRight, "TweenHomeIconRight"},
        {TweenType::ScrewCollection, "TweenScrewCollection"},
        {TweenType::Reward, "TweenReward"},
        {TweenType::Coin, "TweenCoin"},
        {TweenType::ScrewCollectionOld, "TweenScrewCollectionOld"},
        {TweenType::MissionNotification, "TweenMissionNotification"},
    };
    return c;
}

// Returns string literals, so the result needs no freeing and stays valid. A new enumerator needs
// its own case, or it is logged as "?".
const char* ToString(TweenObject item) {
    switch (item) {
        case TweenObject::None:
            return "None";
        case TweenObject::BattlePass:
            return "BattlePass";
        case TweenObject::WinStreak:
            return "WinStreak";
        case TweenObject::ScrewCollectionPoint:
            return "ScrewCollectionPoint";
        case TweenObject::Reward:
            return "Reward";
        case TweenObject::Coin:
            return "Coin";
        case TweenObject::ScrewCollectionPointOld:
            return "ScrewCollectionPointOld";
        case TweenObject::TournamentPoint:
            return "TournamentPoint";
        case TweenObject::TurboRacePoint:
            return "TurboRacePoint";
        case TweenObject::MissionNotification:
            return "MissionNotification";
    }
    // Reached by a value that matches no case, such as a number cast to the enum.
    return "?";
}

const char* ToString(TweenType type) {
    switch (type) {
        case TweenType::None:
            return "None";
        case TweenType::HomeIcon:
            return "HomeIcon";
        case TweenType::ScrewCollection:
            return "ScrewCollection";
        case TweenType::Reward:
            return "Reward";
        case TweenType::Coin:
            return "Coin";
        case TweenType::ScrewCollectionOld:
            return "ScrewCollectionOld";
        case TweenType::HomeIconRight:
            return "HomeIconRight";
        case TweenType::MissionNotification:
            return "MissionNotification";
    }
    return "?";
}

}  // namespace nUI::nTween
