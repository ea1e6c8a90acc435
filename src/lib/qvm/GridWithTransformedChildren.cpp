/*
 * Spreads the children over a grid centred on this object by setting their world positions, so it
 * overrides any other movement of them on each run. Children beyond the grid's cells keep their
 * place.
 */
#include "lib/qvm/GridWithTransformedChildren.h"

#include "engine/GameObject.h"
#include "lib/qvm/L.h"

namespace lib::qvm {

void GridWithTransformedChildren::Arrange() {
    engine::Transform* t = GetTransform();
    int count = t->ChildCount();
    if (count == 0) {
        L::Write("No child objects found to arrange in the grid.", engine::LogLevel::Warning);
        return;
    }
    int columns = static_cast<int>(gridSize.x), rows = static_cast<int>(gridSize.y);
    if (columns <= 0) return;
    engine::Vector3 origin = t->Position();
    for (int x = 0; x < columns; ++x) {
        for (int y = 0; y < rows; ++y) {
            // Two rows put child 1 in column 0, row 1 and child 2 in column 1, row 0.
            int index = x * rows + y;
            // Indexes only rise from here, so running out of children ends both loops.
            if (index >= count) return;
            // Two columns with spacing 2 land at -1 and +1 from the origin.
            t->GetChild(index)->SetPosition({origin.x - (gridSize.x - 1) * spacing / 2 + x * spacing, origin.y,
                                             origin.z - (gridSize.y - 1) * spacing / 2 + y * spacing});
        }
    }
}

}  // namespace lib::qvm
