#pragma once
// Clips everything below it to its rect, for drawing and for pointers: a
// scroll view's rows outside the viewport are neither drawn nor tappable.
#include "engine/Component.h"

namespace engine {

class Mask : public Component {
public:
    // Draw the mask's own graphic (if any) as well as clipping with it.
    bool showMaskGraphic = true;
};

}  // namespace engine
