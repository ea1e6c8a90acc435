#pragma once
// One layer of a level: its order (higher covers lower; also the drawing order
// and, plus 6, the physics layer of its bars) and the wood of its bars.
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/render/SpriteRenderer.h"

namespace nGame::nGameComponent {

class GameLayer : public engine::Component {
public:
    int layerOrder = 0;
    int barColor = 0;
    // The layer's drawing group; found on the same object when first needed.
    engine::Ref<engine::SortingGroup> _sortingGroup;

    void UpdateData();
    void SetLayer(int layer);
    void SetBarColor(int color);
    int GetLayer() const { return layerOrder; }
    int GetBarColor() const { return barColor; }
    // Authoring refresh: UpdateFromData on every child bar, stopping at the first missing one.
    void OnValidate();
};

}  // namespace nGame::nGameComponent
