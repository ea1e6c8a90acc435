/*
 * Copies the reward model into the widget's image and label, keeping the present picture when the
 * model names none.
 */
#include "game/nGame/nCollection/UICollectionReward.h"

namespace KRV::Collection {

void UICollectionReward::Draw() {
    if (engine::Image* i = icon.Get(); i && !imgItemInfo.sprite.empty()) i->sprite = imgItemInfo.sprite;
    if (engine::Label* l = amount.Get()) l->SetText(txtItemInfo.text);
}

}  // namespace KRV::Collection
