#pragma once
// The earlier chain between a master screw and one chained screw, before the
// ring of link icons (ChainControl and ChainHolder). Levels no longer make it:
// the chained screw leaving lets the chain go at once, the master leaving does
// nothing.
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

namespace nGame::nGameComponent {
class HangingStrand;
class Screw;
}  // namespace nGame::nGameComponent

namespace nChain {

class Chain : public engine::Component {
public:
    engine::Ref<engine::Transform> point1, point2;
    engine::Ref<nGame::nGameComponent::Screw> sMain, sSub;
    engine::Ref<nGame::nGameComponent::HangingStrand> _joint2Ds;
    bool _s1Broken = false, _s2Broken = false;

    // One end on each screw, turned along the line between them, and the
    // screws' leaving hooked up, as the rope does.
    void SetScrews(nGame::nGameComponent::Screw* main, nGame::nGameComponent::Screw* sub);
    void OnScrewMainPlugToHole() {}
    void OnScrewSubPlugToHole();
    void CheckBreak();

private:
    void LetGo();
};

}  // namespace nChain
