/*
 * Draws one row of a ranking together with the reward widget inside it. SetData writes the name
 * and score and hands the rank to SetRank, which chooses between medal and number and then has
 * SetupReward look up the reward band of that rank. SetupReward leaves the band's items in
 * `rewards`, and ShowToolTip sends those out as an event, so a row has nothing to show in a
 * tooltip until a rank has been set. RewardInfoView copies the inherited item info into its own
 * image and label.
 */
#include "game/nGame/nTournament/TournamentRecord.h"

#include "game/nGame/nConfig/RewardDefinitionExtension.h"
#include "game/nGame/nGameEvent/EventDispatcher.h"
#include "game/nGame/nTournament/TournamentConfig.h"
#include "game/nGame/nTournament/TournamentManager.h"
#include "game/nUI/nSetting/PopupWidgets.h"
#include "lib/qvm/UIButton.h"

namespace KRV::Tournament {

using nGame::nConfig::RewardDefinitionExtension;

RewardInfoView* RewardInfoView::Create(engine::GameObject* parent, const std::string& name, engine::Vector2 at,
                                       float iconSize, float fontSize) {
    using W = nUI::nSetting::PopupWidgets;
    engine::GameObject* go = engine::GameObject::CreateUI(name, parent);
    go->GetRectTransform()->anchoredPosition = at;
    go->GetRectTransform()->sizeDelta = {iconSize, iconSize};
    auto* view = go->AddComponent<RewardInfoView>();
    view->icon = W::AddImage(engine::GameObject::CreateUI("Icon", go), "", {iconSize, iconSize}, {0, 0});
    view->icon->raycastTarget = true;  // the widget's button takes taps through it
    view->amount =
        W::Label(go, "TxtAmount", "", {iconSize + 60, fontSize + 10}, {0, -iconSize / 2 + fontSize / 4}, fontSize);
    return view;
}

void RewardInfoView::Show(const nGame::nConfig::RewardDefinition& item) {
    SetReward(item, true);
}

void RewardInfoView::SetReward(const nGame::nConfig::RewardDefinition& item, bool isIgnoreAlignment) {
    // The base call comes first because the next two lines draw what it leaves in imgItemInfo and
    // txtItemInfo.
    RewardInfoController::SetReward(item, isIgnoreAlignment);
    if (engine::Image* i = icon.Get()) i->sprite = imgItemInfo.sprite;
    if (engine::Label* l = amount.Get()) l->SetText(txtItemInfo.text);
}

void RewardInfoView::ShowPicture(const std::string& sprite) {
    imgItemInfo.sprite = sprite;
    txtItemInfo.text.clear();
    if (engine::Image* i = icon.Get()) i->sprite = sprite;
    if (engine::Label* l = amount.Get()) l->SetText("");
}

void TournamentRecord::SetData(int r, const std::string& name, int s) {
    SetRank(r);
    if (engine::Label* l = txtName.Get()) l->SetText(name);
    if (engine::Label* l = txtScore.Get()) l->SetText(std::to_string(s));
    score = s;
}

void TournamentRecord::SetRank(int r) {
    rank = r;
    if (engine::Label* l = txtRank.Get()) l->SetText(std::to_string(r));
    // All medals go off first, so a row that moves from rank 1 to rank 2 does not keep both.
    for (auto& medal : topGOs)
        if (engine::GameObject* go = medal.Get()) go->SetActive(false);
    // Keeps r - 1 inside topGOs. With three medals, rank 3 lights topGOs[2], while ranks 0 and 4
    // light none and show their number.
    const bool medalled = r >= 1 && r <= static_cast<int>(topGOs.size());
    if (medalled)
        if (engine::GameObject* go = topGOs[r - 1].Get()) go->SetActive(true);
    // The medal carries the rank; the number shows only below the medals.
    if (engine::Label* l = txtRank.Get()) l->GetGameObject()->SetActive(!medalled);
    SetupReward(r);
}

void TournamentRecord::SetupReward(int r) {
    TournamentConfig* config = TournamentManager::Config();
    const TournamentRanking* band = config ? config->GetRankReward(r) : nullptr;
    RewardInfoView* view = reward.Get();
    if (!view) return;
    auto* button = view->GetComponent<lib::qvm::UIButton>();
    if (!band || band->Reward().empty()) {
        // Emptying the list also makes ShowToolTip return early for a row without a reward.
        rewards.clear();
        view->GetGameObject()->SetActive(false);
        return;
    }
    view->GetGameObject()->SetActive(true);
    rewards = band->Reward();
    // The list is not empty here, so front() is valid. A single item is drawn as itself and its
    // button is disabled; two or more show the band's chest, and the button opens the tooltip.
    if (rewards.size() < 2) {
        view->Show(rewards.front());
        if (button) button->SetEnabled(false);
    } else {
        view->ShowPicture(band->chest);
        if (button) button->SetEnabled(true);
    }
}

void TournamentRecord::ShowToolTip() {
    RewardInfoView* view = reward.Get();
    if (!view || rewards.empty()) return;
    nGame::nGameEvent::EventShowToolTip e;
    e.parent = view->GetTransform();
    e.rewards = rewards;
    nGame::nGameEvent::EventDispatcher::Raise(e);
}

}  // namespace KRV::Tournament
