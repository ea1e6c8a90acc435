#pragma once
// The old level-start popup: its show is the popup base's show. Nothing opens
// it; the HUD's start banners took its place.
#include "lib/qvm/PopupUI.h"

namespace nUI::nPopup {

class PopupStartLevel : public lib::qvm::PopupUI<PopupStartLevel> {
public:
    void SShow() override { PopupUI::SShow(); }
};

}  // namespace nUI::nPopup
