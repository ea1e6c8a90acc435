#pragma once
// The chests bought with the stars duplicates pay: the stars owned, one
// widget per chest, and a tooltip of what a chest holds.
#include <vector>

#include "engine/Ref.h"
#include "engine/ui/Label.h"
#include "game/nGame/nCollection/UICollectionStarChest.h"
#include "game/nGame/nGameEvent/GameEvents.h"
#include "game/nUI/nToolTip/UIChestToolTip.h"
#include "lib/qvm/PopupUI.h"

namespace KRV::Collection {

class PopupCollectionStarChests : public lib::qvm::PopupUI<PopupCollectionStarChests> {
public:
    static constexpr const char* TEMPLATE = "Popups/PopupCollectionStarChests";

    engine::Ref<engine::Label> txtStar;
    std::vector<engine::Ref<UICollectionStarChest>> chestList;
    engine::Ref<UIChestToolTip> chestToolTip;
    bool isInited = false;

    void SShow() override;
    void Refresh();
    void OnClickClose() { HHide(); }
    void OnShowToolTip(const nGame::nGameEvent::EventShowToolTip& e);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool listening = false;
};

}  // namespace KRV::Collection
