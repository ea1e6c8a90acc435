#pragma once
// Getter/setter tweens over the engine's value types. The start value is read
// when the tween is first reached (after its delay), so a tween appended to a
// sequence starts where the one before it left the target.
#include <cmath>
#include <functional>
#include <optional>

#include "engine/Math.h"
#include "engine/TweenCore.h"

namespace engine {

// How each tweenable type is blended, offset (relative and incremental tweens) and differenced.
template <typename T>
struct TweenTraits;

template <>
struct TweenTraits<float> {
    static float Lerp(float a, float b, float t) { return a + (b - a) * t; }
    static float Add(float a, float b) { return a + b; }
    static float Sub(float a, float b) { return a - b; }
    static float Times(float a, int n) { return a * static_cast<float>(n); }
};

template <>
struct TweenTraits<Vector2> {
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) { return Vector2::LerpUnclamped(a, b, t); }
    static Vector2 Add(Vector2 a, Vector2 b) { return a + b; }
    static Vector2 Sub(Vector2 a, Vector2 b) { return a - b; }
    static Vector2 Times(Vector2 a, int n) { return a * static_cast<float>(n); }
};

template <>
struct TweenTraits<Vector3> {
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return Vector3::LerpUnclamped(a, b, t); }
    static Vector3 Add(Vector3 a, Vector3 b) { return a + b; }
    static Vector3 Sub(Vector3 a, Vector3 b) { return a - b; }
    static Vector3 Times(Vector3 a, int n) { return a * static_cast<float>(n); }
};

template <>
struct TweenTraits<Color> {
    static Color Lerp(Color a, Color b, float t) { return Color::LerpUnclamped(a, b, t); }
    static Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
    static Color Sub(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
    static Color Times(Color a, int n) {
        float f = static_cast<float>(n);
        return {a.r * f, a.g * f, a.b * f, a.a * f};
    }
};

// Rotations blend along the shorter arc; "adding" one rotation applies it after the other.
template <>
struct TweenTraits<Quaternion> {
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    static Quaternion Add(Quaternion a, Quaternion b) { return b * a; }
    static Quaternion Sub(Quaternion a, Quaternion b) { return a * b.Inverse(); }
    static Quaternion Times(Quaternion a, int n) {
        Quaternion r = Quaternion::Identity();
        for (int i = 0; i < n; ++i)
            r = r * a;
        return r;
    }
};

template <typename T>
class ValueTweenCore : public TweenCore {
public:
    using Traits = TweenTraits<T>;
    ValueTweenCore(std::function<T()> get, std::function<void(T)> set, T endValue)
        : getter(std::move(get)), setter(std::move(set)), end(endValue) {}

    // Starts from this value instead of the current one.
    std::optional<T> from;
    T StartValue() const { return start; }
    T EndValue() const { return end; }

protected:
    void Startup() override {
        start = from ? *from : (getter ? getter() : T{});
        if (relative) end = Traits::Add(start, end);
        Adjust(start, end);
    }
    // Lets a subclass settle the two ends once they are known (shortest rotation).
    virtual void Adjust(const T& /*startValue*/, T& /*endValue*/) {}
    void ApplyAt(int loop, double pos) override {
        T a = start, b = end;
        if (loopType == LoopType::Incremental && loop > 0) {
            T shift = Traits::Times(Traits::Sub(end, start), loop);
            a = Traits::Add(a, shift);
            b = Traits::Add(b, shift);
        }
        if (setter) setter(Traits::Lerp(a, b, Progress(loop, pos)));
    }

    std::function<T()> getter;
    std::function<void(T)> setter;
    T start{};
    T end;
};

}  // namespace engine
