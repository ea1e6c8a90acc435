/*
 * Keeps a layer's order and bar colour, and passes the order on to its sorting group.
 */
#include "game/nGame/nGameComponent/GameLayer.h"

#include "engine/GameObject.h"
#include "game/nGame/nGameComponent/Bar.h"

namespace nGame::nGameComponent {

void GameLayer::UpdateData() {
    // Looked up again on each call until found; without a group the order is merely stored.
    if (!_sortingGroup) _sortingGroup = GetComponent<engine::SortingGroup>();
    if (engine::SortingGroup* group = _sortingGroup.Get()) group->sortingOrder = layerOrder;
}

void GameLayer::SetLayer(int layer) {
    layerOrder = layer;
    UpdateData();
}

void GameLayer::SetBarColor(int color) {
    barColor = color;
    UpdateData();
}

void GameLayer::OnValidate() {
    for (engine::Transform* child : GetTransform()->Children()) {
        Bar* bar = child->GetGameObject()->GetComponent<Bar>();
        // A child without a Bar ends the refresh, so bars after it are not updated.
        if (!bar) break;
        bar->UpdateFromData();
    }
}

}  // namespace nGame::nGameComponent
