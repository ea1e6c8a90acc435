#pragma once
// Plays the tween components below it that carry `tweenId` each time its
// object becomes active (panels built in the editor use it for idle effects).
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/TweenComponent.h"

namespace lib::qvm {

class PlayTweenOnEnable : public engine::Component {
public:
    std::string tweenId = "showOnEnable";
    std::vector<engine::Ref<engine::TweenComponent>> _tweeners;

protected:
    void OnEnable() override;
};

}  // namespace lib::qvm
