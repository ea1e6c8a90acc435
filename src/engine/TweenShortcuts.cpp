/*
 * Turns a component or a getter/setter pair into a registered tween. A component shortcut first
 * checks its pointer, handing back an empty Tween for null, then wraps the pointer in lambdas that
 * read and write one property. Those go to a generic maker (To, Punch, Shake or Path), which
 * builds the matching core, and Register sets the duration and target before the manager takes
 * ownership. The lambdas hold raw pointers, so each shortcut also passes the component as the
 * target, which ties the tween's life to it.
 */
#include "engine/TweenShortcuts.h"

#include "engine/RectTransform.h"
#include "engine/Transform.h"

namespace engine {

namespace {

// Euler rotation whose end is settled the short way round per axis when asked.
class EulerTweenCore : public ValueTweenCore<Vector3> {
public:
    EulerTweenCore(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 endValue, RotateMode m)
        : ValueTweenCore(std::move(get), std::move(set), endValue), mode(m) {}

protected:
    // Runs from Startup, once the start angles are read and any relative offset has been added.
    // Each end angle is rewritten as the start plus the signed shortest difference, so a plain
    // linear blend then goes the short way. From 350 to 10 the difference is 20, so the end
    // becomes 370 and the tween turns 20 degrees forwards instead of 340 back.
    void Adjust(const Vector3& s, Vector3& e) override {
        // A relative end is already start plus offset, and wrapping it would change the turn asked
        // for: an offset of 270 would become -90.
        if (mode != RotateMode::Fast || relative) return;
        e = {s.x + Mathf::DeltaAngle(s.x, e.x), s.y + Mathf::DeltaAngle(s.y, e.y), s.z + Mathf::DeltaAngle(s.z, e.z)};
    }

private:
    RotateMode mode;
};

// Shared by Rotate and LocalRotate, which differ only in the pair of accessors picked here.
Tween EulerTween(Transform* t, Vector3 euler, float duration, RotateMode mode, bool local) {
    if (!t) return {};
    std::function<Vector3()> get;
    std::function<void(Vector3)> set;
    if (local) {
        get = [t] { return t->LocalEulerAngles(); };
        set = [t](Vector3 v) { t->SetLocalEulerAngles(v); };
    } else {
        get = [t] { return t->EulerAngles(); };
        set = [t](Vector3 v) { t->SetEulerAngles(v); };
    }
    // Built directly instead of through To, because To makes a plain ValueTweenCore whose Adjust
    // does nothing.
    return Tweens::Register(std::make_unique<EulerTweenCore>(std::move(get), std::move(set), euler, mode), duration, t);
}

// These accessor makers serve the local move, scale, punch, shake and path shortcuts. They capture
// the pointer unchecked, so callers must rule out null first.
std::function<Vector3()> LocalPositionOf(Transform* t) {
    return [t] { return t->LocalPosition(); };
}
std::function<void(Vector3)> SetLocalPositionOf(Transform* t) {
    return [t](Vector3 v) { t->SetLocalPosition(v); };
}
std::function<Vector3()> LocalScaleOf(Transform* t) {
    return [t] { return t->LocalScale(); };
}
std::function<void(Vector3)> SetLocalScaleOf(Transform* t) {
    return [t](Vector3 v) { t->SetLocalScale(v); };
}
std::function<Vector3()> LocalEulerOf(Transform* t) {
    return [t] { return t->LocalEulerAngles(); };
}
std::function<void(Vector3)> SetLocalEulerOf(Transform* t) {
    return [t](Vector3 v) { t->SetLocalEulerAngles(v); };
}
// Punch and Shake work on Vector3 only, so the anchored position is widened on reading and loses
// its z again on writing.
std::function<Vector3()> AnchoredOf(RectTransform* t) {
    return [t] { return Vector3(t->anchoredPosition); };
}
std::function<void(Vector3)> SetAnchoredOf(RectTransform* t) {
    return [t](Vector3 v) { t->anchoredPosition = Vector2(v); };
}

}  // namespace

namespace Tweens {

// Every maker here ends in this call, directly or through another maker. A negative or NaN
// duration fails the comparison and becomes 0. The core is moved into the manager at the end, so
// any setting made on the core itself has to come before this call.
Tween Register(std::unique_ptr<TweenCore> core, float duration, const Object* target) {
    core->duration = duration > 0 ? duration : 0;
    core->SetTarget(target);
    return TweenManager::Get().Add(std::move(core));
}

// FromTo stores `from` in the core, so Startup takes the start from there and does not call the
// getter.
Tween Virtual(float from, float to, float duration, std::function<void(float)> onValue, const Object* target) {
    return FromTo<float>([from] { return from; }, std::move(onValue), from, to, duration, target);
}

// The wait is purely the core's delay: the duration is 0 and fn is stored as the completion
// callback.
Tween DelayedCall(float delay, std::function<void()> fn, bool independentUpdate, const Object* target) {
    auto core = std::make_unique<CallbackCore>();
    // Register clamps only the duration, so a negative delay is brought to 0 here.
    core->delay = delay > 0 ? delay : 0;
    core->independentUpdate = independentUpdate;
    core->onComplete = std::move(fn);
    return Register(std::move(core), 0, target);
}

// Starts with a duration of 0, and since Append inserts at the current duration, the first child
// appended lands at time 0. The returned Sequence wraps the same handle that Register gave out.
Sequence CreateSequence(const Object* target) {
    auto core = std::make_unique<SequenceCore>();
    return Sequence(Register(std::move(core), 0, target));
}

Tween Punch(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 strength, float duration,
            int vibrato, float elasticity, const Object* target) {
    return Register(std::make_unique<PunchCore>(std::move(getter), std::move(setter), strength, vibrato, elasticity),
                    duration, target);
}

Tween Shake(std::function<Vector3()> getter, std::function<void(Vector3)> setter, float duration, Vector3 strength,
            int vibrato, float randomness, bool fadeOut, const Object* target) {
    // Unlike a punch, a shake also needs a random source, which comes from the manager.
    return Register(std::make_unique<ShakeCore>(std::move(getter), std::move(setter), strength, vibrato, randomness,
                                                fadeOut, TweenManager::Randomness()),
                    duration, target);
}

Tween Path(std::function<Vector3()> getter, std::function<void(Vector3)> setter, std::vector<Vector3> waypoints,
           float duration, PathOptions options, std::function<void(Vector3)> setEuler, const Object* target) {
    return Register(std::make_unique<PathCore>(std::move(getter), std::move(setter), std::move(waypoints), options,
                                               std::move(setEuler)),
                    duration, target);
}

Tween Move(Transform* t, Vector3 to, float duration) {
    if (!t) return {};
    return To<Vector3>([t] { return t->Position(); }, [t](Vector3 v) { t->SetPosition(v); }, to, duration, t);
}

// Tweens the x coordinate alone, as a float.
Tween MoveX(Transform* t, float to, float duration) {
    if (!t) return {};
    return To<float>([t] { return t->Position().x; },
                     [t](float x) {
                         // The position is read afresh on each write so that only x is replaced. A
                         // MoveY running at the same time, or other code changing y or z, keeps
                         // its effect; a position captured at the start would overwrite it.
                         Vector3 p = t->Position();
                         p.x = x;
                         t->SetPosition(p);
                     },
                     to, duration, t);
}

Tween MoveY(Transform* t, float to, float duration) {
    if (!t) return {};
    return To<float>([t] { return t->Position().y; },
                     [t](float y) {
                         // Reads the current position for the same reason as MoveX, leaving x and
                         // z as they are.
                         Vector3 p = t->Position();
                         p.y = y;
                         t->SetPosition(p);
                     },
                     to, duration, t);
}

Tween LocalMove(Transform* t, Vector3 to, float duration) {
    if (!t) return {};
    return To<Vector3>(LocalPositionOf(t), SetLocalPositionOf(t), to, duration, t);
}

Tween LocalMoveX(Transform* t, float to, float duration) {
    if (!t) return {};
    return To<float>([t] { return t->LocalPosition().x; },
                     [t](float x) {
                         // Works like MoveX, but both the read and the write use local space;
                         // mixing the two would displace any child whose parent is not at the
                         // origin.
                         Vector3 p = t->LocalPosition();
                         p.x = x;
                         t->SetLocalPosition(p);
                     },
                     to, duration, t);
}

Tween LocalMoveY(Transform* t, float to, float duration) {
    if (!t) return {};
    return To<float>([t] { return t->LocalPosition().y; },
                     [t](float y) {
                         Vector3 p = t->LocalPosition();
                         p.y = y;
                         t->SetLocalPosition(p);
                     },
                     to, duration, t);
}

Tween Scale(Transform* t, Vector3 to, float duration) {
    if (!t) return {};
    return To<Vector3>(LocalScaleOf(t), SetLocalScaleOf(t), to, duration, t);
}

// Uniform scale: 2 becomes (2, 2, 2). The null check is left to the Vector3 overload.
Tween Scale(Transform* t, float to, float duration) {
    return Scale(t, Vector3{to, to, to}, duration);
}

Tween Rotate(Transform* t, Vector3 euler, float duration, RotateMode mode) {
    return EulerTween(t, euler, duration, mode, false);
}

Tween LocalRotate(Transform* t, Vector3 euler, float duration, RotateMode mode) {
    return EulerTween(t, euler, duration, mode, true);
}

// Blends with the quaternion Lerp, which takes the shorter arc, so a full turn cannot be expressed
// this way. Rotate with FastBeyond360 covers that case.
Tween RotateQuaternion(Transform* t, Quaternion to, float duration) {
    if (!t) return {};
    return To<Quaternion>([t] { return t->Rotation(); }, [t](Quaternion q) { t->SetRotation(q); }, to, duration, t);
}

Tween LocalRotateQuaternion(Transform* t, Quaternion to, float duration) {
    if (!t) return {};
    return To<Quaternion>([t] { return t->LocalRotation(); }, [t](Quaternion q) { t->SetLocalRotation(q); }, to,
                          duration, t);
}

// The strength is an offset in the parent's space, since both accessors are local.
Tween PunchPosition(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
    if (!t) return {};
    return Punch(LocalPositionOf(t), SetLocalPositionOf(t), punch, duration, vibrato, elasticity, t);
}

Tween PunchScale(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
    if (!t) return {};
    return Punch(LocalScaleOf(t), SetLocalScaleOf(t), punch, duration, vibrato, elasticity, t);
}

// Punches the local Euler angles, so the strength is in degrees per axis.
Tween PunchRotation(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
    if (!t) return {};
    return Punch(LocalEulerOf(t), SetLocalEulerOf(t), punch, duration, vibrato, elasticity, t);
}

Tween ShakePosition(Transform* t, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
    // A single strength shakes in the XY plane: depth carries draw order in this game.
    return ShakePosition(t, duration, Vector3{strength, strength, 0}, vibrato, randomness, fadeOut);
}

Tween ShakePosition(Transform* t, float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    if (!t) return {};
    return Shake(LocalPositionOf(t), SetLocalPositionOf(t), duration, strength, vibrato, randomness, fadeOut, t);
}

Tween ShakeScale(Transform* t, float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    if (!t) return {};
    return Shake(LocalScaleOf(t), SetLocalScaleOf(t), duration, strength, vibrato, randomness, fadeOut, t);
}

// Shakes each local Euler angle, so a strength of (0, 0, 15) confines the shake to the z axis.
Tween ShakeRotation(Transform* t, float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    if (!t) return {};
    return Shake(LocalEulerOf(t), SetLocalEulerOf(t), duration, strength, vibrato, randomness, fadeOut, t);
}

Tween Path(Transform* t, std::vector<Vector3> waypoints, float duration, PathOptions options) {
    if (!t) return {};
    // The lambdas select the generic Path overload. World position is paired with the world Euler
    // setter, so position and facing share one space.
    return Path([t] { return t->Position(); }, [t](Vector3 v) { t->SetPosition(v); }, std::move(waypoints), duration,
                options, [t](Vector3 e) { t->SetEulerAngles(e); }, t);
}

Tween LocalPath(Transform* t, std::vector<Vector3> waypoints, float duration, PathOptions options) {
    if (!t) return {};
    // The rotation setter is local too, to match the space of the waypoints.
    return Path(LocalPositionOf(t), SetLocalPositionOf(t), std::move(waypoints), duration, options, SetLocalEulerOf(t),
                t);
}

Tween AnchorPos(RectTransform* t, Vector2 to, float duration) {
    if (!t) return {};
    return To<Vector2>([t] { return t->anchoredPosition; }, [t](Vector2 v) { t->anchoredPosition = v; }, to, duration,
                       t);
}

// Writes only the x field, so it can run beside AnchorPosY on the same component without either
// undoing the other.
Tween AnchorPosX(RectTransform* t, float to, float duration) {
    if (!t) return {};
    return To<float>([t] { return t->anchoredPosition.x; }, [t](float x) { t->anchoredPosition.x = x; }, to, duration,
                     t);
}

Tween AnchorPosY(RectTransform* t, float to, float duration) {
    if (!t) return {};
    return To<float>([t] { return t->anchoredPosition.y; }, [t](float y) { t->anchoredPosition.y = y; }, to, duration,
                     t);
}

Tween SizeDelta(RectTransform* t, Vector2 to, float duration) {
    if (!t) return {};
    return To<Vector2>([t] { return t->sizeDelta; }, [t](Vector2 v) { t->sizeDelta = v; }, to, duration, t);
}

Tween PunchAnchorPos(RectTransform* t, Vector2 punch, float duration, int vibrato, float elasticity) {
    if (!t) return {};
    // Vector3 is the only type Punch takes, so the strength is widened to match the accessors.
    return Punch(AnchoredOf(t), SetAnchoredOf(t), Vector3(punch), duration, vibrato, elasticity, t);
}

Tween ShakeAnchorPos(RectTransform* t, float duration, Vector2 strength, int vibrato, float randomness, bool fadeOut) {
    if (!t) return {};
    return Shake(AnchoredOf(t), SetAnchoredOf(t), duration, Vector3(strength), vibrato, randomness, fadeOut, t);
}

}  // namespace Tweens
}  // namespace engine
