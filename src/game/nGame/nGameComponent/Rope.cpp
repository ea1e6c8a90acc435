/*
 * Ties a rope between two screws and drops it once both have been put into slots. SetScrews hangs
 * a strand between an end object under each screw and listens to both screws' onPlugToHole. Each
 * event marks its own end and schedules CheckBreak, which calls Break only when both ends are
 * marked.
 */
#include "game/nGame/nGameComponent/Rope.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/TweenShortcuts.h"
#include "game/nGame/nGameComponent/BlockerArt.h"
#include "game/nGame/nGameComponent/BoardFx.h"
#include "game/nGame/nGameComponent/HangingStrand.h"
#include "game/nGame/nGameComponent/Screw.h"

namespace nGame::nGameComponent {

void Rope::TieEnds(Screw* a, Screw* b, engine::Ref<engine::Transform>& end1, engine::Ref<engine::Transform>& end2) {
    end1 = engine::GameObject::Create("Point1", a->GetGameObject())->GetTransform();
    end2 = engine::GameObject::Create("Point2", b->GetGameObject())->GetTransform();
    engine::Vector3 pa = a->GetTransform()->Position(), pb = b->GetTransform()->Position();
    // The factor turns radians into degrees: from (0, 0) to (1, 1) gives 45.
    float angle = std::atan2(pb.y - pa.y, pb.x - pa.x) * 57.29578f;
    for (engine::Transform* t : {end1.Get(), end2.Get()}) {
        t->SetLocalPosition({0, 0, 0});
        t->SetEulerAngles({0, 0, angle});
    }
}

void Rope::SetScrews(Screw* a, Screw* b) {
    s1 = a;
    s2 = b;
    if (!a || !b) return;
    TieEnds(a, b, point1, point2);
    auto* strand = GetGameObject()->AddComponent<HangingStrand>();
    strand->Build(point1.Get(), point2.Get(), "blocker/rope_segment", 0.3f);
    _joint2Ds = strand;
    engine::Ref<Rope> self = this;
    a->onPlugToHole.push_back([self] {
        if (Rope* r = self.Get()) r->OnScrew1PlugToHole();
    });
    b->onPlugToHole.push_back([self] {
        if (Rope* r = self.Get()) r->OnScrew2PlugToHole();
    });
}

void Rope::OnScrew1PlugToHole() {
    // Marked at once, while the test waits for BREAK_DELAY.
    _s1Broken = true;
    engine::Ref<Rope> self = this;
    engine::Tweens::DelayedCall(BREAK_DELAY, [self] {
        if (Rope* r = self.Get()) r->CheckBreak();
    });
}

void Rope::OnScrew2PlugToHole() {
    _s2Broken = true;
    engine::Ref<Rope> self = this;
    engine::Tweens::DelayedCall(BREAK_DELAY, [self] {
        if (Rope* r = self.Get()) r->CheckBreak();
    });
}

// Each end schedules its own check. If the second end is marked 0.2 s after the first, the first
// end's check at 0.65 s already finds both.
void Rope::CheckBreak() {
    if (_s1Broken && _s2Broken) Break();
}

void Rope::Break() {
    // Both delayed checks can pass, so this lets the release, the snap effect and the sound happen
    // once.
    if (broken) return;
    broken = true;
    if (HangingStrand* s = _joint2Ds.Get()) {
        s->Release1();
        s->Release2();
        // It frays where it was tied, at both ends, as it starts to fall.
        if (!s->points.empty()) {
            BoardFx::RopeSnap(s->points.front());
            BoardFx::RopeSnap(s->points.back());
        }
    }
    BlockerArt::Play("ropeBreak");
}

}  // namespace nGame::nGameComponent
