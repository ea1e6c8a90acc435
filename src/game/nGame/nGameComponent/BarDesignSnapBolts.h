#pragma once
// The level editor's bolt-snapping helper on a bar design: it finds the bar it
// sits on. The dragging of bolts onto the design is the editor's own.
#include "engine/Component.h"
#include "engine/Ref.h"

namespace nGame::nGameComponent {

class Bar;

class BarDesignSnapBolts : public engine::Component {
public:
    engine::Ref<Bar> barDesignNew;

    // Fills barDesignNew with this object's Bar when it is empty.
    void UpdatePoint();
};

}  // namespace nGame::nGameComponent

// The same helper under the name older level objects use.
using BarDesignSnapBolts = nGame::nGameComponent::BarDesignSnapBolts;
