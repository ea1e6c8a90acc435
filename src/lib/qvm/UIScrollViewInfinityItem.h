#pragma once
// One page of the endless page view. It shows page `ID`, sits at offset x ID on
// the moving strip, and knows its neighbours in the view's chain of five;
// what a page shows for an id is up to the subclass (OnValueChanged).
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"

namespace lib::qvm {

class UIScrollViewInfinityItem : public engine::Component {
public:
    int ID = 0;
    float offset = 0;  // the page width, set by the view
    engine::Ref<UIScrollViewInfinityItem> left, right;

    // Shows page `id`: the id and the x of its place on the strip (y unchanged).
    virtual void OnValueChanged(int id);
    engine::RectTransform* rectTransform() const { return GetGameObject()->GetRectTransform(); }
};

}  // namespace lib::qvm
