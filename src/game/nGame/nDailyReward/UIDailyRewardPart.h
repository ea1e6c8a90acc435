#pragma once
// Holds one object of a daily reward slot for the popup's layout; no behaviour.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace KRV::DailyReward {

class UIDailyRewardPart : public engine::Component {
public:
    engine::Ref<engine::GameObject> gogo;
};

}  // namespace KRV::DailyReward
