#pragma once
// The popup of a lost level (or of a retry while a live event would lose its
// progress). It offers a revive that undoes the cause of the loss, paid in
// coins at a price that rises with each revive in the level or by a rewarded
// video, and otherwise lets the player give up, which costs a life. With
// live-event progress at stake the give-up warns first.
//
// One loss at a time: a loss while the popup is opening or open changes
// nothing, the first reason stands.
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "engine/ui/Label.h"
#include "lib/qvm/PopupUI.h"

namespace nUI::nPopup {

class PopupLose : public lib::qvm::PopupUI<PopupLose> {
public:
    static constexpr const char* TEMPLATE = "Popups/PopupLose";
    static constexpr float OPEN_DELAY = 0.5f;  // seconds of game time before a loss shows
    static constexpr int REASON_RETRY = 4;
    static constexpr int MAX_SLOTS_FOR_REVIVE = 8;
    static constexpr int SHOP_PAGE = 17;

    engine::Ref<engine::Label> txtTitle, txtContent, txtCost;
    std::vector<engine::Ref<engine::GameObject>> arIcons;
    int loseID = 0;
    int cost = 0;
    engine::Ref<engine::GameObject> goContent1, goContent2;
    engine::Ref<engine::GameObject> goIAPOffer, goKeepUpOffer, goSpecialOffer;
    engine::Ref<engine::Transform> pageOffer;
    engine::Ref<engine::Label> txtSpecialOfferTime;
    engine::Ref<engine::GameObject> btnKeepPlaying, btnReviveAds, btnGiveUp, btnRetry, btnKeepStreak;
    int step = 0;
    int loseCount = 0;

    void Show(int loseID);
    void OnClickKeepPlaying();
    void OnClickAdsRevive();
    void OnClickGiveUp();
    void OnClickClose();
    void OnClickRetry();
    void Revive();
    void SetPageOffer();
    static int CountTime(const std::string& dateTime);
    engine::Routine CoShow(int loseID);
    engine::Routine CoSpecialOfferCounter();

    // Opening (waiting its half second) or shown.
    bool IsBusy() const { return opening || IsShow(); }
    // The coin price of the next revive for a reason 0 to 3.
    static int PriceOf(int loseID, int loseCount);

    static void RegisterTemplate();

private:
    // A timed level whose countdown has run out: a revive could not help.
    static bool IsTimeOut(int loseID);

    bool opening = false;
    bool leaving = false;  // a give-up or retry is under way
};

}  // namespace nUI::nPopup
