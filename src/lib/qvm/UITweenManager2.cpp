#include "lib/qvm/UITweenManager2.h"

#include <limits>

namespace lib::qvm {

void UITweenManager2::InitTween(engine::GameObject* parent_, const std::string& id) {
    parent = parent_;
    tweenId = id;
    tweens.clear();
    longestTween.Reset();
    if (!parent_) return;
    float longest = std::numeric_limits<float>::lowest();
    engine::TweenComponent* best = nullptr;
    for (engine::TweenComponent* t : parent_->GetComponentsInChildren<engine::TweenComponent>(true)) {
        if (!t->isActive || t->duration <= 0 || t->id != id) continue;
        // The group decides when its members play, always in real time, and keeps them for replays.
        t->autoGenerate = false;
        t->autoPlay = false;
        t->loops = 1;
        t->isIndependentUpdate = true;
        t->autoKill = false;
        tweens.emplace_back(t);
        // Strictly greater: on a tie the first member in child order signals completion.
        if (t->delay + t->duration > longest) {
            longest = t->delay + t->duration;
            best = t;
        }
    }
    if (!best) return;
    longestTween = best;
    best->onComplete = engine::TweenEvent{};
    best->onComplete.RemoveAllListeners();
    // The panel owns the group; a member that outlives it must not call into a dead group.
    std::weak_ptr<UITweenManager2> self = weak_from_this();
    best->onComplete.AddListener([self] {
        if (auto group = self.lock()) group->OnPlayComplete();
    });
}

void UITweenManager2::Play(std::function<void()> onDone) {
    if (tweens.empty()) {
        if (onDone) onDone();
        return;
    }
    onPlayComplete = std::move(onDone);
    StopAllTween();
    for (auto& ref : tweens) {
        engine::TweenComponent* t = ref.Get();
        if (!t) continue;
        if (!t->HasTween()) t->CreateTween(false, false);
        t->Restart();
        t->Play();
    }
}

void UITweenManager2::StopAllTween() {
    for (auto& ref : tweens)
        if (engine::TweenComponent* t = ref.Get()) t->Pause();
}

void UITweenManager2::OnPlayComplete() {
    if (onPlayComplete) onPlayComplete();
}

}  // namespace lib::qvm
