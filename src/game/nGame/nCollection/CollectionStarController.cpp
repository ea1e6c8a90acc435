/*
 * Shows star tokens on the popup canvas and flies them to a chest. Spawn places tokens one by one,
 * and a later CollectAll sends the active ones off in a staggered coroutine while a bar slides in
 * and out. Tokens live in a reused list where being active means being in use, so a landed token
 * is switched off, not destroyed.
 */
#include "game/nGame/nCollection/CollectionStarController.h"

#include <algorithm>

#include "engine/Scene.h"
#include "engine/TweenManager.h"
#include "engine/TweenShortcuts.h"
#include "engine/ui/Label.h"
#include "game/etc/UtilityExtension.h"
#include "game/nUI/GUIManager.h"
#include "game/nUI/nTween/TweenManager.h"

namespace KRV::Collection {

using engine::GameObject;
using engine::Vector3;

// Returns the live controller or builds one under the popup canvas. The result is null without a
// GUI manager, canvas or template, so callers must test it.
CollectionStarController* CollectionStarController::Obtain() {
    if (CollectionStarController* live = Instance()) return live;
    nUI::GUIManager* gui = nUI::GUIManager::Instance();
    engine::Canvas* canvas = gui ? gui->CanvasPopup() : nullptr;
    if (!canvas || !engine::Templates::Has(TEMPLATE)) return nullptr;
    GameObject* go = engine::Templates::Instantiate(TEMPLATE, canvas->GetGameObject());
    return go ? go->GetComponent<CollectionStarController>() : nullptr;
}

void CollectionStarController::Awake() {
    if (Instance()) {
        engine::Destroy(GetGameObject());
        return;
    }
    instance = this;
}

void CollectionStarController::OnDestroy() {
    // A duplicate removed by Awake also gets here, and must not clear the reference to the live
    // controller.
    if (instance.Get() == this) instance.Reset();
}

void CollectionStarController::Start() {
    if (slider) slider->anchoredPosition = BAR_PARKED;
    // Above the popups that spawn its tokens.
    GetTransform()->SetAsLastSibling();
}

int CollectionStarController::ActiveTokens() const {
    return static_cast<int>(std::count_if(stars.begin(), stars.end(),
                                          [](const engine::Ref<GameObject>& s) { return s && s->ActiveSelf(); }));
}

GameObject* CollectionStarController::Spawn(Vector3 position, int point) {
    // Repeated on each spawn because a popup opened since Start may now lie above.
    GetTransform()->SetAsLastSibling();
    GameObject* token =
        etc::UtilityExtension::Obtain(stars, TOKEN_TEMPLATE, tokenParent ? tokenParent.Get() : GetGameObject());
    if (!token) return nullptr;
    token->GetTransform()->SetPosition(position);
    token->GetTransform()->SetLocalScale(Vector3{0, 0, 1});
    if (auto* label = token->GetComponentInChildren<engine::Label>(true)) label->SetText("+" + std::to_string(point));
    engine::Tweens::Scale(token->GetTransform(), Vector3::One(), 0.2f).SetEase(engine::Ease::OutBack);
    token->SetActive(true);
    return token;
}

void CollectionStarController::CollectAll() {
    if (ActiveTokens() == 0) return;
    StartCoroutine(IECollectAll());
}

engine::Routine CollectionStarController::IECollectAll() {
    // The bar takes 0.2 s to enter, waits 1.6 s and leaves in 0.2 s: 2 s in total, however many
    // tokens fly.
    if (engine::RectTransform* bar = slider.Get()) {
        engine::Ref<engine::RectTransform> barRef(bar);
        engine::Tweens::AnchorPos(bar, BAR_SHOWN, 0.2f).SetEase(engine::Ease::OutBack).OnComplete([barRef] {
            if (engine::RectTransform* b = barRef.Get())
                engine::Tweens::AnchorPos(b, BAR_PARKED, 0.2f).SetDelay(1.6f).SetEase(engine::Ease::InBack);
        });
    }
    // A copy, because the coroutine pauses between tokens and stars may change meanwhile. Tokens
    // spawned during the pauses wait for the next CollectAll.
    std::vector<engine::Ref<GameObject>> flying;
    for (const auto& ref : stars)
        if (ref && ref->ActiveSelf()) flying.push_back(ref);
    for (size_t i = 0; i < flying.size(); ++i) {
        if (GameObject* token = flying[i].Get()) FlyStar(token);
        // Waits between tokens but not after the last: three tokens, two waits.
        if (i + 1 < flying.size()) co_await engine::WaitForSecondsRealtime{static_cast<float>(BETWEEN_TOKENS)};
    }
}

void CollectionStarController::FlyStar(GameObject* token) {
    engine::Transform* target = chest.Get();
    if (!token || !target) return;
    Vector3 start = token->GetTransform()->Position();
    start.z = target->Position().z;
    engine::Ref<GameObject> tokenRef(token);
    engine::Ref<engine::Transform> chestRef(target);
    engine::Ref<CollectionStarController> self(this);
    engine::Tweens::Virtual(
        0, 1, FLY_SECONDS,
        [tokenRef, chestRef, start](float t) {
            GameObject* tk = tokenRef.Get();
            engine::Transform* c = chestRef.Get();
            if (!tk || !c) return;
            const Vector3 end = c->Position();
            // Different easing per axis bends the path. InBack first dips below 0, and the clamp
            // holds x still instead of letting it move backwards, while y already advances. The
            // chest's position is read at each step, so a moving chest is still hit.
            const float fx = std::clamp(nUI::nTween::TweenManager::InBack(t), 0.0f, 1.0f);
            const float fy = std::clamp(nUI::nTween::TweenManager::InOutSine(t), 0.0f, 1.0f);
            tk->GetTransform()->SetPosition(
                {start.x + (end.x - start.x) * fx, start.y + (end.y - start.y) * fy, start.z});
        },
        token->GetTransform())
        .OnComplete([tokenRef, self] {
            // Frees the token for reuse even if the controller has gone; the burst needs the
            // controller as its parent.
            if (GameObject* tk = tokenRef.Get()) tk->SetActive(false);
            CollectionStarController* c = self.Get();
            if (!c || !engine::Templates::Has(ARRIVE_FX)) return;
            if (GameObject* burst = engine::Templates::Instantiate(ARRIVE_FX, c->GetGameObject())) {
                if (engine::Transform* at = c->chest.Get()) burst->GetTransform()->SetPosition(at->Position());
                burst->SetActive(true);
            }
        });
}

}  // namespace KRV::Collection
