/*
 * Fills its label reference on first need and then reuses it; with no label found, nothing is
 * written.
 */
#include "game/nLocalization/LocalizedTextMeshPro.h"

#include "engine/GameObject.h"

namespace nLocalization {

void LocalizedTextMeshPro::Write(const std::string& text) {
    if (!label) label = GetComponent<engine::Label>();
    if (auto* l = label.Get()) l->SetText(text);
}

}  // namespace nLocalization
