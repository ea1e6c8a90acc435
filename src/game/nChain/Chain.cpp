/*
 * Hangs a strand between two screws and lets go of both its ends when the sub screw is plugged
 * into a hole. SetScrews builds the strand and registers the callbacks that lead to LetGo.
 */
#include "game/nChain/Chain.h"

#include "engine/GameObject.h"
#include "game/nGame/nGameComponent/HangingStrand.h"
#include "game/nGame/nGameComponent/Rope.h"
#include "game/nGame/nGameComponent/Screw.h"

namespace nChain {

using nGame::nGameComponent::Screw;

void Chain::SetScrews(Screw* main, Screw* sub) {
    sMain = main;
    sSub = sub;
    if (!main || !sub) return;
    nGame::nGameComponent::Rope::TieEnds(main, sub, point1, point2);
    // Each call with two screws adds another strand and more callbacks, so call it once per chain.
    auto* strand = GetGameObject()->AddComponent<nGame::nGameComponent::HangingStrand>();
    strand->Build(point1.Get(), point2.Get(), "blocker/chain_link", 0.3f);
    _joint2Ds = strand;
    // The callbacks hold a Ref and test it, so a plug after the chain is gone does nothing.
    engine::Ref<Chain> self = this;
    main->onPlugToHole.push_back([self] {
        if (Chain* c = self.Get()) c->OnScrewMainPlugToHole();
    });
    sub->onPlugToHole.push_back([self] {
        if (Chain* c = self.Get()) c->OnScrewSubPlugToHole();
    });
}

void Chain::OnScrewSubPlugToHole() {
    _s2Broken = true;
    LetGo();
}

void Chain::CheckBreak() {
    if (_s1Broken && _s2Broken) LetGo();
}

void Chain::LetGo() {
    if (auto* strand = _joint2Ds.Get()) {
        strand->Release1();
        strand->Release2();
    }
}

}  // namespace nChain
