#pragma once
// The ice quest's panel: the find-players sequence before a run, then the run staged as eight ice boxes
// between a start platform and the goal, with the players left, the steps won and the countdowns. At each
// home visit after a win or a loss it plays the group's jump (or the player's fall) once.
#include <functional>
#include <vector>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/nGame/nIceQuest/IceQuestWidgets.h"
#include "lib/qvm/PopupUI.h"
#include "lib/qvm/UIButton.h"

namespace KRV::IceQuest {

// Counts `left` down into `label` on the game's clock schedule; at 0 runs `onEnd` (when given).
engine::Routine CountDown(engine::Ref<engine::Label> label, std::function<float()> left, std::function<void()> onEnd);

class PanelIceQuest : public lib::qvm::PopupUI<PanelIceQuest> {
public:
    static constexpr int STEP = 9;
    static constexpr float FIND_TIME = 2;
    static constexpr float FIND_RISE = 30;

    engine::Ref<engine::GameObject> groupFind;
    engine::Ref<engine::Label> playerFindCount;
    std::vector<engine::Ref<engine::Image>> botAvatars;
    engine::Ref<engine::Label> findPlayerName;
    engine::Ref<engine::GameObject> TapToContinue1;
    engine::Ref<engine::Label> levelProgress;
    engine::Ref<engine::Label> playerRemain;
    engine::Ref<engine::Label> txtTime, txtTime2;
    engine::Ref<IceQuestPlayer> player;
    engine::Ref<engine::RectTransform> startPoint, endPoint;
    std::vector<engine::Ref<IceQuestBox>> boxList;
    engine::Ref<engine::GameObject> context2;
    engine::Ref<engine::Label> txtDescription;
    engine::Ref<engine::GameObject> tapToContinue2;
    engine::Ref<engine::GameObject> failed, playerFailGO;
    engine::Ref<engine::Label> playerFailTxt;
    engine::Ref<engine::GameObject> btnClose;  // hidden during the find sequence: the run is confirmed from it
    std::vector<engine::Ref<engine::RectTransform>> start, end;
    bool isFindComplete = true;
    bool isEndFindPlayer = false;
    bool isStepRunning = false;

    static inline bool IsFoundPlayer = true;
    static inline int currentPlayer = -1;
    static inline bool IsAutoShow = false;

    // The popup queue and the icon come through the manager's routing.
    void SShow() override;
    // The panel's own show.
    void Show();
    void HHide() override;

    void OnClickFindComplete();
    // The "tap to continue" of the main view: the panel closes once the step has played.
    void OnClickContinue();
    void RefreshTime();
    void RefreshMainEvent();
    void SetLevel(int n);

    static void RegisterTemplates();

protected:
    void Start() override;

private:
    // The boxes left and the group's place after n steps, without the reward that SetLevel opens.
    void Place(int n);
    engine::Routine FindSequence();
    engine::Routine StepAnimation();
    engine::Routine Appear(engine::Ref<engine::Image> avatar);
    void ShowHint(engine::GameObject* hint, std::function<void()> done);
    engine::RoutineHandle timer, sequence;
};

}  // namespace KRV::IceQuest
