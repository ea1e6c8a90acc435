#pragma once
// Drives a skeletal UI animation by named triggers: each transition names an
// animation and may chain a follow-up (queued after it with its own delay),
// so "Open" can play the opening and then settle into an idle loop.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/anim/SkeletonAnimation.h"

namespace nUI::nWidget {

struct SkeletonAnimTransition {
    std::string trigger;
    std::string animation;
    bool isLoop = false;
    int nextAnimIdx = -1;  // the follow-up entry, -1 for none
    float delay = 0;       // before the follow-up starts, counted by the track's queue
};

class UISkeletonAnimController : public engine::Component {
public:
    bool isStartPlay = false;
    int trackIdx = 0;
    std::vector<SkeletonAnimTransition> animationTransitions;
    engine::Ref<engine::SkeletonAnimation> skeletonGraphic;

    void StartPlay() { Play(nullptr); }
    // anim, or the first transition when null, becomes the track's animation; its chain is queued.
    void Play(const SkeletonAnimTransition* anim);
    void PlayQueue(const SkeletonAnimTransition& anim);
    // The first transition with exactly this trigger restarts the track; no match changes nothing.
    void SetTrigger(const std::string& trigger);

protected:
    void Awake() override;
    void Start() override;

private:
    const SkeletonAnimTransition* Next(const SkeletonAnimTransition& anim) const;
};

}  // namespace nUI::nWidget
