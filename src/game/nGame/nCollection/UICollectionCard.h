#pragma once
// One collection card as the screens show it: its picture and name, the frame
// of a locked or owned card (gold cards have their own), the star row of its
// tier, the new badge and the ribbon counting the copies owned. The pack
// popup deals these face down and turns them over.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/nGame/nCollection/CollectionCardLog.h"
#include "game/nGame/nCollection/CollectionConfig.h"
#include "lib/qvm/UIButton.h"

namespace KRV::Collection {

class CollectionDataHandler;

class UICollectionCard : public engine::Component {
public:
    static constexpr const char* TEMPLATE = "Collection/UICollectionCard";
    static constexpr float FLIP_SECONDS = 0.12f;

    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Image> shinyEffect;
    engine::Ref<engine::GameObject> lockNormal, lockGold;
    engine::Ref<engine::Label> txtName;
    engine::Ref<engine::GameObject> unlockNormal, unlockGold;
    std::vector<engine::Ref<engine::GameObject>> starsTier;  // index = tier, 0 = gold
    engine::Ref<engine::GameObject> newGO;
    engine::Ref<engine::Image> ribbonImg;
    engine::Ref<engine::Label> txtCount;
    std::string star = "ui/icon_star";
    std::string lockStar = "ui/icon_star_empty";
    // The back the pack deals it with; "Open" turns the card over.
    engine::Ref<engine::GameObject> cardBack;
    engine::Ref<engine::Animator> animator;
    engine::Ref<lib::qvm::UIButton> button;

    CollectionCardConfig config;
    CollectionCardLog address;
    std::string cardRibbon;
    bool hasAddress = false;

    void SetData(const CollectionCardLog& cardAddress, const std::string& ribbon);
    void SetStar(int tier);
    void Refresh();
    void SetFrame(bool isUnlock, bool isGold);
    void SetRibbon(int progress, const std::string& ribbon);
    void SetupStarUnlock(bool isUnlock);
    void SetView(bool isView);
    // An editor preview of a tier and a copy count, with no card data.
    void TestSetStatus(int tier, int progress);
    // Stars a duplicate is worth: 0 without an address or with at most one copy owned.
    int Star();

    // A clickable card opens its enlarged view when pressed.
    void SetClickable(bool isClickable);
    void OnClick();

    // Face down (dealt) or turned over; Open plays the turn.
    void ShowBack(bool back);
    void Open();

    // The shipped card widget's template.
    static void RegisterTemplates();

private:
    static CollectionDataHandler* DataHandler();
};

}  // namespace KRV::Collection
