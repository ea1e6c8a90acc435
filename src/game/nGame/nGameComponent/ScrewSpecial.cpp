/*
 * Collects the holes a screw is anchored to, one call at a time, then releases the live ones
 * together and empties the list, so a second release does nothing. A negative layer on the screw
 * counts as unset; 0 is a real layer.
 */
#include "game/nGame/nGameComponent/ScrewSpecial.h"

#include "engine/GameObject.h"
#include "game/nGame/nGameComponent/BarHole.h"
#include "game/nGame/nGameComponent/GameLayer.h"
#include "game/nGame/nGameComponent/Screw.h"

namespace nGame::nGameComponent {

int ScrewSpecial::LayerOrder() {
    if (auto* screw = GetComponent<Screw>(); screw && screw->layer >= 0) return screw->layer;
    if (!gameLayer) gameLayer = GetComponentInParent<GameLayer>();
    return gameLayer ? gameLayer->layerOrder : 0;
}

void ScrewSpecial::AnchorToBarHole(BarHole* hole) {
    if (hole) holes.emplace_back(hole);
}

void ScrewSpecial::CheckUnAnchorBarHole() {
    for (auto& h : holes)
        if (BarHole* hole = h.Get()) hole->UnAnchor();
    holes.clear();
}

}  // namespace nGame::nGameComponent
