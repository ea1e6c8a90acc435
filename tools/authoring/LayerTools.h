#pragma once
// Laying out and colouring a level's game layers, and the one fix-up that
// has a field in the level file (the wood edge thickness). The editor's sound
// fixes and its move of screws to physics layer 31 have nothing in a file:
// the game gives every screw its sounds and layer 31 when it builds a level.
#include "authoring/AuthoringLevel.h"

namespace studio::authoring {

// Adds layers of order 0 .. layerCount-1 after the existing ones, each with bar colour i.
Outcome GenerateLayer(LevelDef& level, int layerCount);
// Every layer gets `barColor` and an order from 21, 20, 19, ... Refuses more
// than 22 layers: the sequence would reach -1, which no layer can have.
Outcome SetColorForAllLayer(LevelDef& level, int barColor);
// Every layer gets a random colour.
Outcome SetRandomColor(LevelDef& level, engine::RandomStream& rng);
// Lays layer i out at ((i mod 7) x 2.5, -(i div 7) x 2.5) in a grid of seven
// columns. Layers have no position in the file, so this moves each layer's
// bars and screws by that offset; running it twice moves them twice.
Outcome SetMapSquare(LevelDef& level);
// Thickness 0.5 for bars whose sprite names "ui_Shape_2", 0.05 for the rest.
Outcome RunThickness(LevelDef& level);

}  // namespace studio::authoring
