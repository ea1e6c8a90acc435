#pragma once
// A smoothed frame-time read-out for testers: "16.7 ms (60 fps)".
#include <string>

#include "engine/Component.h"

namespace lib::qvm {

class FPSDisplay : public engine::Component {
public:
    float deltaTime = 0;  // smoothed frame time, seconds

    std::string DisplayText() const;

protected:
    void Update() override;
};

}  // namespace lib::qvm
