#pragma once
// The burst of points a pursuit claim sends to the point bar: each fly object leaves the claimed row a little
// after the one before and lands on the bar's point icon. The bar is credited once, at the first landing, so
// however many objects fly the count runs once. With no fly objects the bar is credited at once.
#include <functional>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

namespace KRV::MissionPursuit {

struct PointFly {
    static constexpr float FLY_TIME = 0.5f;
    static constexpr float SPREAD = 0.5f;  // the departures share this span

    static void Fly(const std::vector<engine::Ref<engine::GameObject>>& items, engine::Vector3 from,
                    engine::Transform* target, std::function<void()> onFirstArrival);
    // When object k of n leaves.
    static float Delay(int k, int n) { return SPREAD / static_cast<float>(n + 1) * static_cast<float>(k); }
};

}  // namespace KRV::MissionPursuit
