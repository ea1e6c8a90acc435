#pragma once
// Wide screens (tablets, width / height at least 0.65) fit the canvas by its
// height, tall ones (phones) by its width, each time the object is switched on.
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Canvas.h"

namespace lib::qvm {

class CanvasScalerMatch : public engine::Component {
public:
    static constexpr float MATCH_HEIGHT_FROM_ASPECT = 0.65f;
    std::vector<engine::Ref<engine::CanvasScaler>> arAanvasScaler;

    // Makes a canvas keep the rule for its own scaler (the game's canvases all do, so
    // nothing of the reference layout is cut off on a tablet or a very tall phone).
    static CanvasScalerMatch* AddTo(engine::GameObject* canvas);

protected:
    void OnEnable() override;
};

}  // namespace lib::qvm
