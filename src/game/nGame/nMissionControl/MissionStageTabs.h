#pragma once
// The stage tabs and pages of both mission popups. A page shows the missions of one stage as pooled rows; the
// pages stand side by side in a container that slides to the chosen tab. Pages, tabs and rows are pooled:
// hidden and reused, with copies made from their templates only when more are needed than exist. Each
// feature derives its page (which missions a stage shows) and its tabs (what a refresh adds).
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/TweenShortcuts.h"
#include "game/nGame/nMissionControl/MissionScreens.h"
#include "lib/qvm/UIToggleButton.h"
#include "lib/qvm/UIToggleGroup.h"

namespace KRV::MissionScreens {

// The first hidden member of `pool`, or a new one made from `templateName` under `parent`.
template <typename T>
T* TakeFromPool(std::vector<engine::Ref<T>>& pool, const std::string& templateName, engine::GameObject* parent) {
    for (const auto& ref : pool)
        if (T* live = ref.Get(); live && !live->GetGameObject()->ActiveSelf()) return live;
    engine::GameObject* go = parent ? engine::Templates::Instantiate(templateName, parent) : nullptr;
    T* made = go ? go->template GetComponent<T>() : nullptr;
    if (made) pool.emplace_back(made);
    return made;
}

// One stage's page: its rows, one per shown mission.
template <typename Row>
class UIStageInfoBase : public engine::Component {
public:
    std::vector<engine::Ref<Row>> missions;
    std::string rowTemplate;                   // where copies of a row come from
    engine::Ref<engine::GameObject> rowsRoot;  // where the rows stand
    int myStageIdx = 0;

    // The missions of the stage that are shown now, in order.
    virtual std::vector<int> ShownMissions(int stageIdx) const = 0;

    void SetData(int stageIdx) {
        myStageIdx = stageIdx;
        for (const auto& ref : missions)
            if (Row* row = ref.Get()) row->GetGameObject()->SetActive(false);
        for (int missionIdx : ShownMissions(stageIdx)) {
            Row* row = TakeFromPool(missions, rowTemplate, rowsRoot.Get());
            if (!row) return;
            row->SetData(stageIdx, missionIdx);
            row->GetGameObject()->SetActive(true);
        }
    }

    // Every shown row refreshes.
    void Refresh() {
        for (const auto& ref : missions)
            if (Row* row = ref.Get(); row && row->GetGameObject()->ActiveSelf()) row->Refresh();
    }

    // A shown row waits for its claim.
    bool HasClaim() const {
        for (const auto& ref : missions)
            if (const Row* row = ref.Get();
                row && row->GetGameObject()->ActiveSelf() && row->claimGroup && row->claimGroup->ActiveSelf())
                return true;
        return false;
    }
};

// The tabs and the sliding pages of a popup.
template <typename Page>
class UIStageAndMissionBase : public engine::Component {
public:
    static constexpr float SLIDE_TIME = 0.25f;

    engine::Ref<engine::RectTransform> stageContainer;
    std::vector<engine::Ref<Page>> stageUIs;
    std::string pageTemplate;
    engine::Ref<lib::qvm::UIToggleGroup> toggleGroup;
    std::vector<engine::Ref<lib::qvm::UIToggleButton>> stageButtons;
    std::string buttonTemplate;
    engine::Ref<engine::GameObject> buttonsRoot;
    float stageUIWidth = 0;

    virtual int StageCount() const = 0;

