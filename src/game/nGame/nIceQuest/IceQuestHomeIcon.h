#pragma once
// The ice quest's icon in the home's left column: the run's bar (empty once eliminated), the notice dot while
// a finished run's prize waits, and a countdown (the run's time once collected, else the cool-down).
#include "engine/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/nUI/nHome/UIHomeIcon.h"
#include "lib/qvm/UIButton.h"

namespace KRV::IceQuest {

class IceQuestHomeIcon : public nUI::nHome::UIHomeIcon {
public:
    static constexpr float FILL_TIME = 0.4f;
    static constexpr float FILL_DELAY = 1;

    engine::Ref<engine::Image> fillBar;
    engine::Ref<engine::GameObject> noti;
    engine::Ref<lib::qvm::UIButton> button;
    // The progress the bar last showed; -1 until first read, kept for the life of the app.
    static inline int cacheProgress = -1;

    float TimeLeft() const override;
    std::function<void()> OnTimeEnd() const override;
    void CheckVisible();
    void FillBar();
    void OnClick();
    static float ProgressToFillBar(int progress) { return static_cast<float>(progress) / 9.0f * 0.7f + 0.15f; }

    static void RegisterTemplate();

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void SetNoti();
};

}  // namespace KRV::IceQuest
