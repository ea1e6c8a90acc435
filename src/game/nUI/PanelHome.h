#pragma once
// The home screen, a popup of its own. Opening it raises EventHomeOpen, which
// drives the home popup queue and the fly effects; it does not cut the fly
// effects short when it shows. The level strip, the Play button and the home
// icons come with the home screen itself.
#include "lib/qvm/PopupUI.h"

namespace nUI {

class PanelHome : public lib::qvm::PopupUI<PanelHome> {
public:
    bool IsStopTweenOnShow() const override { return false; }
    void SShow() override;
    void HHide() override;
};

}  // namespace nUI
