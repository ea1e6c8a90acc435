#pragma once
// The shop's paged carousel of offers on a horizontal scroll view: a released
// drag settles on a page (a drag past a tenth of a page moves one page on),
// the page indicator follows, and with autoSnapTime set the carousel moves one
// page on after that many seconds of stillness, wrapping from the last page to
// the first. Pages are counted in cell widths, the grid's cells being as wide
// as the view.
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"

namespace KRV::Sale {

class CustomScrollView : public engine::Component {
public:
    engine::Ref<engine::GridLayoutGroup> grid;
    float autoSnapTime = 0;  // 0: no auto-advance
    engine::Ref<engine::Toggle> toggleTemplate;
    // Makes one more page indicator beside the template (the template's builder).
    std::function<engine::Toggle*(engine::GameObject* parent)> makeToggle;
    std::map<const engine::GameObject*, engine::Ref<engine::Toggle>> snapToggles;
    std::vector<engine::Ref<engine::GameObject>> children;
    engine::Ref<engine::RectTransform> contentRect;
    std::optional<float> movingTo;
    engine::Ref<engine::ScrollRect> scrollRect;
    std::optional<float> startDrag;
    float timeInternal = 0;

    void Init();
    void GetChildren();
    void Refresh();
    // Settles on a page: the nearest one, or after a drag from `dragFrom` the next or previous one.
    void Snap(std::optional<float> dragFrom);
    void MoveToChild(engine::GameObject* go);
    // The page at a content x, in cell widths.
    int Page(float x) const;
    float CellWidth() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine CellSize();
    engine::Routine AutoAdvance();
    void OnBeginDrag();
    void OnEndDrag();
    void OnValueChanged();

    engine::RoutineHandle autoSnap;
    int beginId = -1, endId = -1, valueId = -1;
};

}  // namespace KRV::Sale
