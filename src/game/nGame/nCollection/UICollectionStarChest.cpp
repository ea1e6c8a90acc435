/*
 * Shows a star chest and lets it be bought once the player's current stars reach its price.
 * SetData stores the config and placement that later calls read, Refresh sets the lock, and
 * OnClick repeats the same test before passing both to the manager.
 */
#include "game/nGame/nCollection/UICollectionStarChest.h"

#include "game/nGame/nCollection/CollectionDataHandler.h"
#include "game/nGame/nCollection/CollectionManager.h"
#include "game/nGame/nData/UserDataManager.h"
#include "game/nGame/nGameEvent/EventDispatcher.h"

namespace KRV::Collection {

CollectionDataHandler* UICollectionStarChest::DataHanlder() {
    return CollectionManager::DataHandler();
}

// The lock is not touched here, so Refresh has to follow for it to match the new price.
void UICollectionStarChest::SetData(const CollectionStarChest& cfg, const std::string& chestPlacement) {
    config = cfg;
    placement = chestPlacement;
    hasConfig = true;
    auto* users = nGame::nData::UserDataManager::Instance();
    const auto* chest =
        users ? users->Config().GetChestConfig(static_cast<nGame::nConfig::TypeChest>(cfg.chest)) : nullptr;
    if (chestIcon && chest) chestIcon->sprite = chest->chestClose;
    for (engine::Label* l : {txtRequire1.Get(), txtRequire2.Get()})
        if (l) l->SetText(std::to_string(cfg.starRequire));
}

bool UICollectionStarChest::IsBuyable() const {
    CollectionDataHandler* data = DataHanlder();
    // Exactly the required number is enough; without a data handler the chest stays locked.
    return data && data->CurrentStar() >= config.starRequire;
}

void UICollectionStarChest::Refresh() {
    if (lockBtn) lockBtn->SetActive(!IsBuyable());
}

void UICollectionStarChest::OnClick() {
    // Before SetData there is no real chest to open.
    if (!hasConfig || !IsBuyable()) return;
    if (CollectionManager* m = CollectionManager::Instance()) m->OpenStarChest(config, placement);
}

void UICollectionStarChest::ShowToolTip() {
    nGame::nGameEvent::EventShowToolTip e;
    e.parent = chestIcon ? chestIcon->GetTransform() : GetTransform();
    e.rewards = config.rewards;
    nGame::nGameEvent::EventDispatcher::Raise(e);
}

}  // namespace KRV::Collection
