/*
 * Looks the labels up anew on each write, so one added later gets its text at the next refresh.
 */
#include "game/nLocalization/LocalizedMultipleText.h"

#include "engine/GameObject.h"
#include "engine/ui/Label.h"

namespace nLocalization {

void LocalizedMultipleText::Write(const std::string& text) {
    for (engine::Label* l : GetGameObject()->GetComponentsInChildren<engine::Label>(false))
        l->SetText(text);
}

}  // namespace nLocalization
