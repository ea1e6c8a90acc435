#pragma once
// Keeps its rect inside the screen's safe area: anchors follow the safe area
// as a fraction of the screen, so content avoids notches and rounded corners.
// Meant for a full-screen child of a root canvas.
#include "engine/Component.h"

namespace engine {

class SafeArea : public Component {
public:
    // Applied by Canvas::ForceUpdateCanvases before layout.
    void Apply();
};

}  // namespace engine
