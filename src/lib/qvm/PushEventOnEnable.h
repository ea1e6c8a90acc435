#pragma once
// Runs `onEnable` each time its object becomes active.
#include <functional>

#include "engine/Component.h"

namespace lib::qvm {

class PushEventOnEnable : public engine::Component {
public:
    std::function<void()> onEnable;

protected:
    void OnEnable() override {
        if (onEnable) onEnable();
    }
};

}  // namespace lib::qvm
