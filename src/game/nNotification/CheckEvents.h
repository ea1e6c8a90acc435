#pragma once
// The notification slot of each live event. A feature's data handler registers,
// under its slot, when its reward becomes claimable and when it ends; the slot's
// name is what the event notices say.
#include <string>

namespace nNotification {

enum class CheckEvents {
    None = 0,
    ScrewPass = 1,
    BoatRace = 2,
    BowlingRumble = 3,
    Winstreak = 4,
    LuckyWheel = 5,
    MissionControl = 6,
    TreasureHunt = 7,
    IceQuest = 8,
    MissionPursuit = 9,
};

inline constexpr int CHECK_EVENTS_COUNT = 10;

// The name that replaces {0} in the event texts.
inline std::string GetEventName(CheckEvents slot) {
    switch (slot) {
        case CheckEvents::None:
            return "None";
        case CheckEvents::ScrewPass:
            return "Screw Pass";
        case CheckEvents::BoatRace:
            return "Boat Race";
        case CheckEvents::BowlingRumble:
            return "Bowling Rumble";
        case CheckEvents::Winstreak:
            return "Winstreak";
        case CheckEvents::LuckyWheel:
            return "Lucky Wheel";
        case CheckEvents::MissionControl:
            return "Mission Temple";
        case CheckEvents::TreasureHunt:
            return "Treasure Hunt";
        case CheckEvents::IceQuest:
            return "Ice Quest";
        case CheckEvents::MissionPursuit:
            return "Mission Pursuit";
    }
    return std::to_string(static_cast<int>(slot));
}

}  // namespace nNotification
