#pragma once
// Shown instead of the normal win popup when a special level's board empties:
// the coins it pays, claimed once, then the next special level is scheduled
// and the game returns to the home screen with the same normal level.
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/anim/Animator.h"
#include "game/nUI/nSpecial/SpecialRewardWidget.h"
#include "lib/qvm/PopupUI.h"
#include "lib/qvm/UIButtonScale.h"

namespace nUI::nSpecial {

class PopupWinSpecialLevel : public lib::qvm::PopupUI<PopupWinSpecialLevel> {
public:
    static constexpr const char* TEMPLATE = "Popups/PopupWinSpecialLevel";
    static constexpr const char* ANIM_COMPLETE_EVENT = "OnAnimComplete";
    static constexpr float SHOW_ANIMATION_SECONDS = 0.5f;

    engine::Ref<SpecialRewardWidget> reward;
    engine::Ref<engine::Animator> showAnimation;
    engine::Ref<lib::qvm::UIButtonScale> btnClaim;
    bool clicked = false;

    int Coin() const;
    // Entry point for the popup launcher.
    static PopupWinSpecialLevel* Show();
    // Pays once; later presses do nothing.
    void OnClaimClick();
    void OnAnimComplete();
    void NextLevel();

    static void RegisterTemplate();

protected:
    void Start() override;

private:
    static engine::Routine IENextLevel(engine::Ref<PopupWinSpecialLevel> self);
};

}  // namespace nUI::nSpecial
