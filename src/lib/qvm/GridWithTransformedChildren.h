#pragma once
// Lays its children out on a grid in the x-z plane around its own position,
// column by column, before the first frame, when enabled and every frame.
#include "engine/Component.h"
#include "engine/Math.h"

namespace lib::qvm {

class GridWithTransformedChildren : public engine::Component {
public:
    engine::Vector2 gridSize{2, 2};
    float spacing = 2;

    void Arrange();

protected:
    void Start() override { Arrange(); }
    void OnEnable() override { Arrange(); }
    void Update() override { Arrange(); }
};

}  // namespace lib::qvm
