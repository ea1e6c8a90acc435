/*
 * Listens to the tabs' buttons from Awake until OnDestroy and routes their clicks, and the initial
 * selection in Start, through ClickTab.
 */
#include "lib/qvm/UITabManager.h"

namespace lib::qvm {

void UITabManager::Awake() {
    engine::Ref<UITabManager> self(this);
    for (auto& tab : tabs) {
        UIButtonTab* b = tab.uiButton.Get();
        if (!b) continue;
        int id = b->onClick.AddListener([self](UIButtonTab* clicked) {
            if (auto* m = self.Get()) m->ClickTab(clicked);
        });
        subscriptions.emplace_back(b, id);
    }
}

void UITabManager::Start() {
    if (!tabs.empty()) ClickTab(tabs[0].uiButton.Get());
}

void UITabManager::OnDestroy() {
    for (auto& [button, id] : subscriptions)
        if (auto* b = button.Get()) b->onClick.RemoveListener(id);
    subscriptions.clear();
}

void UITabManager::ClickTab(UIButtonTab* uiButton) {
    for (size_t i = 0; i < tabs.size(); ++i) {
        Tab& tab = tabs[i];
        // A null button matches no tab, so every tab is switched off.
        bool selected = uiButton && tab.uiButton == uiButton;
        if (auto* b = tab.uiButton.Get()) b->ActiveButton(selected);
        for (auto& content : tab.tabContents)
            if (auto* c = content.Get()) c->SetActive(selected);
        // This runs inside the loop, so listeners are called before later tabs are switched off.
        if (selected) tab.onClick.Invoke();
    }
}

}  // namespace lib::qvm
