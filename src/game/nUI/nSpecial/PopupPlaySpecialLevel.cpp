/*
 * Shows the offer of a special level and leads on to the play step handed to Show. If the popup
 * cannot be made, or the level in play is not special, that step runs at once; otherwise it waits
 * for Play. Show has to store the step before calling SShow, which may already run it.
 */
#include "game/nUI/nSpecial/PopupPlaySpecialLevel.h"

#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nLevel/LevelSpecial.h"
#include "game/nUI/nSetting/PopupWidgets.h"
#include "game/nUI/nSpecial/PopupQuitSpecialLevel.h"
#include "game/nUI/nSpecial/SpecialLevelValues.h"

namespace nUI::nSpecial {

using nGame::nData::PersistentData;

PopupPlaySpecialLevel* PopupPlaySpecialLevel::Show(std::function<void()> onPlay) {
    auto* popup = nSetting::PopupWidgets::Obtain<PopupPlaySpecialLevel>(TEMPLATE, &RegisterTemplate);
    if (!popup) {
        if (onPlay) onPlay();
        return nullptr;
    }
    popup->OnPlay = std::move(onPlay);
    popup->SShow();
    return popup;
}

void PopupPlaySpecialLevel::SShow() {
    auto* special = dynamic_cast<nGame::nLevel::LevelSpecial*>(nGame::nLevel::Level::gInstance());
    if (!special) {
        // An offer still open from before is closed first, so it does not stay over the level that
        // is about to start.
        if (IsShow()) HHide();
        if (OnPlay) OnPlay();
        return;
    }
    if (engine::Image* banner = image.Get()) banner->sprite = special->Banner;
    PopupUI::SShow();
}

void PopupPlaySpecialLevel::Start() {
    if (SpecialRewardWidget* r = rewardInfoController.Get()) r->ShowCoins(SpecialLevelValues::COIN_REWARD);
    CheckSpecialLevel();
}

void PopupPlaySpecialLevel::CheckSpecialLevel() {
    const int playing = PersistentData::PlayingLevel().Value();
    if (playing < PersistentData::SpecialLevel().Value()) return;
    const int step = SpecialLevelValues::SLOT_ROUNDING;
    // Integer division drops the remainder, so the new slot is strictly ahead of the level in
    // play. With a step of 10, level 23 gives 23 / 10 * 10 + 10 = 30, and level 20 also gives 30.
    PersistentData::SpecialLevel().SetValue(playing / step * step + step);
    PersistentData::SpecialLevelInterval().SetValue(SpecialLevelValues::INTERVAL_STEP);
}

void PopupPlaySpecialLevel::Play() {
    HHide();
    if (OnPlay) OnPlay();
}

// Nothing is closed here. The offer stays shown under the question, and that is how the quit popup
// can find it and call Play when the player continues.
void PopupPlaySpecialLevel::Hide() {
    PopupQuitSpecialLevel::Show();
}

}  // namespace nUI::nSpecial
