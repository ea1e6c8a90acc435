#pragma once
// One set's row on the collection panel: its icon and name, the bar of cards
// owned (or the tick once all are), its reward and a badge counting its new
// cards. Pressing it opens the set's pages.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/nGame/nCollection/UICollectionReward.h"
#include "game/nUI/nWidget/CustomSlider.h"

namespace KRV::Collection {

class UICollectionSetInfo : public engine::Component {
public:
    engine::Ref<engine::Image> icon;
    engine::Ref<nUI::nWidget::CustomSlider> slider;
    engine::Ref<UICollectionReward> reward;
    engine::Ref<engine::Label> txtProgress;
    engine::Ref<engine::GameObject> notiGO;
    engine::Ref<engine::Label> txtNoti;
    engine::Ref<engine::GameObject> tick;
    engine::Ref<engine::Label> txtName;
    int id = 0;

    void SetData(int setId);
    void Refresh();
    void OnClick();
};

}  // namespace KRV::Collection
