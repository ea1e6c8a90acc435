#pragma once
// A layout helper that lays nothing out; nothing in the game uses it.
#include "engine/Component.h"

namespace nGame::nGameComponent {

class HorizontalGrid : public engine::Component {
public:
    void Reposition() {}
};

}  // namespace nGame::nGameComponent
