/*
 * Draws the wire between two screws and trades their colour ids with a short animation.
 * SetSwapWire comes first: it stores the pair, prepares the material and lays the wire from one
 * screw to the other. SwapColor then works on that stored pair and does nothing if either screw is
 * gone. The material keeps its two colours throughout; a swap moves only the blend between them,
 * while the screws and wire ends are repainted from the traded ids.
 */
#include "game/nGame/nGameComponent/SwapController.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/TweenShortcuts.h"
#include "game/nGame/nData/GameColorConfig.h"
#include "game/nGame/nGameComponent/BlockerArt.h"
#include "game/nGame/nGameComponent/Screw.h"

namespace nGame::nGameComponent {

using engine::Vector3;

// For example, 2.5 gives 2 and 3.5 gives 4.
float SwapController::RoundedAmount(float distance) {
    // nearbyint rounds halves to even in the default rounding mode.
    return std::nearbyint(distance);
}

namespace {
engine::Color ColorOf(const Screw* s) {
    const auto* c = nData::GameColorConfig::GetConfig(s->ScrewId);
    return c ? c->colorScrew : s->colorScrew;
}

// fmod keeps the sign of its input, so -45 stays -45 and becomes 315 here.
float Wrap360(float deg) {
    float d = std::fmod(deg, 360.0f);
    return d < 0 ? d + 360.0f : d;
}
}  // namespace

void SwapController::SetSwapWire(Screw* a, Screw* b) {
    screw1 = a;
    screw2 = b;
    if (!wireSprite) {
        wireSprite =
            BlockerArt::Overlay(GetGameObject(), "Wire", "blocker/swap_wire", 1.0f, BlockerArt::OVERLAY_ORDER - 10);
    }
    if (!wireSprite->material) wireSprite->material = std::make_shared<engine::Material>();
    mat = wireSprite->material;
    if (!a || !b) return;
    mat->SetColor("_ColorA", ColorOf(a));
    mat->SetColor("_ColorB", ColorOf(b));
    Vector3 pa = a->GetTransform()->Position(), pb = b->GetTransform()->Position();
    float dist = std::hypot(pa.x - pb.x, pa.y - pb.y);
    mat->SetFloat("_Amount", RoundedAmount(dist));
    mat->SetFloat("_Transition", 0.0f);
    engine::Transform* t = GetTransform();
    t->SetPosition({(pa.x + pb.x) * 0.5f, (pa.y + pb.y) * 0.5f, 0});
    // Along the direction from the screw further left to the one further right.
    Vector3 from = pa.x < pb.x ? pa : pb, to = pa.x < pb.x ? pb : pa;
    if (pa.x == pb.x) from = pb, to = pa;
    // Going left to right keeps the angle within 90 degrees of level. Screws at (0, 0) and (3, -3)
    // give -45, set as 315, with a distance of about 4.24 and an _Amount of 4.
    float angle = std::atan2(to.y - from.y, to.x - from.x) * 57.29578f;
    t->SetEulerAngles({0, 0, Wrap360(angle)});
    // The wire is drawn in the world frame at the screws' gap.
    wireSprite->size = {std::max(0.2f, dist), 0.3f};
    for (Screw* s : {a, b}) {
        auto* end = BlockerArt::Overlay(s->GetGameObject(), "WireEnd", "blocker/swap_wire_end", 1.0f,
                                        BlockerArt::OVERLAY_ORDER - 9);
        end->color = ColorOf(s);
    }
}

void SwapController::SwapColor() {
    Screw* a = screw1.Get();
    Screw* b = screw2.Get();
    if (!a || !b) return;
    for (Screw* s : {a, b}) {
        engine::Transform* t = s->GetTransform();
        // The screw's first piece pulses; the wire itself stays put.
        engine::Transform* head = nullptr;
        // The wire's own object can be a child of one of the screws, so it is passed over.
        for (int i = 0; i < t->ChildCount() && !head; ++i)
            if (t->GetChild(i)->GetGameObject() != GetGameObject()) head = t->GetChild(i);
        if (!head) continue;
        engine::Tweens::Scale(head, PULSE_SCALE, PULSE_SECONDS)
            .SetLoops(2, engine::LoopType::Yoyo)
            .SetEase(engine::Ease::Linear);
    }
    if (mat) {
        std::shared_ptr<engine::Material> m = mat;
        auto it = m->Floats().find("_Transition");
        // Starting from the material's current blend lets a swap that interrupts another carry on
        // without a jump.
        float from = it == m->Floats().end() ? 0.0f : it->second;
        engine::Tweens::Virtual(from, transition, TRANSITION_SECONDS, [m](float v) {
            m->SetFloat("_Transition", v);
        }).SetEase(engine::Ease::Linear);
    }
    // Holds the target of the next swap. It starts at 1, so the first swap blends from 0 to 1, the
    // second back to 0, and so on.
    transition = std::fabs(transition - 1.0f);
    std::swap(a->ScrewId, b->ScrewId);
    a->UpdateColor();
    b->UpdateColor();
    for (Screw* s : {a, b}) {
        engine::Transform* t = s->GetTransform();
        for (int i = 0; i < t->ChildCount(); ++i)
            if (engine::GameObject* go = t->GetChild(i)->GetGameObject(); go->Name() == "WireEnd")
                if (auto* r = go->GetComponent<engine::SpriteRenderer>()) r->color = ColorOf(s);
    }
    BlockerArt::Play("swapWire");
}

void SwapController::UnlinkWire() {
    GetGameObject()->SetActive(false);
}

}  // namespace nGame::nGameComponent
