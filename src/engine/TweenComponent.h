#pragma once
// Tweens an editor places on an object: the settings live on the component
// and the tween is built from them, at Start when auto-generate is on, or on
// demand (CreateTween, possibly without playing). Screens play groups of them
// by id. Subclasses say what is tweened (TweenMove, TweenScale, ...); other
// components (sprites, images, audio) add theirs the same way.
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Tween.h"
#include "engine/TweenShortcuts.h"

namespace engine {

class GameObject;

// A completion event with listeners, as an editor wires one.
class TweenEvent {
public:
    void AddListener(std::function<void()> fn) { listeners.push_back(std::move(fn)); }
    void RemoveAllListeners() { listeners.clear(); }
    size_t ListenerCount() const { return listeners.size(); }
    void Invoke() const;

private:
    std::vector<std::function<void()>> listeners;
};

class TweenComponent : public Component {
public:
    std::string id;
    bool isActive = true;  // an inactive one never builds its tween
    float delay = 0;
    float duration = 1;
    bool autoGenerate = true;  // build the tween at Start
    bool autoPlay = true;      // and play it then
    bool autoKill = true;
    int loops = 1;  // -1: for ever
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    bool isIndependentUpdate = false;
    bool isRelative = false;
    TweenEvent onComplete;

    // Builds the tween unless it exists (then it only plays it, if asked);
    // regenerate replaces an existing one. Paused unless andPlay.
    void CreateTween(bool regenerateIfExists = false, bool andPlay = true);
    bool HasTween() const { return tween.IsActive(); }
    Tween GetTween() const { return tween; }

    // Missing tweens are built first, so these always act.
    void Play();
    void Restart(bool includeDelay = true);
    void Pause() { tween.Pause(); }
    void Rewind() { tween.Rewind(); }
    void Complete() { tween.Complete(); }
    void Kill() { tween.Kill(); }

    // Every live tween carrying this id, whoever made it.
    static int PlayById(const std::string& id) { return TweenManager::PlayById(id); }
    static int RestartById(const std::string& id) { return TweenManager::RestartById(id); }
    static int PauseById(const std::string& id) { return TweenManager::PauseById(id); }
    // The tween components with this id on `root` (and below it, inactive ones included).
    static int PlayById(GameObject* root, const std::string& id, bool includeChildren = true);
    static int RestartById(GameObject* root, const std::string& id, bool includeChildren = true);

protected:
    // The bare value tween on this component's target; the shared settings are applied afterwards.
    virtual Tween Build() = 0;
    void Start() override;
    void OnDestroy() override { tween.Kill(); }

private:
    static std::vector<TweenComponent*> Collect(GameObject* root, const std::string& id, bool includeChildren);
    Tween tween;
};

// Position: local by default; from the current value unless useFrom.
class TweenMove : public TweenComponent {
public:
    Vector3 from, to;
    bool useFrom = false;
    bool local = true;

protected:
    Tween Build() override;
};

class TweenAnchorPos : public TweenComponent {
public:
    Vector2 from, to;
    bool useFrom = false;

protected:
    Tween Build() override;
};

class TweenScale : public TweenComponent {
public:
    Vector3 from{1, 1, 1}, to{1, 1, 1};
    bool useFrom = false;

protected:
    Tween Build() override;
};

// Local Euler angles; with useFrom they run straight from `from` to `to`, else by `mode`.
class TweenRotate : public TweenComponent {
public:
    Vector3 from, to;
    bool useFrom = false;
    RotateMode mode = RotateMode::Fast;

protected:
    Tween Build() override;
};

class TweenSize : public TweenComponent {
public:
    Vector2 from{100, 100}, to{100, 100};
    bool useFrom = false;

protected:
    Tween Build() override;
};

}  // namespace engine
