#pragma once
// The league popup of an event that never shipped: a popup type with nothing
// of its own, opened by nothing.
#include "lib/qvm/PopupUI.h"

namespace nUI::nPopup {

class PopupLeague : public lib::qvm::PopupUI<PopupLeague> {};

}  // namespace nUI::nPopup
