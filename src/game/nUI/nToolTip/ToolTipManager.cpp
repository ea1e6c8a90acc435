/*
 * Holds the list of tooltips that register in Start and, when one calls Show, hides the others.
 * Without a manager both calls do nothing, and tooltips work without being exclusive.
 */
#include "game/nUI/nToolTip/ToolTipManager.h"

namespace nUI::nToolTip {

void ToolTipManager::Awake() {
    // The first manager to wake stays current; a later one does not replace it.
    if (!current) current = this;
}

void ToolTipManager::OnDestroy() {
    if (current.Get() == this) current.Reset();
}

void ToolTipManager::AddToolTip(ToolTipBase* toolTip) {
    toolTips.emplace_back(toolTip);
}

void ToolTipManager::OnAnyToolTipShow(ToolTipBase* toolTip) {
    // A copy: a hide may make another tooltip register or go away.
    auto list = toolTips;
    for (auto& ref : list) {
        ToolTipBase* other = ref.Get();
        // Entries of destroyed tooltips stay in the list and are skipped here.
        if (other && other != toolTip) other->Hide();
    }
}

void ToolTipBase::Start() {
    if (ToolTipManager* manager = ToolTipManager::instance()) manager->AddToolTip(this);
}

void ToolTipBase::Show() {
    if (ToolTipManager* manager = ToolTipManager::instance()) manager->OnAnyToolTipShow(this);
}

}  // namespace nUI::nToolTip
