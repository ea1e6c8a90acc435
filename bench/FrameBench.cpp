// One frame of many updating components: the cost the frame loop adds on top
// of the components' own work.
#include <benchmark/benchmark.h>

#include "engine/GameObject.h"
#include "engine/Runtime.h"

namespace {

class Spinner : public engine::Component {
public:
    float angle = 0;

protected:
    void Update() override { angle += 1.0f; }
};

void BM_FrameOf10000UpdatingComponents(benchmark::State& state) {
    engine::Runtime::Reset();
    for (int i = 0; i < 10000; ++i)
        engine::GameObject::Create("spinner")->AddComponent<Spinner>();
    engine::Runtime::Get().Step(1.0 / 60.0);
    for (auto _ : state)
        engine::Runtime::Get().Step(1.0 / 60.0);
    engine::Runtime::Reset();
}
BENCHMARK(BM_FrameOf10000UpdatingComponents)->Unit(benchmark::kMicrosecond);

}  // namespace
