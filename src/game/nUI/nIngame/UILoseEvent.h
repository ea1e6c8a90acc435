#pragma once
// The rows of the live events whose progress giving up would cost, inside the
// lose and leave popups: each row shows while its event holds progress (with
// its value), at most maxShow rows show, and one sentence names them. The
// retry button asks IsHaveEvent before it spends a life.
//
// The events' own screens answer whether they hold progress through the tests
// below; an event whose test is unset holds none.
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Label.h"

namespace nUI::nIngame {

enum class LoseEvent { ScrewCollection = 0, TurboRace = 1, WinStreak = 2, Tournament = 3, IceQuest = 4, BoatRace = 5 };

struct LoseEventSetup {
    LoseEvent loseEvent = LoseEvent::ScrewCollection;
    engine::Ref<engine::GameObject> go;
    engine::Ref<engine::Label> text;  // may be absent
    std::string showText;             // localization key of the event's name

    // Whether the event holds progress; shows or hides the row and writes its value.
    bool Setup();
    void Deactive();
};

class UILoseEvent : public engine::Component {
public:
    std::vector<LoseEventSetup> setups;
    engine::Ref<engine::Label> textLose;
    int maxShow = 3;

    // What the events not built into the HUD report (installed by their screens).
    struct Tests {
        std::function<bool()> turboRaceTimeLeft;  // the turbo race has time left
        std::function<bool()> winStreakActive;
        std::function<bool()> tournamentTimeLeft;  // unlocked with time left
        std::function<bool()> iceQuestTimeLeft;
        std::function<bool()> boatRaceHasPoints;  // unlocked, stage open, points > 0
        std::function<int()> boatRacePoints;
    };
    static inline Tests tests;

    static bool IsHaveEvent();
    static bool IsWinStreakActive();
    static bool IsScrewCollectionActive();
    static bool IsTournamentActive();
    static bool IsTurboRaceActive();
    static bool IsIceQuestActive();
    static bool IsBoatRaceActive();

    // Rebuilds the rows and the sentence (also every time the widget becomes visible).
    void Rebuild();

protected:
    void OnEnable() override { Rebuild(); }
};

}  // namespace nUI::nIngame
