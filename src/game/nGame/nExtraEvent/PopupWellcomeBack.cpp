/*
 * Drives the welcome-back popup through two taps. SShow resets the flags, fills one clone per gift
 * and parks the clones on the chest at zero scale. OnClickbtnClaim then sends the first tap to
 * RewardStep2, which flies the gifts to their places, and the second to ClaimItemReward, which
 * grants them and shrinks the clones. Each finished shrink reports to ItemCollected, and the last
 * one calls HHide. Clones are kept and reused between shows, and tween callbacks hold a Ref to the
 * popup, so one that fires after its destruction does nothing.
 */
#include "game/nGame/nExtraEvent/PopupWellcomeBack.h"

#include <cctype>

#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/TweenShortcuts.h"
#include "engine/ui/Image.h"
#include "game/GameManager.h"
#include "game/nGame/nConfig/RewardDefinitionExtension.h"
#include "game/nGame/nController/SoundController.h"
#include "game/nGame/nExtraEvent/ExtraEventManager.h"
#include "game/nLocalization/LocalizationController.h"
#include "game/nUI/PopupManager.h"
#include "game/nUI/nReward/PopupReward.h"
#include "game/nUI/nReward/PopupSparks.h"
#include "lib/qvm/UIButton.h"

namespace KRV::ExtraEvent::WellcomeBack {

using engine::GameObject;
using engine::Ref;
using engine::Vector2;
using engine::Vector3;
using nGame::nConfig::TypeReward;
using SoundType = nGame::nController::SoundController::SoundType;

void PopupWellcomeBack::Awake() {
    PopupUI<PopupWellcomeBack>::Awake();
    // btnClick has to be assigned before Awake runs; without it no listener is added and taps do
    // nothing.
    if (GameObject* tap = btnClick.Get()) {
        auto* button = tap->GetComponent<lib::qvm::UIButton>();
        if (!button) button = tap->AddComponent<lib::qvm::UIButton>();
        Ref<PopupWellcomeBack> self(this);
        button->onClick.AddListener([self] {
            if (PopupWellcomeBack* popup = self.Get()) popup->OnClickbtnClaim();
        });
    }
}

std::string PopupWellcomeBack::ItemText(const RewardDefinition& reward) {
    // The reward popup's amount, with the unit of unlimited lives in capitals.
    std::string text = nUI::nReward::PopupReward::ItemText(reward);
    // back() on an empty string is undefined, and so is toupper on a negative char, hence the
    // check and the cast.
    if (reward.type == TypeReward::heart_unlimited && !text.empty())
        text.back() = static_cast<char>(std::toupper(static_cast<unsigned char>(text.back())));
    return text;
}

Vector2 PopupWellcomeBack::GridPosition(int i, int n) {
    return nUI::nReward::PopupReward::GridPosition(i, n);
}

void PopupWellcomeBack::SShow() {
    if (GameObject* title = textAnim.Get()) title->SetActive(false);
    Ref<PopupWellcomeBack> self(this);
    // Set before the base SShow, so the callback is in place however soon the show ends; the title
    // stays hidden until then.
    onShowDone = [self] {
        if (PopupWellcomeBack* popup = self.Get())
            if (GameObject* title = popup->textAnim.Get()) title->SetActive(true);
    };
    PopupUI<PopupWellcomeBack>::SShow();
    if (!ChestAnim && myChest) ChestAnim = myChest->GetComponentInChildren<engine::Animator>(true);
    if (engine::Animator* anim = ChestAnim.Get()) anim->SetEnabled(true);
    for (const auto& ref : particleSystems)
        if (engine::ParticleSystem* particles = ref.Get()) {
            particles->GetGameObject()->SetActive(true);
            particles->Play();
        }
    StartCoroutine(IEShowVFXChest());
    // The same popup can be shown again, so the tap stage and the collect count start over here.
    isClaim = false;
    claimed = false;
    collected = 0;
    if (engine::Label* hint = btnClick_Txt.Get())
        hint->SetText(nLocalization::LocalizationController::GetText("TAP_TO_OPEN"));
    if (GameObject* s = shield.Get()) s->SetActive(true);
    if (GameObject* tap = btnClick.Get()) tap->SetActive(true);

    // Destroyed clones go first: the code below indexes the list and dereferences its entries
    // without a null check.
    std::erase_if(clones, [](const Ref<GameObject>& c) { return !c; });
    GameObject* holder = viewport ? viewport->GetGameObject() : GetGameObject();
    const auto& rewards = config.rewards;
    // Clones left from an earlier show are refilled and only the shortfall is created: 3 gifts
    // with 2 clones left make one new clone. If the template yields nothing the loop stops, and
    // fewer gifts are shown.
    for (size_t i = 0; i < rewards.size(); ++i) {
        if (i >= clones.size()) {
            GameObject* made = engine::Templates::Instantiate(rewardItemTemplate, holder);
            if (!made) break;
            clones.push_back(made);
        }
        InitRewardItem(clones[i].Get(), rewards[i]);
    }
    // Surplus clones of a larger earlier gift are hidden, not destroyed. The active ones thus form
    // an unbroken run from index 0, which RewardStep2 relies on.
    for (size_t i = rewards.size(); i < clones.size(); ++i)
        clones[i]->SetActive(false);
    const int n = static_cast<int>(std::min(rewards.size(), clones.size()));
    for (int i = 0; i < n; ++i) {
        GameObject* item = clones[i].Get();
        // With a chest the gifts start on it and fly out later; without one they wait in their
        // final grid places and only grow.
        if (GameObject* chest = myChest.Get())
            item->GetTransform()->SetPosition(chest->GetTransform()->Position());
        else if (engine::RectTransform* rect = item->GetRectTransform())
            rect->anchoredPosition = GridPosition(i, n);
    }
}

engine::Routine PopupWellcomeBack::IEShowVFXChest() {
    if (GameObject* vfx = chestVFX.Get()) vfx->SetActive(false);
    co_await engine::WaitForSeconds{0.5f};
    // The Ref is read again after the wait, because the effect may have been destroyed meanwhile.
    if (GameObject* vfx = chestVFX.Get()) vfx->SetActive(true);
}

// Expects a live clone. The zero scale keeps the gift invisible, though active, until
// ShowItemReward grows it.
void PopupWellcomeBack::InitRewardItem(GameObject* clone, const RewardDefinition& reward) {
    clone->SetActive(true);
    clone->GetTransform()->SetLocalScale(Vector3::Zero());
    if (auto* image = clone->GetComponentInChildren<engine::Image>(true))
        image->sprite = nGame::nConfig::RewardDefinitionExtension::GetRewardIcon(reward);
    if (auto* label = clone->GetComponentInChildren<engine::Label>(true)) label->SetText(ItemText(reward));
}

// claimed swallows taps after the grant; isClaim tells the opening tap from the claiming one.
void PopupWellcomeBack::OnClickbtnClaim() {
    if (claimed) return;
    if (isClaim) {
        ClaimItemReward();
        return;
    }
    if (engine::Animator* anim = ChestAnim.Get()) anim->SetTrigger("Open");
    nGame::nController::SoundController::PlayAudio(SoundType::OPEN_CHEST);
    // The gifts wait for the lid: they leave 0.32 s after the tap and arrive at 0.72 s, since
    // their flight takes 0.4 s.
    RewardStep2(OPEN_DELAY);
}

void PopupWellcomeBack::RewardStep2(float startDelay) {
    isClaim = true;
    const int n = static_cast<int>(config.rewards.size());
    // The layout is chosen by the number of gifts in config, not by the number of clones, which
    // may be larger.
    const auto* spawn = nUI::PopupManager::GetSpawnConfigOfReward(n);
    int shown = 0;
    for (size_t i = 0; i < clones.size(); ++i) {
        GameObject* item = clones[i].Get();
        // The first hidden clone marks the end of this gift's items; the rest are leftovers.
        if (!item || !item->ActiveSelf()) break;
        item->GetTransform()->SetLocalScale(Vector3::Zero());
        // No layout for this count: the three-per-row grid.
        Vector2 at = GridPosition(static_cast<int>(i), n);
        Vector3 scale = Vector3::One();
        if (spawn && i < spawn->anchors.size()) {
            at = spawn->anchors[i];
            scale = spawn->scale;
        }
        ShowItemReward(startDelay, at, scale, item);
        ++shown;
    }
    if (engine::Label* hint = btnClick_Txt.Get())
        hint->SetText(nLocalization::LocalizationController::GetText("TAP_TO_CLAIM"));
    // The tap area is off while the gifts fly, and the first arrival turns it back on. With no
    // gift shown nothing would arrive, so it stays on and the popup can still be closed.
    if (GameObject* tap = btnClick.Get(); tap && shown > 0) tap->SetActive(false);
}

void PopupWellcomeBack::ShowItemReward(float delay, Vector2 endPos, Vector3 scale, GameObject* item) {
    item->SetActive(true);
    Ref<PopupWellcomeBack> self(this);
    Ref<GameObject> itemRef(item);
    // Runs when a gift's scale tween completes; the argument says whether the gift then starts to
    // bob.
    auto arrived = [self, itemRef](bool bob) {
        PopupWellcomeBack* popup = self.Get();
        if (!popup) return;
        if (GameObject* tap = popup->btnClick.Get()) tap->SetActive(true);
        // The bobbing is a look: it draws from the global stream, never a rule's.
        if (bob && itemRef) popup->IdleItem(itemRef.Get(), engine::Random::Range(0.0f, 1.0f));
    };
    engine::Transform* t = item->GetTransform();
    // Both tweens share delay and duration, so the end of the scale tween also marks the end of
    // the flight. Change them together, or the tap returns while gifts still move.
    if (myChest) {
        if (engine::RectTransform* rect = item->GetRectTransform())
            engine::Tweens::AnchorPos(rect, endPos, 0.4f).SetDelay(delay).SetEase(engine::Ease::InOutCubic);
        engine::Tweens::Scale(t, scale, 0.4f).SetDelay(delay).SetEase(engine::Ease::OutBack).OnComplete([arrived] {
            arrived(true);
        });
    } else {
        engine::Tweens::Scale(t, scale, 0.4f).SetDelay(delay).SetEase(engine::Ease::OutBack).OnComplete([arrived] {
            arrived(false);
        });
    }
}

void PopupWellcomeBack::IdleItem(GameObject* item, float delay) {
    nUI::nReward::PopupReward::IdleItem(item, delay);
}

void PopupWellcomeBack::ClaimItemReward() {
    // Set before anything else, so a further tap cannot grant the gift twice.
    claimed = true;
    if (GameObject* s = shield.Get()) s->SetActive(false);
    nGame::nController::SoundController::PlayAudio(SoundType::CLAIM_REWARD);
    collected = 0;
    Ref<PopupWellcomeBack> self(this);
    // Hidden leftovers are tweened too, because ItemCollected waits for clones.size() calls. With
    // 5 clones and 3 gifts there are five calls but only three effects.
    for (const Ref<GameObject>& ref : clones) {
        GameObject* item = ref.Get();
        if (!item) continue;
        engine::Transform* t = item->GetTransform();
        // Ends a running bob or flight before the shrink; the position tween targets the
        // RectTransform, so that is killed separately.
        engine::TweenManager::Kill(t);
        if (engine::RectTransform* rect = item->GetRectTransform()) engine::TweenManager::Kill(rect);
        Ref<GameObject> itemRef(item);
        engine::Tweens::Scale(t, Vector3::Zero(), 0.4f).SetEase(engine::Ease::InBack).OnComplete([self, itemRef] {
            PopupWellcomeBack* popup = self.Get();
            if (!popup) return;
            GameObject* parent = popup->viewport ? popup->viewport->GetGameObject() : popup->GetGameObject();
            if (itemRef && itemRef->ActiveSelf() && engine::Templates::Has(popup->collectFX))
                if (GameObject* fx = engine::Templates::Instantiate(popup->collectFX, parent)) {
                    fx->GetTransform()->SetPosition(itemRef->GetTransform()->Position());
                    fx->SetActive(true);
                    // Kept so that HHide can hand the effects to HideAfterSparks.
                    popup->listFX.push_back(fx);
                }
            popup->ItemCollected();
        });
    }
    // Granted now, while the items shrink, in one batch with the record's removal.
    config.Claim();
    if (ExtraEventManager* hub = ExtraEventManager::Instance()) hub->OnWellcomeBackClaimed();
    // Without clones no tween ever completes, so the popup closes directly.
    if (clones.empty()) HHide();
}

// Called once per clone as its shrink ends; the call that reaches the full count closes the popup.
void PopupWellcomeBack::ItemCollected() {
    if (++collected == static_cast<int>(clones.size())) HHide();
}

void PopupWellcomeBack::HHide() {
    for (const Ref<GameObject>& ref : clones)
        if (ref) engine::TweenManager::Kill(ref->GetTransform());
    // The lambda names the base HHide explicitly, since a plain virtual call would enter this
    // override again.
    nUI::nReward::HideAfterSparks(this, &PopupWellcomeBack::listFX, CLOSE_DELAY,
                                  [](PopupWellcomeBack* p) { p->PopupUI<PopupWellcomeBack>::HHide(); });
}

}  // namespace KRV::ExtraEvent::WellcomeBack
