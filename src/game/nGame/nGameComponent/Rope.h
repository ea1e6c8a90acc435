#pragma once
// The rope tying two screws that must leave together: one end on each screw,
// drawn as a hanging strand; it breaks loose 0.65 s after both have left.
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

namespace nGame::nGameComponent {

class HangingStrand;
class Screw;

class Rope : public engine::Component {
public:
    static constexpr float BREAK_DELAY = 0.65f;

    engine::Ref<engine::Transform> point1, point2;
    engine::Ref<Screw> s1, s2;
    engine::Ref<HangingStrand> _joint2Ds;  // the segments that hold together until the break
    bool _s1Broken = false, _s2Broken = false;
    bool broken = false;

    void SetScrews(Screw* a, Screw* b);
    // One end object under each screw, both turned along the line from a to b.
    static void TieEnds(Screw* a, Screw* b, engine::Ref<engine::Transform>& end1, engine::Ref<engine::Transform>& end2);
    void OnScrew1PlugToHole();
    void OnScrew2PlugToHole();
    void CheckBreak();
    void Break();
};

}  // namespace nGame::nGameComponent
