#pragma once
// The in-game HUD over the board. For now it is the panel the popups resume
// the level countdown on; the countdown, labels and boosters come with the HUD.
#include "engine/Ref.h"
#include "lib/qvm/PanelUI.h"

namespace nUI {

class UIIngame : public lib::qvm::PanelUI {
public:
    static UIIngame* Instance() { return instance.Get(); }

    bool IsIgnore() const override { return true; }
    // Restarts the countdown after the last open popup closed during a started level.
    virtual void ContinueTimeCounter() {}

protected:
    void Awake() override {
        instance = this;
        PanelUI::Awake();
    }
    void OnDestroy() override {
        if (instance.Get() == this) instance.Reset();
    }

private:
    static inline engine::Ref<UIIngame> instance;
};

}  // namespace nUI