    void SetupData() {
        if (!stageUIs.empty())
            if (Page* first = stageUIs.front().Get())
                stageUIWidth = first->GetGameObject()->GetRectTransform()->sizeDelta.x;
        for (const auto& ref : stageUIs)
            if (Page* page = ref.Get()) page->GetGameObject()->SetActive(false);
        for (const auto& ref : stageButtons)
            if (lib::qvm::UIToggleButton* b = ref.Get()) b->GetGameObject()->SetActive(false);
        lib::qvm::UIToggleGroup* group = toggleGroup.Get();
        if (group) group->ClearToggles();
        const int n = StageCount();
        for (int i = 0; i < n; ++i) {
            if (Page* page =
                    TakeFromPool(stageUIs, pageTemplate, stageContainer ? stageContainer->GetGameObject() : nullptr)) {
                if (stageUIWidth <= 0) stageUIWidth = page->GetGameObject()->GetRectTransform()->sizeDelta.x;
                page->GetGameObject()->GetRectTransform()->anchoredPosition = {stageUIWidth * static_cast<float>(i), 0};
                page->SetData(i);
                page->GetGameObject()->SetActive(true);
            }
            if (lib::qvm::UIToggleButton* tab = TakeFromPool(stageButtons, buttonTemplate, buttonsRoot.Get())) {
                if (auto* caption = TabCaption(tab->GetGameObject())) caption->SetValue(std::to_string(i + 1));
                tab->GetGameObject()->SetActive(true);
                tab->ToggleUI(false);
                if (group) group->AddToggle(tab, i);
            }
        }
        if (!group) return;
        group->onValueChange.RemoveAllListeners();
        engine::Ref<UIStageAndMissionBase> self(this);
        group->onValueChange.AddListener([self](int id) {
            if (UIStageAndMissionBase* s = self.Get()) s->ClickButtonStage(id);
        });
        group->currentToggle.Reset();
        group->OnValueChange(0);
    }

    // The pages slide so that stage `i` fills the view.
    void ClickButtonStage(int i) {
        engine::RectTransform* container = stageContainer.Get();
        if (!container) return;
        engine::Tweens::AnchorPos(container, {-stageUIWidth * static_cast<float>(i), container->anchoredPosition.y},
                                  SLIDE_TIME)
            .SetEase(engine::Ease::InOutSine);
    }

    // The chosen tab's id, -1 for none.
    int SelectedStage() const {
        const lib::qvm::UIToggleGroup* group = toggleGroup.Get();
        const lib::qvm::UIToggleButton* current = group ? group->currentToggle.Get() : nullptr;
        return current ? current->id : -1;
    }
    void SelectStage(int i) {
        if (lib::qvm::UIToggleGroup* group = toggleGroup.Get()) group->OnValueChange(i);
    }

    // The tab of stage `i`, or nullptr.
    engine::GameObject* TabOf(int i) const {
        for (const auto& ref : stageButtons)
            if (const lib::qvm::UIToggleButton* b = ref.Get(); b && b->id == i && b->GetGameObject()->ActiveSelf())
                return b->GetGameObject();
        return nullptr;
    }
    // Another stage with a mission to claim when the chosen one has none (a player looks there next); -1 else.
    int StageToClaim() const {
        const int selected = SelectedStage();
        for (const auto& ref : stageUIs)
            if (const Page* page = ref.Get();
                page && page->GetGameObject()->ActiveSelf() && page->myStageIdx == selected && page->HasClaim())
                return -1;
        for (const auto& ref : stageUIs)
            if (const Page* page = ref.Get(); page && page->GetGameObject()->ActiveSelf() && page->HasClaim())
                return page->myStageIdx;
        return -1;
    }

    // Every shown page refreshes its rows.
    virtual void Refresh() {
        for (const auto& ref : stageUIs)
            if (Page* page = ref.Get(); page && page->GetGameObject()->ActiveSelf()) page->Refresh();
    }
};

// A popup's tabs and pages, Stages (a UIStageAndMissionBase) on the tab `strip` with its toggle group: tabs
// made from `tabTemplate` in the strip, pages from `pageTemplate` sliding in `container`.
template <typename Stages>
Stages* AddStages(engine::GameObject* strip, lib::qvm::UIToggleGroup* group, engine::RectTransform* container,
                  const std::string& tabTemplate, const std::string& pageTemplate) {
    auto* stages = strip->AddComponent<Stages>();
    stages->stageContainer = container;
    stages->pageTemplate = pageTemplate;
    stages->toggleGroup = group;
    stages->buttonTemplate = tabTemplate;
    stages->buttonsRoot = strip;
    return stages;
}

}  // namespace KRV::MissionScreens
