/*
 * Draws the chain between a master screw and a chained one, and the ring of link icons on the
 * master. ChainControl hangs a strand between the two screws and lets it fall when the chained
 * screw is plugged into a hole. ChainHolder builds the icons once, then hides them by count or
 * drops them singly.
 */
#include "game/nGame/nGameComponent/Chain.h"

#include <cmath>

#include "engine/TweenShortcuts.h"
#include "game/GameLog.h"
#include "game/nGame/nGameComponent/BlockerArt.h"
#include "game/nGame/nGameComponent/BoardFx.h"
#include "game/nGame/nGameComponent/HangingStrand.h"
#include "game/nGame/nGameComponent/Screw.h"

namespace nGame::nGameComponent {

void ChainControl::SetScrews(Screw* main, Screw* sub) {
    sMain = main;
    sSub = sub;
    // Without both screws there is nothing to hang, so no strand is made and no listener added.
    if (!main || !sub) return;
    auto* strand = GetGameObject()->AddComponent<HangingStrand>();
    strand->Build(main->GetTransform(), sub->GetTransform(), "blocker/chain_link", 0.25f);
    chain = strand;
    engine::Ref<ChainControl> self = this;
    main->onPlugToHole.push_back([self] {
        if (ChainControl* c = self.Get()) c->OnScrewMainPlugToHole();
    });
    sub->onPlugToHole.push_back([self] {
        if (ChainControl* c = self.Get()) c->OnScrewSubPlugToHole();
    });
}

void ChainControl::OnScrewSubPlugToHole() {
    GameLog::Log("Snap Off");
    // The snap happens once, even if the chained screw is plugged again later.
    if (snapped) return;
    snapped = true;
    if (HangingStrand* s = chain.Get()) {
        s->Release1();
        s->Release2();
    }
    // It snaps at the master, which stays in its bar while the chain falls away.
    if (HangingStrand* s = chain.Get(); s && !s->points.empty()) BoardFx::ChainSnap(s->points.front());
    BlockerArt::Play("chainSnap");
}

void ChainHolder::BuildIcons(int count) {
    BlockerArt::Overlay(GetGameObject(), "Ring", "blocker/chain_holder", 1.3f);
    for (int i = 0; i < count; ++i) {
        // Starts at the top and goes counter-clockwise: of four icons, the first sits at (0, 0.6)
        // and the second at (-0.6, 0).
        float a = 1.5708f + 6.2832f * static_cast<float>(i) / static_cast<float>(std::max(1, count));
        auto* r = BlockerArt::Overlay(GetGameObject(), "Link " + std::to_string(i), "blocker/chain_link", 0.3f,
                                      BlockerArt::OVERLAY_ORDER + 1);
        r->GetTransform()->SetLocalPosition({0.6f * std::cos(a), 0.6f * std::sin(a), 0});
        arChains.emplace_back(r->GetGameObject());
    }
}

void ChainHolder::SetActiveChain(int countChain) {
    for (size_t i = 0; i < arChains.size(); ++i)
        if (auto* go = arChains[i].Get()) go->SetActive(static_cast<int>(i) < countChain);
}

void ChainHolder::BreakChain(int countChain) {
    // Here countChain is an index, not a number to keep: with three icons, 2 drops the last one
    // and 3 does nothing.
    if (countChain < 0 || countChain >= static_cast<int>(arChains.size())) return;
    engine::GameObject* icon = arChains[static_cast<size_t>(countChain)].Get();
    if (!icon) return;
    engine::Transform* t = icon->GetTransform();
    engine::Ref<engine::GameObject> ref = icon;
    // The icon stays active until the fall ends, 4.2 s after the call, so VisibleIcons still
    // counts it until then.
    engine::Tweens::MoveY(t, t->Position().y - DROP_DISTANCE, DROP_SECONDS).SetDelay(DROP_DELAY).OnComplete([ref] {
        if (auto* go = ref.Get()) go->SetActive(false);
    });
}

void ChainHolder::SetInactveChain() {
    GetGameObject()->SetActive(false);
}

int ChainHolder::VisibleIcons() const {
    int n = 0;
    for (auto& r : arChains)
        if (r && r->ActiveSelf()) ++n;
    return n;
}

}  // namespace nGame::nGameComponent
