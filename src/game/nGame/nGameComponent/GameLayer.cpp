#include "game/nGame/nGameComponent/GameLayer.h"

#include "engine/GameObject.h"
#include "game/nGame/nGameComponent/Bar.h"

namespace nGame::nGameComponent {

void GameLayer::UpdateData() {
    _sortingGroupFound = true;
    _sortingGroup = layerOrder;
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
        if (!bar) break;
        bar->UpdateFromData();
    }
}

}  // namespace nGame::nGameComponent
