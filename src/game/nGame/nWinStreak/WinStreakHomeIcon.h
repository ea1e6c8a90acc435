#pragma once
// The win streak's icon in the home's left column: locked (the unlock level) while only previewed, else the
// streak, a fill towards the next milestone, the number of chests to claim and the countdown.
#include <vector>

#include "engine/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/nUI/nHome/UIHomeIcon.h"
#include "lib/qvm/UIButton.h"

namespace KRV::Winstreak {

class WinStreakHomeIcon : public nUI::nHome::UIHomeIcon {
public:
    engine::Ref<engine::GameObject> lockUI;
    engine::Ref<engine::Label> lockTxt;
    engine::Ref<lib::qvm::UIButton> button;
    std::vector<engine::Ref<engine::Image>> clickable;
    engine::Ref<engine::GameObject> streakContainer;
    engine::Ref<engine::Label> streakTxt;
    engine::Ref<engine::GameObject> notificationIcon;
    engine::Ref<engine::Label> notificationTxt;
    engine::Ref<engine::Image> fillBar;
    // The streak the label last showed; -1 until first read, kept for the life of the app.
    static inline int prevWinStreak = -1;

    float TimeLeft() const override;
    void InitButton();
    void UpdateStreakText();
    void UpdateNotification();
    void PlayCollectAnim();
    void OnClick();
    bool IsLocked() const { return lockUI && lockUI->ActiveSelf(); }

    static void RegisterTemplate();

protected:
    void Awake() override;
    void OnDisable() override;
};

}  // namespace KRV::Winstreak
