#pragma once
// Keeps reward tooltips exclusive: every tooltip registers here, and when one
// shows, every other one that still exists hides at once.
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace nUI::nToolTip {

class ToolTipBase;

class ToolTipManager : public engine::Component {
public:
    static ToolTipManager* instance() { return current.Get(); }

    std::vector<engine::Ref<ToolTipBase>> toolTips;

    // Appended as it is; registering twice is harmless because hiding twice is.
    void AddToolTip(ToolTipBase* toolTip);
    void OnAnyToolTipShow(ToolTipBase* toolTip);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<ToolTipManager> current;
};

// Base of the tooltip kinds: registers with the manager before its first frame
// and tells it when it shows, so only one tooltip is ever visible.
class ToolTipBase : public engine::Component {
public:
    virtual void Show();
    virtual void Hide() = 0;

protected:
    void Start() override;
};

}  // namespace nUI::nToolTip
