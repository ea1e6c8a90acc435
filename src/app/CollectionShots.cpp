#include "app/CollectionShots.h"

#include <algorithm>

#include "engine/Clock.h"
#include "game/nGame/nCollection/CollectionDataHandler.h"
#include "game/nGame/nCollection/CollectionManager.h"
#include "game/nGame/nCollection/PopupCollectionInfo.h"
#include "game/nGame/nCollection/PopupCollectionIntro.h"
#include "game/nGame/nCollection/PopupCollectionStarChests.h"
#include "game/nGame/nCollection/PopupCompleteCollectionSet.h"
#include "game/nGame/nCollection/UICollectionSetPage.h"
#include "game/nGame/nData/PersistentData.h"

namespace app {

using KRV::Collection::CollectionCardLog;
using KRV::Collection::CollectionManager;
using nGame::nConfig::TypeReward;
using nGame::nData::PersistentData;

const std::vector<std::string>& CollectionShotNames() {
    static const std::vector<std::string> names = {
        "collection",       "collection_set",          "card_info",
        "collection_intro", "collection_set_complete", "collection_star_chests"};
    return names;
}

bool IsCollectionShot(const std::string& name) {
    const auto& n = CollectionShotNames();
    return std::find(n.begin(), n.end(), name) != n.end();
}

void PrepareCollectionShot() {
    PersistentData::SessionCount().SetValue(std::max(3, PersistentData::SessionCount().Value()));
    PersistentData::PlayingLevel().SetValue(std::max(45, PersistentData::PlayingLevel().Value()));
    // This window's cycle already under way: no reset, no intro pack.
    PersistentData::CollectionLastSchedule().SetValue(KRV::Collection::CollectionDataHandler::GetRoutineSchedule(
        engine::Clock::UnixSeconds(engine::Clock::UtcNow())));
    PersistentData::CollectionPlayedIntro().SetValue(true);
}

namespace {
// Set 1 complete and claimed (seen); set 0 with six cards, one of them three times and one twice (new);
// a few cards of sets 2 and 4 (new); stars for the first chest.
void SeedCards(bool claimed) {
    auto* data = CollectionManager::DataHandler();
    if (!data || !data->LoadedCollection()) return;
    std::vector<CollectionCardLog> cards;
    for (int c = 0; c < 9; ++c)
        cards.push_back({1, c, 0});
    for (int c : {0, 1, 1, 1, 2, 2, 3, 5, 8})
        cards.push_back({0, c, 0});
    for (int c : {0, 4, 6})
        cards.push_back({2, c, 0});
    cards.push_back({4, 1, 0});
    // A shorter collection (a remote window's) keeps the cards it has.
    std::erase_if(cards, [&](const CollectionCardLog& card) { return !data->GetCardConfig(card); });
    data->AddPackToQueue(TypeReward::card_pack_5, 1);
    data->CollectCard(cards, TypeReward::card_pack_5);
    if (claimed) data->BookSet(1);
    data->ViewCard(1);
    // Stars enough for the first chest, short of the second.
    PersistentData::CollectionStarCollected().SetValue(80);
}
}  // namespace

void OpenCollectionShot(const std::string& name) {
    CollectionManager* manager = CollectionManager::Instance();
    if (!manager) return;
    if (name == "collection_intro") {
        PersistentData::CollectionPlayedIntro().SetValue(false);
        if (auto* intro = manager->GetPopupCollectionIntro()) intro->SShow();
        return;
    }
    SeedCards(name != "collection_set_complete");
    if (name == "collection_set_complete") {
        // Shown straight away, as the chain would show it, over whatever the day's visit queued first.
        auto* data = CollectionManager::DataHandler();
        auto* popup = CollectionManager::GetPopupCompleteCollectionSet();
        const auto* set = data ? data->GetSetConfig(1) : nullptr;
        const auto* reward = data ? data->GetSetReward(1) : nullptr;
        if (!popup || !set || !reward) return;
        popup->SetData(set->sprite, *reward, [] {
            if (auto* d = CollectionManager::DataHandler()) d->CollectSet(1);
        });
        popup->SShow();
        return;
    }
    if (name == "collection_star_chests") {
        manager->ShowPopupStarChest();
        return;
    }
    if (name == "collection") {
        manager->ShowPanelCollection();
        return;
    }
    manager->ShowPopupSetInfo(0);
    if (name != "card_info") return;
    auto* pages = KRV::Collection::PopupCollectionInfo::gInstance();
    if (!pages || !pages->scrollView) return;
    // The middle page's card owned three times.
    for (const auto& item : pages->scrollView->items)
        if (auto* page = dynamic_cast<KRV::Collection::UICollectionSetPage*>(item.Get()); page && page->ID == 0)
            if (page->cards.size() > 1 && page->cards[1]) page->cards[1]->OnClick();
}

}  // namespace app
