#pragma once
// The tournament's icon in the home screen's left column: the time left (or
// "Finished" with a notice dot), the player's rank, and the place the points of
// won levels fly into. Their arrival opens the panel when a milestone is due and,
// once per tournament, announces and grants the free unlimited lives.
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "game/nGame/nTournament/TournamentRecord.h"
#include "game/nUI/nHome/UIHomeIcon.h"

namespace KRV::Tournament {

class TournamentHomeIcon : public nUI::nHome::UIHomeIcon {
public:
    static constexpr const char* TEMPLATE = "HomeIcons/TournamentHomeIcon";
    // Seconds of unlimited lives each tournament gives once.
    static constexpr float FREE_LIVES_SECONDS = 900;
    static constexpr float FREE_FADE = 0.5f;

    engine::Ref<engine::GameObject> notice;
    engine::Ref<engine::Label> txtRank;
    engine::Ref<engine::CanvasGroup> free;
    engine::Ref<RewardInfoView> heartTimeReward;

    float TimeLeft() const override;
    void OnClick();
    void CheckVisible();
    void OnCollectPoint();

    static void RegisterTemplate();

private:
    void GrantFreeLives();
};

}  // namespace KRV::Tournament
