#pragma once
// A rope or chain drawn as a light verlet strand: points joined by fixed
// lengths that sag and swing under gravity, pinned at each end to a
// transform until that end lets go. It only draws; it never touches the
// bars' physics. Each segment is a child sprite turned along the strand.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/render/SpriteRenderer.h"

namespace nGame::nGameComponent {

class HangingStrand : public engine::Component {
public:
    static constexpr int POINTS = 9;
    static constexpr float GRAVITY = -20.0f;
    static constexpr float SLACK = 1.15f;  // the strand is this much longer than the gap
    static constexpr float FALL_Y = -30.0f;

    engine::Ref<engine::Transform> end1, end2;
    bool end1Held = true, end2Held = true;
    std::vector<engine::Vector3> points, previous;
    std::vector<engine::Ref<engine::SpriteRenderer>> segments;

    // Lays the points between both ends and makes one sprite per segment.
    void Build(engine::Transform* a, engine::Transform* b, const std::string& sprite, float thickness);
    void Release1() { end1Held = false; }
    void Release2() { end2Held = false; }
    bool IsLoose() const { return !end1Held && !end2Held; }
    // One simulation step of `dt` seconds (also run by FixedUpdate).
    void Simulate(float dt);

protected:
    void FixedUpdate() override;

private:
    float segmentLength = 0.1f;
    void Pin();
    void Draw();
};

}  // namespace nGame::nGameComponent
