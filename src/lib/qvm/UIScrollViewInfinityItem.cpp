/*
 * Places a page at offset x id, so offset must be set first: 400 and -2 give -800.
 */
#include "lib/qvm/UIScrollViewInfinityItem.h"

namespace lib::qvm {

void UIScrollViewInfinityItem::OnValueChanged(int id) {
    ID = id;
    engine::RectTransform* rect = rectTransform();
    rect->anchoredPosition = {offset * static_cast<float>(id), rect->anchoredPosition.y};
}

}  // namespace lib::qvm
