/*
 * Watches the label's text every frame and, only when it differs from the last text handled,
 * measures it again and sets the font size.
 */
#include "game/nUI/nSpecial/FitLabelWidth.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"

namespace nUI::nSpecial {

void FitLabelWidth::LateUpdate() {
    engine::Label* l = label.Get();
    if (!l || l->Text() == fittedText) return;
    fittedText = l->Text();
    // Measuring has to start from the base size; otherwise a font shrunk for a long text would
    // stay small for a short one.
    l->fontSize = baseSize;
    const float width = l->GetGameObject()->GetRectTransform()->sizeDelta.x;
    const float wanted = l->PreferredSize().x;
    // A text 800 wide in a rect of 400 at base size 44 gets 44 * 400 / 800 = 22. The size never
    // drops below 1.
    if (wanted > width && wanted > 0) l->fontSize = std::max(1.0f, baseSize * width / wanted);
}

}  // namespace nUI::nSpecial
