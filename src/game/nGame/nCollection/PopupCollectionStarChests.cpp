/*
 * Sells nothing itself but presents the star chests: it binds the configured chests to the
 * widgets, shows the star count and answers tooltip events raised from its own chests. Showing
 * binds once and then refreshes the count and the active widgets.
 */
#include "game/nGame/nCollection/PopupCollectionStarChests.h"

#include "game/nGame/nCollection/CollectionDataHandler.h"
#include "game/nGame/nCollection/CollectionManager.h"
#include "game/nGame/nGameEvent/EventDispatcher.h"

namespace KRV::Collection {

namespace ev = nGame::nGameEvent;

void PopupCollectionStarChests::Awake() {
    PopupUI<PopupCollectionStarChests>::Awake();
    // The copy never subscribes, and the listening flag keeps OnDestroy from removing a listener
    // that was not added.
    if (gInstance() != this) return;  // a second copy goes away
    ev::EventDispatcher::AddListener(this, &PopupCollectionStarChests::OnShowToolTip);
    listening = true;
}

void PopupCollectionStarChests::OnDestroy() {
    if (listening) ev::EventDispatcher::RemoveListener(this, &PopupCollectionStarChests::OnShowToolTip);
    listening = false;
    PopupUI<PopupCollectionStarChests>::OnDestroy();
}

void PopupCollectionStarChests::OnShowToolTip(const ev::EventShowToolTip& e) {
    // The event is everyone's: other features' chests raise it too.
    if (!IsShow() || !chestToolTip || !e.parent) return;
    // Climbs from the event's transform to the root and accepts it only if this popup is on the
    // way.
    bool inside = false;
    for (engine::Transform* t = e.parent; t && !inside; t = t->Parent())
        inside = t == GetTransform();
    if (!inside) return;
    chestToolTip->Init(e.rewards);
    chestToolTip->Show(e.parent->Position(), UIChestToolTip::ArrowDirection::Down, true);
}

void PopupCollectionStarChests::SShow() {
    if (chestToolTip) chestToolTip->Hide();
    CollectionDataHandler* data = CollectionManager::DataHandler();
    const CollectionConfig* config = data ? data->LoadedCollection() : nullptr;
    // The flag is set only once a configuration exists, so an earlier show leaves the binding to a
    // later one. With three chests configured and five widgets, the last two are switched off.
    if (!isInited && config) {
        isInited = true;
        for (size_t i = 0; i < chestList.size(); ++i) {
            UICollectionStarChest* chest = chestList[i].Get();
            if (!chest) continue;
            const bool used = i < config->starChests.size();
            chest->GetGameObject()->SetActive(used);
            if (used) chest->SetData(config->starChests[i], "chest_" + std::to_string(i + 1));
        }
    }
    PopupUI<PopupCollectionStarChests>::SShow();
    Refresh();
}

void PopupCollectionStarChests::Refresh() {
    CollectionDataHandler* data = CollectionManager::DataHandler();
    if (txtStar) txtStar->SetText(std::to_string(data ? data->CurrentStar() : 0));
    for (const auto& ref : chestList)
        if (UICollectionStarChest* chest = ref.Get(); chest && chest->GetGameObject()->ActiveSelf()) chest->Refresh();
}

}  // namespace KRV::Collection
