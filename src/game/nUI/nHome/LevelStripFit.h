#pragma once
// Keeps the home screen's level strip clear of the icon columns on its sides:
// where the screen is too narrow for every node at full size (a phone, or a
// special node making six), the strip shrinks round its centre until it fits
// between them; on a wide screen it stays at full size.
#include "engine/Component.h"

namespace nUI::nHome {

class LevelStripFit : public engine::Component {
public:
    // Canvas units kept free on each side of the strip's parent for a column and its margin.
    float sideReserve = 0;

protected:
    void LateUpdate() override;
};

}  // namespace nUI::nHome
