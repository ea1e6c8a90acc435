#pragma once
// The animated "LOADING" label of the loading screen: the localized word with
// one, two, three, then no dots, a step every 0.3 s of game time while the
// label is active.
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/ui/Label.h"

namespace nUI::nBoot {

class TextLoading : public engine::Component {
public:
    static constexpr float STEP = 0.3f;
    engine::Ref<engine::Label> textLoading;
    std::string strLoading;

    // The label's next text from its current one.
    static std::string NextText(const std::string& current, const std::string& word);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine DotCycle();
    engine::RoutineHandle cycle;
};

}  // namespace nUI::nBoot
