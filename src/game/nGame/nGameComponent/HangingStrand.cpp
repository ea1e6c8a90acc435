/*
 * Simulates and draws a hanging strand. Build lays out the points and makes the sprites, then each
 * fixed step moves the points, pulls overstretched links together and places the sprites along
 * them. Speed is not stored: it is the difference between `points` and `previous`, so the two
 * lists must stay the same length.
 */
#include "game/nGame/nGameComponent/HangingStrand.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "game/nGame/nGameComponent/BlockerArt.h"

namespace nGame::nGameComponent {

using engine::Vector3;

void HangingStrand::Build(engine::Transform* a, engine::Transform* b, const std::string& sprite, float thickness) {
    end1 = a;
    end2 = b;
    Vector3 pa = a ? a->Position() : Vector3{};
    // With no second end all points start at the first one.
    Vector3 pb = b ? b->Position() : pa;
    points.clear();
    for (int i = 0; i < POINTS; ++i) {
        float t = static_cast<float>(i) / (POINTS - 1);
        points.push_back({pa.x + (pb.x - pa.x) * t, pa.y + (pb.y - pa.y) * t, 0});
    }
    // Equal positions mean the strand starts at rest.
    previous = points;
    float gap = std::hypot(pb.x - pa.x, pb.y - pa.y);
    // A gap of 8 gives eight links of 1.15 each; the floor keeps links from shrinking to nothing
    // when the ends coincide.
    segmentLength = std::max(0.05f, gap * SLACK / (POINTS - 1));
    for (auto& s : segments)
        if (s) engine::Destroy(s->GetGameObject());
    segments.clear();
    for (int i = 0; i + 1 < POINTS; ++i) {
        auto* r = BlockerArt::Overlay(GetGameObject(), "Segment", sprite, 1.0f, BlockerArt::OVERLAY_ORDER - 5);
        r->size = {segmentLength * 1.05f, thickness};
        segments.emplace_back(r);
    }
    Draw();
}

void HangingStrand::Pin() {
    if (points.empty()) return;
    // Writing `previous` too keeps a held end from building up speed of its own.
    if (end1Held)
        if (auto* t = end1.Get()) points.front() = previous.front() = Vector3{t->Position().x, t->Position().y, 0};
    if (end2Held)
        if (auto* t = end2.Get()) points.back() = previous.back() = Vector3{t->Position().x, t->Position().y, 0};
}

void HangingStrand::Simulate(float dt) {
    if (points.empty()) return;
    // Past the bottom of the board there is nothing left to draw.
    if (IsLoose() && points.front().y < FALL_Y && points.back().y < FALL_Y) return;
    for (size_t i = 0; i < points.size(); ++i) {
        Vector3 p = points[i];
        Vector3 v{(p.x - previous[i].x) * 0.98f, (p.y - previous[i].y) * 0.98f, 0};
        previous[i] = p;
        // At a step of 0.02 s gravity adds -0.008 to y, on top of 98% of the last movement.
        points[i] = {p.x + v.x, p.y + v.y + GRAVITY * dt * dt, 0};
    }
    // Shortening one link stretches its neighbours, so several passes are needed to settle.
    for (int iter = 0; iter < 6; ++iter) {
        Pin();
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            Vector3& a = points[i];
            Vector3& b = points[i + 1];
            float dx = b.x - a.x, dy = b.y - a.y;
            float d = std::hypot(dx, dy);
            if (d < 1e-6f || d <= segmentLength) continue;  // a strand goes slack, it does not push
            float k = (d - segmentLength) / d * 0.5f;
            bool aPinned = i == 0 && end1Held, bPinned = i + 2 == points.size() && end2Held;
            // A link of 1.5 with length 1 moves both ends by 0.25; if one end is held, the other
            // moves the full 0.5.
            float ka = aPinned ? 0 : (bPinned ? 2 * k : k), kb = bPinned ? 0 : (aPinned ? 2 * k : k);
            a.x += dx * ka;
            a.y += dy * ka;
            b.x -= dx * kb;
            b.y -= dy * kb;
        }
    }
    Pin();
    Draw();
}

void HangingStrand::Draw() {
    for (size_t i = 0; i < segments.size() && i + 1 < points.size(); ++i) {
        auto* r = segments[i].Get();
        if (!r) continue;
        Vector3 a = points[i], b = points[i + 1];
        engine::Transform* t = r->GetTransform();
        t->SetPosition({(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, 0});
        t->SetEulerAngles({0, 0, std::atan2(b.y - a.y, b.x - a.x) * 57.29578f});
    }
}

void HangingStrand::FixedUpdate() {
    Simulate(engine::Time::FixedDeltaTime());
}

}  // namespace nGame::nGameComponent
