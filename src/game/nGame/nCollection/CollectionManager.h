#pragma once
// The card collection around the home screen: it loads the running
// collection's table, grants the cycle's intro pack, and on every home visit
// or pack grant shows what is pending, one item at a time and in a fixed order:
// a completed set's reward, the grand prize, then the oldest unopened pack. It
// is also the one entry through which granted packs join the queue. It sits on
// the persistent manager root, so the loaded table and the chain's state
// survive the game scene's reload; its popups are made anew in each scene.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "game/nGame/nCollection/CollectionConfig.h"
#include "game/nGame/nCollection/CollectionSchedule.h"
#include "game/nGame/nConfig/ConfigTypes.h"
#include "game/nGame/nGameEvent/GameEvents.h"

namespace KRV::Collection {

class CollectionDataHandler;
class PanelCollection;
class PopupCollectionInfo;
class PopupCollectionIntro;
class PopupCollectionStarChests;
class PopupCompleteCollectionSet;
class PopupOpenCardPack;
class PopupShowCardInfo;
class UICollectionCard;

class CollectionManager : public engine::Component {
public:
    static constexpr int PRIORITY_INTRO = 4;
    // The pack popup that closes destroys itself; the next one waits this long (real time).
    static constexpr double NEXT_PACK_WAIT = 0.1;
    static constexpr const char* INTRO_PLACEMENT = "collection_intro";

    static CollectionManager* Instance() { return instance.Get(); }
    // Makes the root's manager (once per run).
    static CollectionManager* Create(engine::GameObject* root);
    static CollectionDataHandler* DataHandler();

    void OnPanelHomeOpen(const nGame::nGameEvent::EventHomeOpen& e);
    void OnResetEvent(const nGame::nGameEvent::EventColectionReset& e);
    void OnNewCardPack(const nGame::nGameEvent::EventCollectRewardCardPack& e);

    void AddPackToOpen(nGame::nConfig::TypeReward reward, int value, const std::string& placement);
    void CheckIntro();
    // Shows the next pending item, if the home screen is alone and nothing of the chain is open.
    void CheckPackAndSet();
    // False (nothing shown or spent) when the stars do not suffice.
    bool OpenStarChest(const CollectionStarChest& cfg, const std::string& placement);
    void ShowPanelCollection();
    // The collection's panel can open (its screen exists in this build).
    static bool HasPanelCollection();
    // After a booking or when the set pages close: the panel, where it exists, shows the new state.
    void RefreshPanelCollection();
    // The set pages, opened on set `setId`.
    void ShowPopupSetInfo(int setId);
    // The enlarged copy of `card`; `onHide` runs when it has gone back.
    void ShowCardInfo(UICollectionCard* card, std::function<void()> onHide);
    void ShowPopupStarChest();
    // The screens of this scene, made on first use (the panel and the pages only while a table is loaded).
    PanelCollection* GetPanelCollection();
    PopupCollectionInfo* GetPopupCollectionInfo();
    static PopupShowCardInfo* GetPopupShowCardInfo();
    PopupCollectionIntro* GetPopupCollectionIntro();
    PopupCollectionStarChests* GetPopupCollectionStarChests();
    static PopupCompleteCollectionSet* GetPopupCompleteCollectionSet();

    void LoadAssetBundle();
    void ReleaseAssetBundle();
    bool IsLoading() const { return isLoadingAdressable; }
    const CollectionConfig* LoadedConfig() const { return cacheConfig.get(); }
    // A chain item (pack, set, grand prize) is open or about to open.
    bool IsChainBusy() const;

    // The autoplay's line: active, window, end, cards, stars, sets, queue, cycle.
    static std::string ReportLine();

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void LateUpdate() override;

private:
    void OpenCardPack(nGame::nConfig::TypeReward cardPack);
    void ShowSetComplete(int setId);
    void ShowGrandPrize();
    void ChainItemClosed();
    static bool IsHomeAlone();
    // A set reward, the grand prize or a pack waits to show.
    bool HasPending();
    // Whether the window's reset must come before a pack, remembered for the window covering now.
    bool IsResetDue(CollectionDataHandler& data);

    std::optional<CollectionReference> cacheReference;
    std::shared_ptr<const CollectionConfig> cacheConfig;
    bool isLoadingAdressable = false;
    // A reset asked for the table of the new window; done once no load runs.
    bool reloadPending = false;
    // A set or grand-prize reward popup of the chain is open.
    bool rewardShowing = false;
    // A pack is waiting out NEXT_PACK_WAIT before it opens.
    bool packWaiting = false;
    double packWaitUntil = 0;
    int loadGeneration = 0;
    // IsResetDue reads the saved window back from the store: asked once, then again at the next
    // home opening, reset, or change of the window covering now, not at every frame a pack waits.
    struct ResetDue {
        CollectionSchedule window;
        bool due = false;
    };
    std::optional<ResetDue> resetDue;
    static inline engine::Ref<CollectionManager> instance;
};

}  // namespace KRV::Collection
