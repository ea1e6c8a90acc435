// Frame cost of the tween engine with 10,000 tweens running at once (target: under 2 ms a frame).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/TweenShortcuts.h"

using namespace engine;

namespace {

constexpr int TWEEN_COUNT = 10000;

// A mix like a busy screen: moves, scales, rotations, UI slides and a few sequences, all looping.
void Populate() {
    Runtime::Reset();
    for (int i = 0; i < TWEEN_COUNT; ++i) {
        if (i % 10 == 9) {
            GameObject* ui = GameObject::CreateUI("ui");
            Tweens::AnchorPos(ui->GetRectTransform(), {100, 50}, 1.0f)
                .SetLoops(-1, LoopType::Yoyo)
                .SetEase(Ease::InOutSine);
            continue;
        }
        Transform* t = GameObject::Create("obj")->GetTransform();
        switch (i % 4) {
            case 0:
                Tweens::LocalMove(t, {5, 3, 0}, 1.0f + 0.001f * i).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::OutBack);
                break;
            case 1:
                Tweens::Scale(t, 2.0f, 0.7f).SetLoops(-1, LoopType::Restart).SetEase(Ease::InOutQuad);
                break;
            case 2:
                Tweens::LocalRotate(t, {0, 0, 180}, 1.3f).SetLoops(-1, LoopType::Incremental).SetEase(Ease::Linear);
                break;
            default: {
                Sequence s = Tweens::CreateSequence();
                s.Append(Tweens::LocalMoveX(t, 2, 0.4f)).Join(Tweens::Scale(t, 1.5f, 0.4f)).AppendInterval(0.1f);
                s.SetLoops(-1, LoopType::Yoyo);
                break;
            }
        }
    }
    Runtime::Get().Step(1.0 / 60.0);
}

// The whole frame, so the cost includes the engine's own pass over the 10,000 objects.
void BM_TweenFrame10k(benchmark::State& state) {
    Populate();
    for (auto _ : state)
        Runtime::Get().Step(1.0 / 60.0);
    state.counters["tweens"] = TweenManager::ActiveCount();
    Runtime::Reset();
}
BENCHMARK(BM_TweenFrame10k)->Unit(benchmark::kMillisecond);

// The tween update alone.
void BM_TweenUpdate10k(benchmark::State& state) {
    Populate();
    for (auto _ : state)
        TweenManager::Get().Update(1.0f / 60.0f, 1.0f / 60.0f);
    state.counters["tweens"] = TweenManager::ActiveCount();
    Runtime::Reset();
}
BENCHMARK(BM_TweenUpdate10k)->Unit(benchmark::kMillisecond);

}  // namespace
