#pragma once
// The offer of a special level, shown from the HUD's play action when the
// level in play is special: the level's banner and the coins it pays. Play
// starts the level; the close button asks whether to give the level up.
#include <functional>

#include "engine/Ref.h"
#include "engine/ui/Image.h"
#include "game/nUI/nSpecial/SpecialRewardWidget.h"
#include "lib/qvm/PopupUI.h"

namespace nUI::nSpecial {

class PopupPlaySpecialLevel : public lib::qvm::PopupUI<PopupPlaySpecialLevel> {
public:
    static constexpr const char* TEMPLATE = "Popups/PopupPlaySpecialLevel";

    engine::Ref<SpecialRewardWidget> rewardInfoController;
    engine::Ref<engine::Image> image;
    // The HUD's inner play step: hide the home screen and start the level.
    std::function<void()> OnPlay;

    // Entry point for the popup launcher: shows the offer (made on first use) with its play step.
    static PopupPlaySpecialLevel* Show(std::function<void()> onPlay);
    // Without a special level in play the offer is skipped and play starts at once.
    void SShow() override;
    void Play();
    // The close button.
    void Hide();
    // A slot already behind the player moves to the next multiple of ten.
    static void CheckSpecialLevel();

    static void RegisterTemplate();

protected:
    void Start() override;
};

}  // namespace nUI::nSpecial
