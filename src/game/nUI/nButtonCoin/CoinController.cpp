/*
 * Keeps the coin counter in step with the saved balance and plays the coin, heart and screw
 * flights. FlyCoinVfx saves the coins at once and lets the shown amount catch up as coins land,
 * whereas a heart's reward is granted on landing. Both kinds leave a record in coinEvents or
 * hearts, which OnDestroy settles if the scene goes first. Whether the top-bar button shows
 * depends on two panel lists, and a counter inside the top popup takes its place. FlyCoinVfx2 and
 * FlyScrewVfx only draw and leave the balance alone.
 */
#include "game/nUI/nButtonCoin/CoinController.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/TweenShortcuts.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Image.h"
#include "game/Tracker/AppEventTracker.h"
#include "game/etc/Utility.h"
#include "game/nGame/nController/Vibration.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nData/UserDataManager.h"
#include "game/nGame/nGameEvent/EventDispatcher.h"
#include "game/nGame/nGameEvent/GameEvents.h"
#include "game/nUI/GUIManager.h"
#include "game/nUI/nButtonCoin/ButtonCoinInPopup.h"
#include "game/nUI/nTween/FlyPath.h"

namespace nUI::nButtonCoin {

using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Vector3;
using nGame::nData::PersistentData;
using nTween::FlyPath;

namespace {
constexpr float EFFECT_LIFETIME = 1.0f;

// Maps h from 0 to 1 around the colour wheel: 0 gives r = 1 and the others 0, so red; 1/3 gives
// only g = 1, so green; 1 is red again.
engine::Color Hue(float h) {
    // Full saturation and brightness.
    const float r = std::clamp(std::fabs(h * 6 - 3) - 1, 0.0f, 1.0f);
    const float g = std::clamp(2 - std::fabs(h * 6 - 2), 0.0f, 1.0f);
    const float b = std::clamp(2 - std::fabs(h * 6 - 4), 0.0f, 1.0f);
    return {r, g, b, 1};
}
}  // namespace

// The references stay set after the popup closes, so the panel's state is checked on each call.
// Null means the top-bar button is the one to update.
ButtonCoinInPopup* CoinController::ButtonCoinPopup() const {
    lib::qvm::PanelUI* panel = buttonCoinInPopupPanel.Get();
    if (!panel || panel->IsDestroying() || !panel->IsShow()) return nullptr;
    return buttonCoinInPopup.Get();
}

void CoinController::Start() {
    if (GameObject* button = btnCoin.Get()) btnCoinPos = button->GetTransform()->Position();
    UpdateCoinAmount();
    CheckShowBtnCoin();
}

// Coins need no grant here because FlyCoinVfx has already saved them; only their tracker event can
// be outstanding. The granted and sent flags keep finished entries from being settled twice.
void CoinController::OnDestroy() {
    // The scene is going: what the flights still owed is settled now, once.
    for (HeartInFlight& h : hearts)
        GrantHeart(h);
    for (CoinEventDue& e : coinEvents)
        SendCoinEvent(e);
}

// A visible panel in the hide list wins over any in the show list, and with no visible panel in
// either the button is hidden. The lists change nothing by themselves, so this has to be called
// after a panel is added, shown or hidden.
void CoinController::CheckShowBtnCoin() {
    for (auto it = hideCoinPanels.rbegin(); it != hideCoinPanels.rend(); ++it) {
        lib::qvm::PanelUI* panel = it->Get();
        if (panel && panel->IsShow()) {
            HideButtonCoin();
            return;
        }
    }
    for (auto it = showCoinPanels.rbegin(); it != showCoinPanels.rend(); ++it) {
        lib::qvm::PanelUI* panel = it->Get();
        if (panel && panel->IsShow()) {
            ShowButtonCoin();
            return;
        }
    }
    HideButtonCoin();
}

// Looks for an active counter in the top panel and takes the first one. If there is one, the
// top-bar button gives way to it, so the balance is not shown twice.
void CoinController::ShowButtonCoin() {
    bool found = false;
    if (GUIManager* gui = GUIManager::Instance()) {
        if (lib::qvm::PanelUI* top = gui->TopPanel()) {
            for (ButtonCoinInPopup* inPopup : top->GetGameObject()->GetComponentsInChildren<ButtonCoinInPopup>(false)) {
                buttonCoinInPopupPanel = top;
                buttonCoinInPopup = inPopup;
                found = true;
                break;
            }
        }
    }
    if (GameObject* button = btnCoin.Get()) button->SetActive(!found);
    UpdateCoinAmount();
}

void CoinController::HideButtonCoin() {
    if (GameObject* button = btnCoin.Get()) button->SetActive(false);
}

// Shared by the top bar and the popup counter. The multiplier is written only while a coupon is
// active; otherwise the badge is just switched off.
void CoinController::ShowCoupon(GameObject* badge, engine::Label* text) {
    auto* data = nGame::nData::UserDataManager::Instance();
    const bool active = data && data->Sale().IsHaveCoupon();
    if (badge) badge->SetActive(active);
    if (active && text) text->SetText("x" + std::to_string(data->Sale().GetSaleMultiply()));
}

void CoinController::UpdateCoinAmount() {
    if (engine::Label* label = txtCoinAmount.Get()) label->SetText(std::to_string(PersistentData::Coin().Value()));
    if (ButtonCoinInPopup* inPopup = ButtonCoinPopup()) inPopup->UpdateCoinAmount();
    ShowCoupon(coupon.Get(), couponTxt.Get());
}

// The cost is subtracted as it is, without a comparison with the balance, so the caller has to
// know that it can be paid.
void CoinController::SpendCoin(int cost) {
    PersistentData::Coin().SetValue(PersistentData::Coin().Value() - cost);
    UpdateCoinAmount();
}

// Keeps the running amount from passing the saved balance. Say 100 coins are saved and 50 fly: the
// count starts at 100 and the balance is 150. If 30 more start before the first have landed, the
// count restarts at 150 while the first flight still adds its shares, and this holds it at 180.
float CoinController::ShownAmount(float amount) {
    return std::min(amount, static_cast<float>(PersistentData::Coin().Value()));
}

void CoinController::FlyCoinVfx(int coinValue, Vector3 position, const std::string& placement) {
    // The coins are owned from this moment, even if nothing can fly; the counter catches up as they land.
    animateCoinAmount = static_cast<float>(PersistentData::Coin().Value());
    PersistentData::Coin().SetValue(PersistentData::Coin().Value() + coinValue);
    nGame::nGameEvent::EventMissionProgress progress;
    progress.missionType = KRV::MissionType::EarnCoin;
    progress.value = coinValue;
    nGame::nGameEvent::EventDispatcher::Raise(progress);

    coinEvents.push_back({coinValue, placement, false});
    // The routine gets an index and not a reference, because a later flight's push_back may move
    // the entries.
    const size_t idx = coinEvents.size() - 1;
    if (GetGameObject()->ActiveInHierarchy()) {
        StartCoroutine(IEFlyCoin(coinValue, position, idx));
        return;
    }
    // An inactive button flies nothing; the balance is already right.
    SendCoinEvent(coinEvents[idx]);
    coinEvents.pop_back();
    UpdateCoinAmount();
}

// Launches totalCoin coins, each worth an equal share. The waits are d / 3 to d milliseconds with
// d = 100 / count, so ten coins leave 3 to 10 ms apart and all are out within about a tenth of a
// second, frame times aside. With a count of 0 nothing is launched and only the event is sent.
engine::Routine CoinController::IEFlyCoin(int coinValue, Vector3 position, size_t eventIdx) {
    const int count = totalCoin;
    const float eachCoin = count > 0 ? static_cast<float>(coinValue) / count : 0.0f;
    const int d = count > 0 ? 100 / count : 0;
    PlayCoinAudio();
    for (int i = 0; i < count; ++i) {
        if (GameObject* coin = MakeFlying(flyCoinPrefab, position)) FlyCoin(coin, eachCoin);
        const int ms = engine::Random::Range(d / 3, d);
        co_await engine::WaitForSecondsRealtime{ms / 1000.0f};
    }
    // Sent once the last coin has left, not when it lands.
    SendCoinEvent(coinEvents[eventIdx]);
    // Cleared only when no entry is outstanding, since routines still running hold indexes into
    // the list.
    if (std::all_of(coinEvents.begin(), coinEvents.end(), [](const CoinEventDue& e) { return e.sent; }))
        coinEvents.clear();
}

void CoinController::SendCoinEvent(CoinEventDue& e) {
    if (e.sent) return;
    e.sent = true;
    Analytics::AppEventTracker::PushEvent_Coin(true, e.value, e.placement);
}

GameObject* CoinController::MakeFlying(const std::string& prefab, Vector3 position) {
    GameObject* go = engine::Templates::Instantiate(prefab, GetGameObject());
    if (!go) return nullptr;
    go->SetActive(true);
    // Takes x and y from the caller but keeps the controller's own depth.
    go->GetTransform()->SetPosition({position.x, position.y, GetTransform()->Position().z});
    return go;
}

// Moves one coin in two legs: a short scatter lasting b, then after a pause dl the flight of
// length f to the counter. The counter is chosen at launch, so a popup that opens later does not
// redirect coins already flying.
void CoinController::FlyCoin(GameObject* coin, float coinValue) {
    ButtonCoinInPopup* inPopup = ButtonCoinPopup();
    Ref<Transform> target = inPopup ? inPopup->icon : coinPos;
    Transform* t = coin->GetTransform();
    t->SetLocalPosition(t->LocalPosition() + FlyPath::RandomInCircle(20));

    float p = 0;
    if (auto* skeleton = coin->GetComponentInChildren<engine::SkeletonAnimation>(true))
        p = skeleton->Duration(COIN_ANIMATION) / 2.5f;
    const float b = engine::Random::Range(0.3f, 0.5f);
    const float dl = engine::Random::Range(0.05f, 0.1f);
    const float f0 = engine::Random::Range(0.8f, 1.0f);
    // Lands on a whole turn of the coin's spin when it has one.
    float f = p > 0 ? p * std::floor((f0 + b + dl) / p) - dl - b : f0;
    // When p is longer than the whole time the floor is 0 and f comes out negative; the clamp then
    // gives 0.5 and the whole-turn match is given up.
    f = std::clamp(f, 0.5f, 1.5f);

    // The tweens may outlast the controller, the coin or the target, so the callbacks hold Refs
    // and test them.
    Ref<CoinController> self(this);
    Ref<Transform> coinRef(t);
    engine::Tweens::LocalMove(t, t->LocalPosition() + FlyPath::RandomInCircle(100), b)
        .SetEase(engine::Ease::OutBack)
        .OnComplete([self, coinRef, target, f, dl, coinValue] {
            Transform* tr = coinRef.Get();
            if (!tr) return;
            const Vector3 start = tr->Position();
            auto end = std::make_shared<Vector3>(target ? target->Position() : start);
            engine::Tweens::Virtual(
                0, 1, f,
                [coinRef, target, start, end](float v) {
                    // Follows a target that moves, and keeps its last known position if it
                    // disappears in mid-flight.
                    if (Transform* goal = target.Get()) *end = goal->Position();
                    if (Transform* moving = coinRef.Get()) moving->SetPosition(FlyPath::Direct(start, *end, v));
                },
                tr)
                .SetDelay(dl)
                .SetEase(engine::Ease::InSine)
                .OnComplete([self, coinRef, coinValue] {
                    // The coin is removed before the owner is checked, so it does not stay on
                    // screen when the controller has gone.
                    if (Transform* landed = coinRef.Get()) engine::Destroy(landed->GetGameObject());
                    CoinController* owner = self.Get();
                    if (!owner) return;
                    owner->animateCoinAmount = ShownAmount(owner->animateCoinAmount + coinValue);
                    owner->UpdateAnimCoin(owner->animateCoinAmount);
                    nGame::nController::Vibration::VibrateHomeIcon();
                });
        });
}

void CoinController::UpdateAnimCoin(float amount) {
    amount = ShownAmount(amount);
    if (engine::Label* label = txtCoinAmount.Get()) label->SetText(std::to_string(etc::Utility::RoundToInt(amount)));
    // The top-bar label above is updated either way; the landing effect and the punch go only to
    // the counter in use.
    if (ButtonCoinInPopup* inPopup = ButtonCoinPopup()) {
        inPopup->UpdateAnimCoin(amount);
        return;
    }
    Transform* icon = coinPos.Get();
    if (!icon) return;
    SpawnEffect(coinCollectedFX, icon->Position(), GetGameObject());
    engine::TweenManager::Kill(icon);
    icon->SetLocalScale(Vector3::One());
    engine::Tweens::PunchScale(icon, punchScale, 0.2f, 5, 1.0f);
}

void CoinController::PlayCoinAudio() {
    if (engine::AudioSource* source = audioCoin.Get()) source->Play();
}

// Returns null when the name is empty or has no template, so an effect is optional. The instance
// removes itself after EFFECT_LIFETIME, and callers need not keep the pointer.
GameObject* CoinController::SpawnEffect(const std::string& templateName, Vector3 position, GameObject* parent) {
    if (templateName.empty() || !engine::Templates::Has(templateName)) return nullptr;
    GameObject* fx = engine::Templates::Instantiate(templateName, parent);
    if (!fx) return nullptr;
    fx->SetActive(true);
    fx->GetTransform()->SetPosition(position);
    engine::Destroy(fx, EFFECT_LIFETIME);
    return fx;
}

// Flies one heart to tfFinish in a second while its size goes from that of rect to that of the
// finish. The value is in seconds and is rounded to a whole number. With alreadyGranted the entry
// starts out as granted, so the landing gives no reward and does not call onGrant.
void CoinController::FlyHeartVfx(float value, Vector3 position, Transform* tfFinish, engine::RectTransform* rect,
                                 const std::string& placement, std::function<void()> onGrant, bool alreadyGranted) {
    GameObject* heart = MakeFlying(flyHeartUnlimited, position);
    // Recorded before the flight starts, so OnDestroy can still pay out a heart that never lands.
    hearts.push_back({etc::Utility::RoundToInt(value), placement, heart, alreadyGranted, std::move(onGrant)});
    const size_t idx = hearts.size() - 1;
    if (!heart) {
        // Nothing to show, but the time is still due.
        LandHeart(idx);
        return;
    }
    engine::RectTransform* heartRect = heart->GetRectTransform();
    if (heartRect && rect) heartRect->sizeDelta = rect->Size();
    const engine::Vector2 fromSize = heartRect ? heartRect->Size() : engine::Vector2{};
    engine::Vector2 toSize = fromSize;
    if (auto* finishRect = dynamic_cast<engine::RectTransform*>(tfFinish)) toSize = finishRect->Size();

    Ref<CoinController> self(this);
    Ref<Transform> heartRef(heart->GetTransform());
    Ref<Transform> target(tfFinish);
    const Vector3 start = heart->GetTransform()->Position();
    auto end = std::make_shared<Vector3>(tfFinish ? tfFinish->Position() : start);
    engine::Tweens::Virtual(
        0, 1, 1.0f,
        [heartRef, target, start, end, fromSize, toSize](float v) {
            Transform* moving = heartRef.Get();
            if (!moving) return;
            if (Transform* goal = target.Get()) *end = goal->Position();
            moving->SetPosition(FlyPath::Blended(start, *end, v));
            if (auto* r = dynamic_cast<engine::RectTransform*>(moving))
                r->sizeDelta = engine::Vector2::Lerp(fromSize, toSize, v);
        },
        heart->GetTransform())
        .SetEase(engine::Ease::InSine)
        .OnComplete([self, idx] {
            if (CoinController* owner = self.Get()) owner->LandHeart(idx);
        });
}

void CoinController::GrantHeart(HeartInFlight& h) {
    if (h.granted) return;
    // Set before the reward is given, so a call that comes back here during the grant finds it
    // done.
    h.granted = true;
    std::vector<nGame::nConfig::RewardDefinition> rewards{{nGame::nConfig::TypeReward::heart_unlimited, h.seconds}};
    // The batch spans the reward and the caller's onGrant, and is committed after both have made
    // their changes.
    engine::PlayerPrefs::WriteBatch batch;
    PersistentData::CollectRewards(rewards, h.placement, 0);
    if (h.onGrant) h.onGrant();
    batch.Commit();
}

// Grants first and then removes the heart with its effect; an entry without a heart object skips
// the effect but still pays and vibrates.
void CoinController::LandHeart(size_t idx) {
    HeartInFlight& h = hearts[idx];
    GrantHeart(h);
    if (GameObject* heart = h.heart.Get()) {
        SpawnEffect(fxHeart, heart->GetTransform()->Position(), GetGameObject());
        engine::Destroy(heart);
    }
    nGame::nController::Vibration::VibrateHomeIcon();
    if (std::all_of(hearts.begin(), hearts.end(), [](const HeartInFlight& x) { return x.granted; })) hearts.clear();
}

void CoinController::AddTo(std::vector<Ref<lib::qvm::PanelUI>>& list, lib::qvm::PanelUI* panel) {
    // Panels that are gone or going are dropped on each add, which keeps the list from growing
    // with dead entries. New ones go to the end, and the checks read from there backwards.
    std::erase_if(list, [](const Ref<lib::qvm::PanelUI>& p) { return !p || p->IsDestroying(); });
    list.push_back(panel);
}

void CoinController::AddHidePanel(lib::qvm::PanelUI* panel) {
    AddTo(hideCoinPanels, panel);
}

void CoinController::AddShowPanel(lib::qvm::PanelUI* panel) {
    AddTo(showCoinPanels, panel);
}

// Returns the icon where coins land, not btnCoin, and null if it is unset or has no RectTransform.
engine::RectTransform* CoinController::GetCoinBtn() const {
    return dynamic_cast<engine::RectTransform*>(coinPos.Get());
}

void CoinController::FlyCoinVfx2(int /*coinValue*/, Vector3 position, Transform* tfFinish) {
    Burst(flyCoinPrefab, totalCoin, position, tfFinish, false);
    PlayCoinAudio();
}

void CoinController::FlyScrewVfx(int /*coinValue*/, Vector3 position, Transform* tfFinish) {
    Burst(flyScrewPrefab, totalCoin, position, tfFinish, true);
}

// Scatters the pieces and sends each to the finish, with no counter, reward or event attached. It
// stops at the first piece that cannot be made, since the rest use the same template.
void CoinController::Burst(const std::string& prefab, int count, Vector3 position, Transform* tfFinish, bool tint) {
    Ref<Transform> target(tfFinish);
    for (int i = 0; i < count; ++i) {
        GameObject* piece = MakeFlying(prefab, position);
        if (!piece) return;
        if (tint)
            if (auto* image = piece->GetComponentInChildren<engine::Image>(true))
                image->color = Hue(engine::Random::Range(0.0f, 1.0f));
        Transform* t = piece->GetTransform();
        t->SetLocalPosition(t->LocalPosition() + FlyPath::RandomInCircle(20));
        Ref<Transform> pieceRef(t);
        const float moveTime = engine::Random::Range(0.4f, 0.5f);
        const float delay = engine::Random::Range(0.1f, 0.3f);
        engine::Tweens::LocalMove(t, t->LocalPosition() + FlyPath::RandomInCircle(150),
                                  engine::Random::Range(0.3f, 0.5f))
            .SetEase(engine::Ease::OutBack)
            .OnComplete([pieceRef, target, moveTime, delay] {
                Transform* tr = pieceRef.Get();
                if (!tr) return;
                // Unlike FlyCoin, this reads the target once, as the second leg begins, so later
                // movement is not followed. Without a target the piece ends where it is and is
                // then removed.
                const Vector3 to = target ? target->Position() : tr->Position();
                engine::Tweens::Move(tr, to, moveTime)
                    .SetDelay(delay)
                    .SetEase(engine::Ease::InBack)
                    .OnComplete([pieceRef] {
                        if (Transform* landed = pieceRef.Get()) engine::Destroy(landed->GetGameObject());
                        nGame::nController::Vibration::VibrateHomeIcon();
                    });
            });
    }
}

}  // namespace nUI::nButtonCoin
