/*
 * Plays the chosen sound, and on activation gives a vibration pulse unless that activation is to
 * be skipped.
 */
#include "game/nUI/nWidget/AnimHooks.h"

#include "game/GameLog.h"
#include "game/nGame/nController/Vibration.h"

namespace nUI::nWidget {

void PlaySound::Play() {
    nGame::nController::SoundController::PlayAudio(sound, 0);
}

void AnimPlayVibration::OnEnable() {
    if (isFirstTime && ignoreFirstTime) {
        isFirstTime = false;
        return;
    }
    // Arms the skip for the next activation; with ignoreFirstTime off the flag has no effect.
    isFirstTime = true;
    GameLog::Log("Vibratation Win");
    if (vibrationType == VibrationType::Star) nGame::nController::Vibration::ScrewBlockVibrate();
}

}  // namespace nUI::nWidget
