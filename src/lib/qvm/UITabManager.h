#pragma once
// Tabs: exactly the selected tab's button mark and contents show. The first
// tab starts selected; selecting a tab raises its onClick (also when it was
// selected already).
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Signal.h"
#include "lib/qvm/UIButtonTab.h"

namespace lib::qvm {

class UITabManager : public engine::Component {
public:
    struct Tab {
        std::string tabId;
        engine::Ref<UIButtonTab> uiButton;
        std::vector<engine::Ref<engine::GameObject>> tabContents;
        engine::Signal<> onClick;
    };
    // Set before the manager wakes (as a template does): it subscribes to the buttons then.
    std::vector<Tab> tabs;

    void ClickTab(UIButtonTab* uiButton);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    std::vector<std::pair<engine::Ref<UIButtonTab>, int>> subscriptions;
};

}  // namespace lib::qvm
