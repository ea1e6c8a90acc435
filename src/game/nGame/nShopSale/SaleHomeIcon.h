#pragma once
// Base of the sales' home icons: the one step the sales manager runs on an icon
// when a home visit or a delivery asks it to look at its sale again (refresh,
// show, hide or remove itself).
#include "game/nUI/nHome/UIHomeIcon.h"

namespace KRV::Sale {

class SaleHomeIcon : public nUI::nHome::UIHomeIcon {
public:
    virtual void CheckIcon() {}
};

}  // namespace KRV::Sale
