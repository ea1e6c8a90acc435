#pragma once
// A popup type with one live instance (gInstance). Showing one pauses play and
// counts it as open; hiding it resumes play when no other popup is left open
// and announces the hide (the game's hooks do both, see PanelHooks). A copy
// made while a live instance exists destroys itself.
#include <string>
#include <typeinfo>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "lib/qvm/PanelHooks.h"
#include "lib/qvm/PanelUI.h"

namespace lib::qvm {

template <typename T>
class PopupUI : public PanelUI {
public:
    // The live instance, or nullptr (a destroyed instance reads as none).
    static T* gInstance() { return Instance().Get(); }
    static void SetInstance(T* value) { Instance() = value; }

    void SShow() override {
        const bool wasShown = IsShow();
        PanelUI::SShow();
        if (!wasShown && PanelHooks::popupShown) PanelHooks::popupShown(*this);
        GetTransform()->SetAsLastSibling();
        if (PanelHooks::refreshCoinButton) PanelHooks::refreshCoinButton();
    }

    void HHide() override {
        const bool wasShown = IsShow();
        PanelUI::HHide();
        // Called on every hide: other screens listen for the hide event even when nothing changed.
        if (PanelHooks::popupHidden) PanelHooks::popupHidden(*this, wasShown);
    }

protected:
    void Awake() override {
        PanelUI::Awake();
        if (Instance()) {
            engine::Destroy(GetGameObject());
            return;
        }
        Instance() = static_cast<T*>(this);
    }

private:
    static engine::Ref<T>& Instance() {
        static engine::Ref<T> instance;
        static bool hooked = false;
        if (!hooked) {
            hooked = true;
            // Handles do not survive a runtime reset; drop ours so it never aliases a new object.
            engine::Runtime::RegisterResetHook(std::string("PopupUI:") + typeid(T).name(), [] { Instance().Reset(); });
        }
        return instance;
    }
};

}  // namespace lib::qvm
