/*
 * Runs a reward grant from setup to closing. SetDatas must come first: it resets the state, fills
 * the pooled item objects and stores the callbacks. SShow then either waits for a tap on the chest
 * or calls RewardStep2 at once, which brings the items out and sets isClaim, so that the next tap
 * reaches ClaimItemReward. The claim grants the rewards right away, while the shrinking items
 * count down through ItemShrunk to HHide. Until the claim, rewardDatas and clones share their
 * indices, which is how a reward finds its item on screen.
 */
#include "game/nUI/nReward/PopupReward.h"

#include <algorithm>

#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/TweenShortcuts.h"
#include "engine/ui/Image.h"
#include "game/GameManager.h"
#include "game/nGame/nConfig/GameAllConfig.h"
#include "game/nGame/nConfig/RewardDefinitionExtension.h"
#include "game/nGame/nController/SoundController.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nLocalization/LocalizationController.h"
#include "game/nUI/nButtonCoin/CoinController.h"
#include "game/nUI/nReward/PopupSparks.h"

namespace nUI::nReward {

using engine::GameObject;
using engine::Ref;
using engine::Vector2;
using engine::Vector3;
using nGame::nConfig::RewardDefinition;
using nGame::nConfig::TypeReward;
using SoundType = nGame::nController::SoundController::SoundType;

namespace {
std::string Localized(const char* key) {
    return nLocalization::LocalizationController::GetText(key);
}
}  // namespace

void PopupReward::Awake() {
    PopupUI<PopupReward>::Awake();
    if (lib::qvm::UIButton* button = btnClick.Get()) {
        Ref<PopupReward> self(this);
        button->onClick.AddListener([self] {
            if (PopupReward* popup = self.Get()) popup->OnClickbtnClaim();
        });
    }
}

// The unit is chosen by size and the remainder is dropped: 5400 seconds of unlimited hearts read
// "1h", 90 read "1m" and 45 read "45s".
std::string PopupReward::ItemText(const RewardDefinition& reward) {
    const int value = reward.value;
    switch (reward.type) {
        case TypeReward::heart_unlimited:
            if (value >= 3600) return std::to_string(value / 3600) + "h";
            if (value >= 60) return std::to_string(value / 60) + "m";
            return std::to_string(value) + "s";
        case TypeReward::coin:
            return std::to_string(value);
        default:
            return "x" + std::to_string(value);
    }
}

Vector2 PopupReward::GridPosition(int i, int n) {
    // A single item is centred here; the formula below would put it in the left column at x =
    // -300.
    if (n <= 1) return {0, 0};
    // For n = 5, item 0 lands at (-300, 300) and item 4 at (0, 0), since 4 / 3 = 1 in both terms
    // of y. A short last row fills from the left.
    const float x = static_cast<float>((i % GRID_COLUMNS) - 1) * GRID_STEP;
    const float y = GRID_STEP * static_cast<float>((n - 1) / GRID_COLUMNS - i / GRID_COLUMNS);
    return {x, y};
}

// Only an exact count matches, and the first match wins. On null, RewardStep2 keeps each item's
// current position and uses full scale.
const PopupReward::RewardSpawn* PopupReward::GetSpawnConfig(int count) const {
    for (const RewardSpawn& spawn : spawnsConfig)
        if (spawn.count == count) return &spawn;
    return nullptr;
}

void PopupReward::SetDatas(int type, const std::vector<RewardDefinition>& rewards, const std::string& placement,
                           std::function<void()> complete, std::function<void()> claim) {
    position = placement;
    ChestAnim.Reset();
    if (GameObject* old = myChest.Get()) engine::Destroy(old);
    myChest.Reset();
    // A chest type without a config, or whose template yields nothing, leaves myChest empty, and
    // the popup then runs as if no chest had been asked for.
    if (type != -1) {
        const auto* config =
            nGame::nConfig::GameAllConfig::Instance().GetChestConfig(static_cast<nGame::nConfig::TypeChest>(type));
        GameObject* parent = chestParent ? chestParent->GetGameObject() : nullptr;
        if (config)
            if (GameObject* chest = engine::Templates::Instantiate(config->chestPrefab, parent)) {
                myChest = chest;
                ChestAnim = chest->GetComponentInChildren<engine::Animator>(true);
            }
    }
    if (GameObject* vfx = chestVFX.Get()) vfx->SetActive(false);
    isClaim = false;
    claimed = false;
    // Cleared on each setup, so a caller showing rewards that were already delivered must set it
    // after SetDatas and before the claim.
    alreadyGranted = false;
    shrinking = 0;
    if (engine::Label* hint = btnClick_Txt.Get()) hint->SetText(Localized(HasChest() ? "TAP_TO_OPEN" : "TAP_TO_CLAIM"));
    if (GameObject* s = shield.Get()) s->SetActive(true);
    if (btnClick) btnClick->GetGameObject()->SetActive(true);
    onComplete = std::move(complete);
    onClaim = std::move(claim);
    rewardDatas = rewards;

    // Item objects are reused between grants. Dead references go first, because the loops below
    // use the entries without a null check.
    std::erase_if(clones, [](const Ref<GameObject>& c) { return !c; });
    GameObject* holder = viewport ? viewport->GetGameObject() : GetGameObject();
    for (size_t i = 0; i < rewardDatas.size(); ++i) {
        if (i >= clones.size()) {
            GameObject* made = engine::Templates::Instantiate(prefabRewardITem, holder);
            if (!made) break;
            clones.push_back(made);
        }
        InitRewardItem(clones[i].Get(), rewardDatas[i]);
    }
    // The surplus items sit hidden at the end of the list, which lets RewardStep2 stop at the
    // first inactive one.
    for (size_t i = rewardDatas.size(); i < clones.size(); ++i)
        clones[i]->SetActive(false);

    const int n = static_cast<int>(std::min(rewardDatas.size(), clones.size()));
    for (int i = 0; i < n; ++i) {
        GameObject* item = clones[i].Get();
        if (GameObject* chest = myChest.Get()) {
            // The chest and the items can have different parents, so the starting point is passed
            // on as a world position.
            item->GetTransform()->SetPosition(chest->GetTransform()->Position());
        } else if (engine::RectTransform* rect = item->GetRectTransform()) {
            rect->anchoredPosition = GridPosition(i, n);
        }
    }
}

void PopupReward::InitRewardItem(GameObject* item, const RewardDefinition& reward) {
    item->SetActive(true);
    // Zero scale keeps the item unseen until its tween starts. TweenShow sets the first item back
    // to one, so it has to follow SetDatas.
    item->GetTransform()->SetLocalScale(Vector3::Zero());
    if (auto* label = item->GetComponentInChildren<engine::Label>(true)) label->SetText(ItemText(reward));
    if (auto* image = item->GetComponentInChildren<engine::Image>(true))
        image->sprite = nGame::nConfig::RewardDefinitionExtension::GetRewardIcon(reward);
}

void PopupReward::SShow() {
    // The caption stays off during the base show and becomes active only once that call has
    // returned.
    if (GameObject* caption = textAnim.Get()) caption->SetActive(false);
    PopupUI<PopupReward>::SShow();
    if (GameObject* caption = textAnim.Get()) caption->SetActive(true);
    // Without a chest there is nothing to open: isClaim is set here already, and the first tap
    // claims.
    if (!HasChest()) {
        RewardStep2(0);
    } else {
        if (engine::Animator* anim = ChestAnim.Get()) anim->SetEnabled(true);
        for (const auto& ref : particleSystems) {
            if (engine::ParticleSystem* particles = ref.Get()) {
                particles->GetGameObject()->SetActive(true);
                particles->Play();
            }
        }
        if (GameObject* vfx = chestVFX.Get()) vfx->SetActive(true);
    }
    nGame::nController::SoundController::PlayAudio(SoundType::SPIN_LUCKY_WHEEL_VIP);
}

void PopupReward::OnClickbtnClaim() {
    // A tap is ignored after the claim, claims once isClaim is set, and otherwise opens the chest.
    if (claimed) return;
    if (isClaim) {
        ClaimItemReward();
        return;
    }
    if (engine::Animator* anim = ChestAnim.Get()) anim->SetTrigger("Open");
    nGame::nController::SoundController::PlayAudio(SoundType::OPEN_CHEST);
    // The delay holds the items back while the chest's animator plays its opening.
    RewardStep2(CHEST_OPEN_DELAY);
}

void PopupReward::RewardStep2(float startDelay) {
    isClaim = true;
    // In tween mode TweenShow has already scaled the first item, so nothing springs out; the
    // coroutine only makes sure a frame later that this item and the button are active.
    if (isTweenShow) {
        StartCoroutine(IEQuickShow());
    } else {
        const RewardSpawn* spawn = GetSpawnConfig(static_cast<int>(rewardDatas.size()));
        int shown = 0;
        for (size_t i = 0; i < clones.size(); ++i) {
            GameObject* item = clones[i].Get();
            if (!item || !item->ActiveSelf()) break;
            item->GetTransform()->SetLocalScale(Vector3::Zero());
            Vector2 anchor = item->GetRectTransform() ? item->GetRectTransform()->anchoredPosition : Vector2{};
            Vector3 scale = Vector3::One();
            if (spawn) {
                // If a layout has fewer anchors than there are items, the remaining items keep
                // their own position.
                if (i < spawn->anchors.size()) anchor = spawn->anchors[i];
                scale = spawn->scale;
            }
            ShowItemReward(startDelay, anchor, scale, item);
            ++shown;
        }
        if (engine::Label* hint = btnClick_Txt.Get()) hint->SetText(Localized("TAP_TO_CLAIM"));
        // It comes back when an item has appeared; with nothing to show it stays, so the popup can close.
        if (btnClick && shown > 0) btnClick->GetGameObject()->SetActive(false);
        return;
    }
    if (engine::Label* hint = btnClick_Txt.Get()) hint->SetText(Localized("TAP_TO_CLAIM"));
}

engine::Routine PopupReward::IEQuickShow() {
    co_await engine::NextFrame{};
    if (!clones.empty() && clones.front()) clones.front()->SetActive(true);
    if (btnClick) btnClick->GetGameObject()->SetActive(true);
}

void PopupReward::ShowItemReward(float delay, Vector2 endPos, Vector3 scale, GameObject* item) {
    item->SetActive(true);
    Ref<PopupReward> self(this);
    Ref<GameObject> itemRef(item);
    engine::Transform* t = item->GetTransform();
    // Each item's tween runs this when it completes; the first one brings the button back, and the
    // later ones find it already active.
    auto showButton = [self] {
        if (PopupReward* popup = self.Get())
            if (popup->btnClick) popup->btnClick->GetGameObject()->SetActive(true);
    };
    // Only items from a chest have to travel. Without one, SetDatas has already placed them on the
    // grid and endPos goes unused.
    if (HasChest()) {
        if (engine::RectTransform* rect = item->GetRectTransform())
            engine::Tweens::AnchorPos(rect, endPos, 0.4f).SetDelay(delay).SetEase(engine::Ease::InOutCubic);
        engine::Tweens::Scale(t, scale, 0.4f)
            .SetDelay(delay)
            .SetEase(engine::Ease::OutBack)
            .OnComplete([self, itemRef, showButton] {
                showButton();
                PopupReward* popup = self.Get();
                // IdleItem takes the item's height at this moment as its base, so it starts only
                // after the pop-out. The random delay of up to a second keeps the items from
                // bobbing in step.
                if (popup && itemRef) popup->IdleItem(itemRef.Get(), engine::Random::Range(0.0f, 1.0f));
            });
    } else {
        engine::Tweens::Scale(t, scale, 0.4f).SetDelay(delay).SetEase(engine::Ease::OutBack).OnComplete(showButton);
    }
}

void PopupReward::IdleItem(GameObject* item, float delay) {
    engine::RectTransform* rect = item->GetRectTransform();
    if (!rect) return;
    // Up 30 and back, each over a second, for as long as the item lives.
    engine::Tweens::AnchorPosY(rect, rect->anchoredPosition.y + 30, 1.0f)
        .SetDelay(delay)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

void PopupReward::ClaimItemReward() {
    // Set before anything is granted, so a further tap cannot grant twice; SetDatas clears it.
    claimed = true;
    if (GameObject* s = shield.Get()) s->SetActive(false);
    nGame::nController::SoundController::PlayAudio(SoundType::CLAIM_REWARD);

    // Every item object shrinks; the ones this grant did not use are already hidden and leave no effect.
    shrinking = 0;
    Ref<PopupReward> self(this);
    for (const Ref<GameObject>& ref : clones) {
        GameObject* item = ref.Get();
        if (!item || !item->ActiveSelf()) continue;
        engine::Transform* t = item->GetTransform();
        // Earlier tweens on this transform are ended first, since an older scale tween would
        // compete with the shrinking.
        engine::TweenManager::Kill(t);
        ++shrinking;
        Ref<GameObject> itemRef(item);
        engine::Tweens::Scale(t, Vector3::Zero(), 0.4f).SetEase(engine::Ease::InBack).OnComplete([self, itemRef] {
            PopupReward* popup = self.Get();
            if (!popup) return;
            GameObject* parent =
                popup->collectFXParent ? popup->collectFXParent->GetGameObject() : popup->GetGameObject();
            if (itemRef && engine::Templates::Has(popup->collectFX))
                if (GameObject* fx = engine::Templates::Instantiate(popup->collectFX, parent)) {
                    fx->GetTransform()->SetPosition(itemRef->GetTransform()->Position());
                    fx->SetActive(true);
                    popup->listFX.push_back(fx);
                }
            // Counted even when no effect was made; otherwise the count would not reach zero and
            // the popup would stay open.
            popup->ItemShrunk();
        });
    }

    // This branch neither calls CollectRewards nor runs onClaim, and returns before the write
    // batch is opened.
    if (alreadyGranted) {
        // Already owned: the coins fly to the counter for the look only.
        auto* coinButton = nUI::nButtonCoin::CoinController::gInstance();
        for (size_t i = 0; i < rewardDatas.size() && coinButton; ++i)
            if (rewardDatas[i].type == TypeReward::coin && i < clones.size() && clones[i])
                coinButton->FlyCoinVfx2(rewardDatas[i].value, clones[i]->GetTransform()->Position(),
                                        coinButton->GetCoinBtn());
        rewardDatas.clear();
        position.clear();
        if (shrinking == 0) HHide();
        return;
    }
    // Coins fly now, while the items shrink; the flight credits them. One batch holds
    // the whole grant and the caller's own booking of it.
    engine::PlayerPrefs::WriteBatch batch;
    // Coins are left out of this list because their flight credits them; passing them to
    // CollectRewards as well would pay them twice.
    std::vector<RewardDefinition> others;
    for (size_t i = 0; i < rewardDatas.size(); ++i) {
        const RewardDefinition& reward = rewardDatas[i];
        if (reward.type != TypeReward::coin) {
            others.push_back(reward);
            continue;
        }
        // A coin reward without an item object starts its flight from the zero vector.
        Vector3 from = (i < clones.size() && clones[i]) ? clones[i]->GetTransform()->Position() : Vector3{};
        if (auto* coinButton = nUI::nButtonCoin::CoinController::gInstance())
            coinButton->FlyCoinVfx(reward.value, from, position);
        else  // no counter to fly to: credit them all the same
            nGame::nData::PersistentData::CollectRewards(std::vector<RewardDefinition>{reward}, position, 0);
    }
    rewardDatas = std::move(others);
    nGame::nData::PersistentData::CollectRewards(rewardDatas, position, 0);
    // This has to run before Commit for the caller's writes to join the batch. The exchange
    // empties onClaim first, so it runs once per grant.
    if (auto claim = std::exchange(onClaim, {})) claim();
    batch.Commit();
    position.clear();
    // With no visible item there is no tween to call ItemShrunk, so the popup has to be closed
    // here.
    if (shrinking == 0) HHide();
}

void PopupReward::ItemShrunk() {
    if (--shrinking == 0) HHide();
}

void PopupReward::HHide() {
    // The callback is taken out before it is called, so a repeated HHide does not run it again.
    if (auto done = std::exchange(onComplete, {})) done();
    rewardDatas.clear();
    // The lambda names the base class's HHide explicitly, because a plain call would dispatch back
    // to this override.
    HideAfterSparks(this, &PopupReward::listFX, CLOSE_DELAY, [](PopupReward* p) { p->PopupUI<PopupReward>::HHide(); });
}

// Has to run before RewardStep2 reads isTweenShow, which without a chest means before SShow.
void PopupReward::TweenShow() {
    isTweenShow = true;
    if (clones.empty() || !clones.front()) return;
    clones.front()->GetTransform()->SetLocalScale(Vector3::One());
    if (engine::RectTransform* rect = clones.front()->GetRectTransform()) rect->sizeDelta = {400, 400};
}

// Returns null while there is no first item, so the result must be checked.
engine::RectTransform* PopupReward::GetTweenReward() const {
    return clones.empty() || !clones.front() ? nullptr : clones.front()->GetRectTransform();
}

}  // namespace nUI::nReward
