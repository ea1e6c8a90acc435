#pragma once
// Ways to make tweens. The generic ones take a getter and a setter and serve
// every component with a tweenable value (each one adds its own shortcuts
// beside these); the rest are shortcuts for Transform and RectTransform.
// Every tween plays at once from the next tween update. A shortcut's target
// is the component it was given: kills by target reach it, and the tween
// stops by itself once that component is destroyed.
#include <functional>
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/Tween.h"
#include "engine/TweenEffects.h"
#include "engine/TweenManager.h"
#include "engine/TweenSequence.h"
#include "engine/TweenValue.h"

namespace engine {

class Transform;
class RectTransform;

// How Euler rotations travel.
enum class RotateMode {
    Fast,           // each axis the short way round (never more than 180 degrees)
    FastBeyond360,  // straight from the start angles to the given ones, full turns included
};

namespace Tweens {

// Sets the shared settings of a new tween and hands it to the manager.
Tween Register(std::unique_ptr<TweenCore> core, float duration, const Object* target);

// Any value with a getter and a setter. Give a target whenever the setter
// reaches an object, so the tween dies with it.
template <typename T>
Tween To(std::function<T()> getter, std::function<void(T)> setter, T endValue, float duration,
         const Object* target = nullptr) {
    return Register(std::make_unique<ValueTweenCore<T>>(std::move(getter), std::move(setter), endValue), duration,
                    target);
}

template <typename T>
Tween FromTo(std::function<T()> getter, std::function<void(T)> setter, T fromValue, T endValue, float duration,
             const Object* target = nullptr) {
    auto core = std::make_unique<ValueTweenCore<T>>(std::move(getter), std::move(setter), endValue);
    core->from = fromValue;
    return Register(std::move(core), duration, target);
}

// A float from `from` to `to` handed to onValue each update; onValue may read
// anything it likes (a moving target's current position, say).
Tween Virtual(float from, float to, float duration, std::function<void(float)> onValue, const Object* target = nullptr);
// Runs fn after `delay` seconds of game time (or real time when independent).
Tween DelayedCall(float delay, std::function<void()> fn, bool independentUpdate = false,
                  const Object* target = nullptr);
Sequence CreateSequence(const Object* target = nullptr);

Tween Punch(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 strength, float duration,
            int vibrato = 10, float elasticity = 1.0f, const Object* target = nullptr);
Tween Shake(std::function<Vector3()> getter, std::function<void(Vector3)> setter, float duration, Vector3 strength,
            int vibrato = 10, float randomness = 90.0f, bool fadeOut = true, const Object* target = nullptr);
Tween Path(std::function<Vector3()> getter, std::function<void(Vector3)> setter, std::vector<Vector3> waypoints,
           float duration, PathOptions options = {}, std::function<void(Vector3)> setEuler = {},
           const Object* target = nullptr);

// Transform: world and local position, scale, rotation.
Tween Move(Transform* t, Vector3 to, float duration);
Tween MoveX(Transform* t, float to, float duration);
Tween MoveY(Transform* t, float to, float duration);
Tween LocalMove(Transform* t, Vector3 to, float duration);
Tween LocalMoveX(Transform* t, float to, float duration);
Tween LocalMoveY(Transform* t, float to, float duration);
Tween Scale(Transform* t, Vector3 to, float duration);
Tween Scale(Transform* t, float to, float duration);
Tween Rotate(Transform* t, Vector3 euler, float duration, RotateMode mode = RotateMode::Fast);
Tween LocalRotate(Transform* t, Vector3 euler, float duration, RotateMode mode = RotateMode::Fast);
Tween RotateQuaternion(Transform* t, Quaternion to, float duration);
Tween LocalRotateQuaternion(Transform* t, Quaternion to, float duration);

// Punch and shake act on local values and end where they started.
Tween PunchPosition(Transform* t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
Tween PunchScale(Transform* t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
Tween PunchRotation(Transform* t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
Tween ShakePosition(Transform* t, float duration, float strength = 1.0f, int vibrato = 10, float randomness = 90.0f,
                    bool fadeOut = true);
Tween ShakePosition(Transform* t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90.0f,
                    bool fadeOut = true);
Tween ShakeScale(Transform* t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90.0f,
                 bool fadeOut = true);
Tween ShakeRotation(Transform* t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90.0f,
                    bool fadeOut = true);

// From the current position through each waypoint; with Facing2D the
// rotation follows the path (world rotation for Path, local for LocalPath).
Tween Path(Transform* t, std::vector<Vector3> waypoints, float duration, PathOptions options = {});
Tween LocalPath(Transform* t, std::vector<Vector3> waypoints, float duration, PathOptions options = {});

// RectTransform: anchored position and size delta.
Tween AnchorPos(RectTransform* t, Vector2 to, float duration);
Tween AnchorPosX(RectTransform* t, float to, float duration);
Tween AnchorPosY(RectTransform* t, float to, float duration);
Tween SizeDelta(RectTransform* t, Vector2 to, float duration);
Tween PunchAnchorPos(RectTransform* t, Vector2 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
Tween ShakeAnchorPos(RectTransform* t, float duration, Vector2 strength, int vibrato = 10, float randomness = 90.0f,
                     bool fadeOut = true);

}  // namespace Tweens
}  // namespace engine
