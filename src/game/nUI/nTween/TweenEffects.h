#pragma once
// Every fly effect the runner can serve, and the default templates of them
// (registered once, when the first runner wakes).
#include "game/nUI/nTween/TweenCoin.h"
#include "game/nUI/nTween/TweenHomeIcon.h"
#include "game/nUI/nTween/TweenMissionNotification.h"
#include "game/nUI/nTween/TweenReward.h"
#include "game/nUI/nTween/TweenScrewCollection.h"
#include "game/nUI/nTween/TweenScrewCollectionOld.h"

namespace nUI::nTween {

void RegisterEffectTemplates();

}  // namespace nUI::nTween
