#pragma once
// One set's page on the endless strip: its title, frame and close button in
// the set's own look, the bar of cards owned, the set's reward and its cards.
// A page id wraps round the set count, so paging on past the last set starts
// again at the first.
#include <vector>

#include "engine/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/nGame/nCollection/CollectionConfig.h"
#include "game/nGame/nCollection/UICollectionCard.h"
#include "game/nGame/nCollection/UICollectionReward.h"
#include "game/nUI/nWidget/CustomSlider.h"
#include "lib/qvm/UIButton.h"
#include "lib/qvm/UIInfinityScrollView.h"

namespace KRV::Collection {

class UICollectionSetPage : public lib::qvm::UIScrollViewInfinityItem {
public:
    static constexpr float CARD_STEP_X = 305, CARD_STEP_Y = 395;
    // Where a card of a set of `count` sits on the page and how large: nine and down to five in rows
    // of three at full size, four or fewer in larger rows of two, every row and the block centred.
    struct Place {
        engine::Vector2 at;
        float scale = 1;
    };
    static Place CardPlace(int index, int count);

    engine::Ref<engine::Label> txtTitle;
    engine::Ref<engine::Image> popup;  // the page frame
    engine::Ref<lib::qvm::UIButton> btnClose;
    engine::Ref<engine::Image> btnCloseImage;
    engine::Ref<nUI::nWidget::CustomSlider> slider;
    engine::Ref<engine::Label> txtProgress;
    engine::Ref<UICollectionReward> reward;
    std::vector<engine::Ref<UICollectionCard>> cards;
    int setId = -1;  // -1 until a set is shown
    CollectionSetConfig config;

    void OnValueChanged(int id) override;
    void SetData(int set);
    void Refresh();
    // The page view it lies on.
    lib::qvm::UIInfinityScrollView* ScrollView();

protected:
    void Start() override;
    void OnEnable() override;

private:
    engine::Ref<lib::qvm::UIInfinityScrollView> scrollView;
};

}  // namespace KRV::Collection
