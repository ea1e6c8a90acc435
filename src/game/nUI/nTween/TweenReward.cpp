/*
 * Makes one icon per reward and flies them all at once to their end points. SetupReward must come
 * before Play: it fills tempRewards and endPoint, which Play pairs by index. Each icon has its own
 * one-second tween, and the completions count up in tweenCount until the last one ends the effect.
 * The tweens hold only Refs, so they can outlast the effect, an icon or a target.
 */
#include "game/nUI/nTween/TweenReward.h"

#include "engine/Scene.h"
#include "engine/TweenShortcuts.h"
#include "engine/ui/Image.h"
#include "game/GameLog.h"
#include "game/nGame/nConfig/RewardDefinitionExtension.h"
#include "game/nUI/nTween/FlyPath.h"

namespace nUI::nTween {

using engine::Vector3;

void TweenReward::Setup(const std::string&, int, engine::Transform*) {
    GameLog::Log("Tween Reward use different setup");
}

// Entry i of rewards, from and to belong together. Both position lists may be shorter than rewards
// or hold null: an icon without a source keeps its template's place and size, and one without a
// target is handled in Play. Meant for one call per effect, since icons are appended while the end
// points are replaced.
void TweenReward::SetupReward(const std::vector<nGame::nConfig::RewardDefinition>& rewards,
                              const std::vector<engine::RectTransform*>& from,
                              const std::vector<engine::RectTransform*>& to) {
    engine::GameObject* parent = GetGameObject();
    if (engine::GameObject* placed = imageTemplate.Get())
        if (engine::Transform* p = placed->GetTransform()->Parent()) parent = p->GetGameObject();
    for (size_t i = 0; i < rewards.size(); ++i) {
        engine::GameObject* icon = engine::Templates::Instantiate(imagePrefab, parent);
        // Each round asks for the same template, so the first failure ends the loop.
        if (!icon) break;
        if (auto* image = icon->GetComponentInChildren<engine::Image>(true))
            image->sprite = nGame::nConfig::RewardDefinitionExtension::GetIcon(rewards[i]);
        if (i < from.size() && from[i]) {
            const Vector3 p = from[i]->Position();
            // Takes x and y from the source but puts the icon at depth 0.
            icon->GetTransform()->SetPosition({p.x, p.y, 0});
            if (engine::RectTransform* r = icon->GetRectTransform()) r->sizeDelta = from[i]->Size();
        }
        tempRewards.push_back(icon);
    }
    if (engine::GameObject* placed = imageTemplate.Get()) placed->SetActive(false);
    endPoint.clear();
    for (engine::RectTransform* r : to)
        endPoint.push_back(r);
}

void TweenReward::Play() {
    TweenUI::Play();
    tweenCount = 0;
    // Nothing to fly would never end the effect.
    if (tempRewards.empty()) {
        End();
        return;
    }
    engine::Ref<TweenReward> self(this);
    const int total = static_cast<int>(tempRewards.size());
    for (size_t i = 0; i < tempRewards.size(); ++i) {
        engine::GameObject* icon = tempRewards[i].Get();
        if (!icon) continue;
        engine::Ref<engine::RectTransform> rect(icon->GetRectTransform());
        // An index past the end of endPoint gives an empty Ref, which the update below treats as a
        // flight to the origin at unchanged size.
        engine::Ref<engine::RectTransform> target =
            i < endPoint.size() ? endPoint[i] : engine::Ref<engine::RectTransform>{};
        const Vector3 start = icon->GetTransform()->Position();
        const engine::Vector2 fromSize = rect ? rect->Size() : engine::Vector2{};
        engine::Tweens::Virtual(
            0, 1, 1.0f,
            [rect, target, start, fromSize](float v) {
                engine::RectTransform* r = rect.Get();
                if (!r) return;
                // The target is read on every update, so the icon follows one that moves during
                // the flight; the start stays fixed.
                const Vector3 end = target ? target->Position() : Vector3::Zero();
                r->SetPosition(FlyPath::Blended(start, end, v));
                const engine::Vector2 toSize = target ? target->Size() : fromSize;
                // For example, a width of 100 flying to a target 50 wide is 75 at v = 0.5.
                r->sizeDelta = engine::Vector2::Lerp(fromSize, toSize, v);
            },
            icon->GetTransform())
            .OnComplete([self, total] {
                TweenReward* effect = self.Get();
                // With three icons, the completions raise the count to 1, 2 and 3, and only the
                // third calls End.
                if (effect && ++effect->tweenCount == total) effect->End();
            });
    }
}

}  // namespace nUI::nTween
