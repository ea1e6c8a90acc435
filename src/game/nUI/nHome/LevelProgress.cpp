/*
 * Setters that recolour, move and mark one node of the level strip, and a getter that reads its
 * number back from whichever label is in use.
 */
#include "game/nUI/nHome/LevelProgress.h"

#include "engine/RectTransform.h"

namespace nUI::nHome {

void LevelProgress::SetTextNextLevel(bool isHard) {
    if (txtLevelLock) txtLevelLock->color = isHard ? colorHard : colorEasy;
}

void LevelProgress::SetTextCurrentLevel(bool isHard) {
    if (txtLevel) txtLevel->color = isHard ? colorHard : colorCurrentEasy;
}

void LevelProgress::SetTextPosition(bool isHard) {
    const engine::Vector2 at = isHard ? posTextLevelHard : posTextLevelNormal;
    if (txtLevel) txtLevel->GetGameObject()->GetRectTransform()->anchoredPosition = at;
    if (txtLevelLock) txtLevelLock->GetGameObject()->GetRectTransform()->anchoredPosition = at;
}

void LevelProgress::SetSpecialLevel(bool isSpecial) {
    if (specialLevel) specialLevel->SetActive(isSpecial);
}

const std::string& LevelProgress::Number() const {
    static const std::string none;
    // The current label counts only while goCurrent is itself switched on; otherwise the lock
    // label answers. With neither, the static empty string keeps the returned reference valid.
    if (goCurrent && goCurrent->ActiveSelf() && txtLevel) return txtLevel->Text();
    if (txtLevelLock) return txtLevelLock->Text();
    return none;
}

}  // namespace nUI::nHome
