#pragma once
// A panel's show or hide tweens: the tween components below the panel that
// carry one id ("show" or "hide"), played together. Completion is signalled by
// the member whose delay plus duration is greatest.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/TweenComponent.h"

namespace lib::qvm {

class UITweenManager2 : public std::enable_shared_from_this<UITweenManager2> {
public:
    engine::Ref<engine::GameObject> parent;
    std::vector<engine::Ref<engine::TweenComponent>> tweens;
    engine::Ref<engine::TweenComponent> longestTween;
    std::string tweenId;
    std::function<void()> onPlayComplete;

    // Takes every active tween component below `parent` (inactive objects
    // included) with a positive duration and this id into the group.
    void InitTween(engine::GameObject* parent, const std::string& id);
    // Plays the group; `onDone` runs when the longest member completes, or at
    // once when the group is empty.
    void Play(std::function<void()> onDone);
    void StopAllTween();
    void OnPlayComplete();
};

}  // namespace lib::qvm
