#pragma once
// A particle emitter: bursts at set times and a steady rate while playing,
// each particle living its lifetime from a start colour, size and speed. It
// simulates headless on game time (or real time), so counts over time are the
// same with or without a window; the drawer draws Particles().
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Random.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

class ParticleSystem : public Renderer {
public:
    struct Burst {
        float time = 0;  // seconds into each cycle
        int count = 0;
    };
    struct Particle {
        Vector3 position;  // world space, or the emitter's space when simulating locally
        Vector3 velocity;
        float age = 0;
        float lifetime = 1;
        float size = 1;
        Color color;
    };

    // Emission
    float duration = 5;  // one cycle
    bool looping = true;
    bool playOnAwake = true;
    float rateOverTime = 10;  // particles per second
    std::vector<Burst> bursts;
    int maxParticles = 1000;
    // Particles
    float startLifetimeMin = 1, startLifetimeMax = 1;
    float startSpeedMin = 1, startSpeedMax = 1;
    float startSize = 0.1f;
    Color startColor = Color::White();
    float shapeRadius = 0;      // emit from a disc of this radius
    float shapeAngle = 360;     // spread of directions around up, in degrees
    float gravityModifier = 0;  // times 9.81 down
    bool fadeOut = false;       // alpha falls to 0 over each life
    bool simulateInWorldSpace = false;
    bool useUnscaledTime = false;
    std::string sprite;  // what each particle draws

    void Play();
    // Stops emitting; live particles finish their lives (clear = true removes them too).
    void Stop(bool clear = false);
    void Clear() { particles.clear(); }
    // Advances by `seconds` at once (a warm-up or a test).
    void Simulate(float seconds);
    void Seed(uint32_t seed) { random.Seed(seed); }

    bool IsPlaying() const { return playing || !particles.empty(); }
    bool IsEmitting() const { return playing; }
    int ParticleCount() const { return static_cast<int>(particles.size()); }
    const std::vector<Particle>& Particles() const { return particles; }
    float Time() const { return cycleTime; }

protected:
    void Awake() override;
    void Update() override;

private:
    void Advance(float dt);
    void Emit(int count);

    std::vector<Particle> particles;
    RandomStream random;
    bool playing = false;
    float cycleTime = 0;
    float emitAccumulator = 0;
    std::vector<bool> burstDone;
};

}  // namespace engine
