#pragma once
// The full-screen fade between the home screen and a level. Callers set what
// runs once the cover is fully shown and which animations to skip, then show
// it; the completion comes 1 s after the show. With the close animation
// skipped the cover stays up after the completion, so a scene reload can
// happen behind it (the next scene's HUD takes it down).
#include <functional>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "lib/qvm/PanelUI.h"

namespace nUI::nBoot {

class UISceneTransition : public lib::qvm::PanelUI {
public:
    static constexpr float COMPLETE_AFTER = 1.0f;
    static constexpr float FADE_IN = 0.35f;
    static constexpr float FADE_OUT_DELAY = 0.1f;
    static constexpr float FADE_OUT = 0.25f;
    static constexpr int SORTING_ORDER = 1000;  // over everything, toasts included

    static UISceneTransition* instance() { return instanceRef.Get(); }

    engine::Ref<engine::CanvasGroup> canvasG;
    std::function<void()> onComplete;
    bool skipOpenAnim = false;
    bool skipCloseAnim = false;

    bool IsIgnore() const override { return true; }
    void SetData(std::function<void()> onComplete, bool skipOpenAnim, bool skipCloseAnim);
    void SShow() override;
    void HHide() override;

    // The cover on a canvas of its own, hidden.
    static UISceneTransition* Create(engine::GameObject* parent = nullptr);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Complete();
    engine::Routine CompleteAfter(bool realtime);
    engine::RoutineHandle completion;
    static inline engine::Ref<UISceneTransition> instanceRef;
};

}  // namespace nUI::nBoot
