#pragma once
// The popup in which one card pack opens: the pack waits for a tap, opens and
// deals its cards onto a fixed layout, turns them over, and a second tap
// collects them, a star token labelled with its stars rising from every card
// that paid any. The cards were drawn and booked before it showed; it only
// presents them, and it destroys itself when it closes.
#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/nGame/nCollection/CollectionCardLog.h"
#include "game/nGame/nCollection/CollectionDataHandler.h"
#include "game/nGame/nConfig/ConfigTypes.h"
#include "lib/qvm/PopupUI.h"

namespace KRV::Collection {

class UICollectionCard;

class PopupOpenCardPack : public lib::qvm::PopupUI<PopupOpenCardPack> {
public:
    static constexpr const char* TEMPLATE = "Popups/PopupOpenCardPack";
    static constexpr const char* FX_BACKGROUND = "Collection/CardBackgroundFX";
    static constexpr const char* FX_COLLECT = "Collection/CardCollectFX";
    static constexpr int MAX_CARDS = 6;
    static inline const engine::Vector2 DEAL_FROM{0, -660};

    engine::Ref<engine::Label> txtTap;
    // The pack itself: its look follows the skin, its animator takes "Idle" and "Open".
    engine::Ref<engine::Animator> animPackController;
    engine::Ref<engine::Image> packImage;
    std::string skin;
    // The frame behind the pack, triggered "Open" as the pack opens.
    engine::Ref<engine::Animator> animPackAnimator;
    engine::Ref<engine::GameObject> cardGroup;
    std::vector<engine::Ref<UICollectionCard>> cards;
    std::string fxBackgroundCard = FX_BACKGROUND;
    std::string fxCollect = FX_COLLECT;
    engine::Ref<engine::Transform> content;
    bool isAnim = false;
    int stage = 0;
    int cardCount = 0;
    std::function<void()> OnHide;
    // What booking each card did: its stars are the tokens it sends.
    std::vector<CardBooking> bookings;

    // The popup of this scene, made on first use.
    static PopupOpenCardPack* Obtain();

    void SetData(nGame::nConfig::TypeReward type, const std::vector<CollectionCardLog>& cardConfigs,
                 const std::vector<CardBooking>& booked, std::function<void()> onHide);
    void SShow() override;
    void HHide() override;
    // The tap target.
    void OnClick();
    engine::Vector2 GetCardPosition(int cardIndex) const { return CardPosition(cardCount, cardIndex); }

    // Where card i of a pack of n lies; (0, 0) outside the table.
    static engine::Vector2 CardPosition(int count, int cardIndex);
    static const char* SkinOf(nGame::nConfig::TypeReward type);
    static std::string SkinSprite(const std::string& skin);

    static void RegisterTemplates();

private:
    void Stage0();
    void Stage2();
    engine::Routine IEOpenPack();
    engine::Routine IECollect();
    void ScaleTapLabel(float to, float seconds, engine::Ease ease, std::function<void()> done = {});
    bool closed = false;
};

}  // namespace KRV::Collection
