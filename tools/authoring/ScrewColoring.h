#pragma once
// Colouring screws and making the colour-box queue match them: colours in
// runs of three by layer, box lists from the screws or at random, screws
// from the box list by block depth, and special slot shapes spread over boxes.
#include <string>

#include "authoring/AuthoringLevel.h"

namespace studio::authoring {

// Layers highest first, screws shuffled per layer; each colour goes to three screws in a row, all Phillips.
Outcome RandomColorScrewVer1(LevelDef& level, engine::RandomStream& rng);
// Boxes of up to three slots per colour, in the order the screws come, highest layer first.
Outcome AutoBoxData(LevelDef& level, engine::RandomStream& rng);
// As many boxes of three Phillips slots as the screws need, colours at random.
Outcome RandomBoxData(LevelDef& level, engine::RandomStream& rng);
// Screws coloured from the box list: `sortData` holds comma-separated group
// sizes; the screws freed soonest take the head of the queue, each group's
// pairs shuffled over it. Refuses when the sizes do not add up to the screws.
Outcome BoxDataToScrewColor(LevelDef& level, const std::string& sortData, engine::RandomStream& rng);
// Every slot of `shape` becomes Phillips, then `count` random boxes turn
// their first Phillips slot into it. Refuses a count above the Phillips slots.
Outcome AddScrewShape(LevelDef& level, int shape, int count, engine::RandomStream& rng);

}  // namespace studio::authoring
