#pragma once
// Chains from a master screw to each screw chained to it, and the ring of
// link icons on the master that counts the chains still holding.
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace nGame::nGameComponent {

class HangingStrand;
class Screw;

class ChainControl : public engine::Component {
public:
    engine::Ref<Screw> sMain, sSub;
    engine::Ref<HangingStrand> chain;
    bool snapped = false;

    void SetScrews(Screw* main, Screw* sub);
    void OnScrewMainPlugToHole() {}
    void OnScrewSubPlugToHole();
};

class ChainHolder : public engine::Component {
public:
    static constexpr float DROP_DELAY = 0.2f;
    static constexpr float DROP_SECONDS = 4.0f;
    static constexpr float DROP_DISTANCE = 20.0f;

    std::vector<engine::Ref<engine::GameObject>> arChains;

    // One icon per chained screw, round the ring.
    void BuildIcons(int count);
    void SetActiveChain(int countChain);
    void BreakChain(int countChain);
    void SetInactveChain();
    int VisibleIcons() const;
};

}  // namespace nGame::nGameComponent
