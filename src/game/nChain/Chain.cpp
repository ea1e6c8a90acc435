#include "game/nChain/Chain.h"

#include <cmath>

#include "engine/GameObject.h"
#include "game/nGame/nGameComponent/HangingStrand.h"
#include "game/nGame/nGameComponent/Screw.h"

namespace nChain {

using nGame::nGameComponent::Screw;

void Chain::SetScrews(Screw* main, Screw* sub) {
    sMain = main;
    sSub = sub;
    if (!main || !sub) return;
    point1 = engine::GameObject::Create("Point1", main->GetGameObject())->GetTransform();
    point2 = engine::GameObject::Create("Point2", sub->GetGameObject())->GetTransform();
    const engine::Vector3 a = main->GetTransform()->Position(), b = sub->GetTransform()->Position();
    const float angle = std::atan2(b.y - a.y, b.x - a.x) * 57.29578f;
    for (engine::Transform* t : {point1.Get(), point2.Get()}) {
        t->SetLocalPosition({0, 0, 0});
        t->SetEulerAngles({0, 0, angle});
    }
    auto* strand = GetGameObject()->AddComponent<nGame::nGameComponent::HangingStrand>();
    strand->Build(point1.Get(), point2.Get(), "blocker/chain_link", 0.3f);
    _joint2Ds = strand;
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
