#pragma once
// Confirms leaving a level from the in-level settings. With live-event
// progress at stake the first press warns; leaving goes home through the
// lives controller (no life is taken on the special level).
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "lib/qvm/PopupUI.h"

namespace nUI::nPopup {

class PopupLeave : public lib::qvm::PopupUI<PopupLeave> {
public:
    static constexpr const char* TEMPLATE = "Popups/PopupLeave";

    engine::Ref<engine::GameObject> Content1, Content2;
    int step = 0;

    void SShow() override;
    void OnClickLeave();

    static void RegisterTemplate();

private:
    bool leaving = false;
};

}  // namespace nUI::nPopup
