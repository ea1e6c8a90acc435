#pragma once
// One chest bought with stars: its look, the stars it asks for, and a lock
// while the player has fewer. Pressing it buys it; its reward list shows in
// the star-chest popup's tooltip.
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/nGame/nCollection/CollectionConfig.h"

namespace KRV::Collection {

class CollectionDataHandler;

class UICollectionStarChest : public engine::Component {
public:
    engine::Ref<engine::Image> chestIcon;
    engine::Ref<engine::GameObject> lockBtn;
    engine::Ref<engine::Label> txtRequire1, txtRequire2;
    CollectionStarChest config;
    std::string placement;
    bool hasConfig = false;

    void SetData(const CollectionStarChest& cfg, const std::string& chestPlacement);
    bool IsBuyable() const;
    void Refresh();
    void OnClick();
    void ShowToolTip();

private:
    static CollectionDataHandler* DataHanlder();
};

}  // namespace KRV::Collection
