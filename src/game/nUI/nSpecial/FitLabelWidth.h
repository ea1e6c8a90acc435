#pragma once
// Keeps a one-line label inside its rect: when the text (in any language) is
// wider than the rect at the base size, the font shrinks until it fits.
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Label.h"

namespace nUI::nSpecial {

class FitLabelWidth : public engine::Component {
public:
    engine::Ref<engine::Label> label;
    float baseSize = 44;

protected:
    void LateUpdate() override;

private:
    std::string fittedText;
};

}  // namespace nUI::nSpecial
