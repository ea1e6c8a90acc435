/*
 * Plays animations as chains on one track: the first entry starts at once and those its
 * nextAnimIdx leads to are queued behind it. Awake has to find the skeleton first; without one,
 * Play and PlayQueue do nothing.
 */
#include "game/nUI/nWidget/UISkeletonAnimController.h"

#include "engine/GameObject.h"
#include "game/GameLog.h"

namespace nUI::nWidget {

void UISkeletonAnimController::Awake() {
    skeletonGraphic = GetComponent<engine::SkeletonAnimation>();
    if (!skeletonGraphic) GameLog::LogError("No Skeleton Graphic");
}

void UISkeletonAnimController::Start() {
    if (isStartPlay) Play(nullptr);
}

// An index outside the list ends the chain, such as -1, or 3 in a list of three.
const SkeletonAnimTransition* UISkeletonAnimController::Next(const SkeletonAnimTransition& anim) const {
    if (anim.nextAnimIdx < 0 || anim.nextAnimIdx >= static_cast<int>(animationTransitions.size())) return nullptr;
    return &animationTransitions[anim.nextAnimIdx];
}

// Null stands for the first entry of the list.
void UISkeletonAnimController::Play(const SkeletonAnimTransition* anim) {
    engine::SkeletonAnimation* skeleton = skeletonGraphic.Get();
    if (!anim && !animationTransitions.empty()) anim = &animationTransitions.front();
    if (!skeleton || !anim) return;
    skeleton->SetAnimation(trackIdx, anim->animation, anim->isLoop);
    if (const SkeletonAnimTransition* next = Next(*anim)) PlayQueue(*next);
}

void UISkeletonAnimController::PlayQueue(const SkeletonAnimTransition& anim) {
    engine::SkeletonAnimation* skeleton = skeletonGraphic.Get();
    if (!skeleton) return;
    // A chain that leads back to an earlier entry would never end: stop after
    // as many entries as the list holds.
    const SkeletonAnimTransition* entry = &anim;
    for (size_t queued = 0; entry; ++queued) {
        // With two entries that lead to each other, Play starts the first, the loop queues the
        // second and the first, and then it stops with the error.
        if (queued >= animationTransitions.size()) {
            GameLog::LogError("Skeleton transition chain does not end: " + entry->animation);
            return;
        }
        skeleton->AddAnimation(trackIdx, entry->animation, entry->isLoop, entry->delay);
        entry = Next(*entry);
    }
}

// The first entry with this trigger wins; an unknown trigger leaves the current animation running.
void UISkeletonAnimController::SetTrigger(const std::string& trigger) {
    for (const SkeletonAnimTransition& t : animationTransitions) {
        if (t.trigger != trigger) continue;
        // Drops what the earlier chain still has queued before the new one starts.
        if (engine::SkeletonAnimation* skeleton = skeletonGraphic.Get()) skeleton->ClearTrack(trackIdx);
        Play(&t);
        return;
    }
}

}  // namespace nUI::nWidget
