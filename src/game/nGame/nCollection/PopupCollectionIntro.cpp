#include "game/nGame/nCollection/PopupCollectionIntro.h"

#include "engine/PlayerPrefs.h"
#include "game/nGame/nCollection/CollectionCountdown.h"
#include "game/nGame/nCollection/CollectionDataHandler.h"
#include "game/nGame/nCollection/CollectionManager.h"
#include "game/nGame/nData/PersistentData.h"

namespace KRV::Collection {

using nGame::nData::PersistentData;

void PopupCollectionIntro::SShow() {
    PopupUI<PopupCollectionIntro>::SShow();
    if (countdown) StopCoroutine(countdown);
    countdown = StartCoroutine(CollectionCountdown(txtTimeCounter));
}

void PopupCollectionIntro::HHide() {
    const bool wasShown = IsShow();
    PopupUI<PopupCollectionIntro>::HHide();
    // A hide of a hidden intro, or of one whose pack was given, gives nothing: the pack and the flag go together.
    if (wasShown && !PersistentData::CollectionPlayedIntro().Value())
        if (CollectionManager* m = CollectionManager::Instance()) {
            engine::PlayerPrefs::WriteBatch batch;
            PersistentData::CollectionPlayedIntro().SetValue(true);
            m->AddPackToOpen(nGame::nConfig::TypeReward::card_pack_3, 1, CollectionManager::INTRO_PLACEMENT);
            batch.Commit();
        }
    if (countdown) StopCoroutine(countdown);
    countdown = {};
}

}  // namespace KRV::Collection
