#include "engine/Random.h"

namespace engine {

int RandomStream::Range(int min, int max) {
    if (max <= min) return min;
    // Widen so that spans near INT range don't overflow; modulo bias is negligible at game sizes.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - static_cast<int64_t>(min));
    uint64_t r = (static_cast<uint64_t>(engine()) << 32) | engine();
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(r % span));
}

float RandomStream::Range(float min, float max) {
    float t = Value();
    return min + (max - min) * t;
}

float RandomStream::Value() {
    // 24 bits give every float in [0, 1] on an even grid, both ends reachable.
    return static_cast<float>(engine() >> 8) / static_cast<float>((1u << 24) - 1);
}

RandomStream& Random::Global() {
    static RandomStream stream{static_cast<uint32_t>(std::random_device{}())};
    return stream;
}

}  // namespace engine
