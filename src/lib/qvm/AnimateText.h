#pragma once
// "Loading", "Loading.", "Loading.." ...: shows a prefix followed by a growing
// part of a text, one more character every 0.2 s of real time, round and round,
// while its object is active.
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Label.h"

namespace lib::qvm {

class AnimateText : public engine::Component {
public:
    static constexpr float STEP_SECONDS = 0.2f;
    engine::Ref<engine::Label> label;  // the label on the same object unless set
    std::string prefix;
    std::string textToAnimate;

protected:
    void OnEnable() override;

private:
    engine::Routine Animate();
    void Show(size_t characters);
    engine::RoutineHandle routine;
};

}  // namespace lib::qvm
