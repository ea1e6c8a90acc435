#pragma once
// Random ranges as the game expects them: integer ranges exclude the top,
// float ranges include both ends. One global stream, plus streams a rule or a
// test owns and seeds itself.
#include <cstdint>
#include <random>

namespace engine {

class RandomStream {
public:
    explicit RandomStream(uint32_t seed = 5489u) : engine(seed) {}
    void Seed(uint32_t seed) { engine.seed(seed); }
    // [min, max) for integers; min when max <= min.
    int Range(int min, int max);
    // [min, max] for floats.
    float Range(float min, float max);
    float Value();  // [0, 1]
    uint32_t NextUInt() { return engine(); }

private:
    std::mt19937 engine;
};

class Random {
public:
    static RandomStream& Global();
    static void InitState(uint32_t seed) { Global().Seed(seed); }
    static int Range(int min, int max) { return Global().Range(min, max); }
    static float Range(float min, float max) { return Global().Range(min, max); }
    static float Value() { return Global().Value(); }
};

}  // namespace engine
