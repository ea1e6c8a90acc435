#pragma once
// A timeline of tweens, intervals and callbacks played as one tween. Tweens
// put into a sequence belong to it: they start when the sequence reaches
// them, and the sequence's own delay, loops and controls drive them (its
// ease is not used; each child keeps its own). Build it, and any sequence
// nested in it, before it first plays; later additions are refused.
#include <functional>
#include <vector>

#include "engine/Tween.h"
#include "engine/TweenCore.h"

namespace engine {

class SequenceCore : public TweenCore {
public:
    struct Entry {
        double start = 0;
        TweenCore* child = nullptr;      // or a callback
        std::function<void()> callback;  // fires when play passes `start` forwards
        double Length() const;
    };

    bool IsSequence() const override { return true; }
    void CollectChildren(std::vector<TweenCore*>& out) const override;
    void Rewind() override;

    bool Insert(double at, TweenCore* child);
    bool Append(TweenCore* child) { return InsertAndMark(duration, child); }
    bool Join(TweenCore* child) { return InsertAndMark(lastStart, child); }
    bool Prepend(TweenCore* child);
    void AppendInterval(float seconds);
    void PrependInterval(float seconds);
    void InsertCallback(double at, std::function<void()> fn);
    void AppendCallback(std::function<void()> fn) { InsertCallback(duration, std::move(fn)); }
    const std::vector<Entry>& Entries() const { return entries; }

protected:
    void ApplyAt(int loop, double pos) override;

private:
    bool CanEdit(const TweenCore* child) const;
    bool InsertAndMark(double at, TweenCore* child);
    void Place(Entry e);
    void Shift(double by);
    void RewindChildren();

    std::vector<Entry> entries;  // by start time, then by insertion
    double lastStart = 0;        // where Join places the next tween
    double lastTime = 0;         // the previous child time
    int lastLoop = -1;
};

class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(Tween t) : Tween(t) {}

    Sequence& Append(Tween t);
    // At the start of the tween or interval added last.
    Sequence& Join(Tween t);
    Sequence& Insert(float at, Tween t);
    Sequence& Prepend(Tween t);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float at, std::function<void()> fn);

private:
    SequenceCore* Seq() const;
};

}  // namespace engine
