#pragma once
// The enlarged card: a copy of the pressed card rises from where it lay to the
// middle of the screen, and a tap sends it back before the popup closes.
#include <functional>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "game/nGame/nCollection/UICollectionCard.h"
#include "lib/qvm/PopupUI.h"

namespace KRV::Collection {

class PopupShowCardInfo : public lib::qvm::PopupUI<PopupShowCardInfo> {
public:
    static constexpr const char* TEMPLATE = "Popups/PopupShowCardInfo";
    static constexpr float MOVE_SECONDS = 0.5f;
    static constexpr float HINT_SECONDS = 0.2f;

    engine::Ref<engine::GameObject> cardContainer;
    engine::Ref<engine::RectTransform> cardDemo;  // where the copy goes and how big it gets
    engine::Ref<engine::GameObject> tapToContinue;
    engine::Ref<UICollectionCard> cardClone;
    engine::Vector2 startPoint;
    engine::Vector3 startScale = engine::Vector3::One();  // the card's size on its page (a short set's are larger)
    bool isAnim = false;
    std::function<void()> OnHide;

    void CreateCard(UICollectionCard* card, std::function<void()> onHide);
    void SShow() override;
    void HHide() override;
};

}  // namespace KRV::Collection
