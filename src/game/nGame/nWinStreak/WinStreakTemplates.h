#pragma once
// The win streak's pieces other screens host.
#include "engine/GameObject.h"

namespace KRV::Winstreak {

// The draining streak bar, at the left of the lose popup's second page.
engine::GameObject* BuildWinStreakLose(engine::GameObject* parent);

}  // namespace KRV::Winstreak
