/*
 * Steps particles and their emission through time. Update and Simulate both feed Advance, which
 * ages, moves and removes the live particles, then walks the emission cycle and calls Emit for due
 * bursts and the steady rate. Play resets the cycle clock, rate remainder and burst flags that
 * Advance carries between steps. Particles keep moving after emission has ended.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/Time.h"
#include "engine/Transform.h"

namespace engine {

void ParticleSystem::Awake() {
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    // Playing again does not restart a running cycle; that takes a Stop first.
    if (playing) return;
    playing = true;
    cycleTime = 0;
    emitAccumulator = 0;
    burstDone.assign(bursts.size(), false);
}

void ParticleSystem::Stop(bool clear) {
    playing = false;
    if (clear) particles.clear();
}

void ParticleSystem::Update() {
    Advance(useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

void ParticleSystem::Simulate(float seconds) {
    // In small steps so that bursts and deaths land where a frame loop would put them.
    const float step = 1.0f / 60.0f;
    while (seconds > 1e-6f) {
        float dt = std::min(step, seconds);
        Advance(dt);
        seconds -= dt;
    }
}

void ParticleSystem::Advance(float dt) {
    if (dt <= 0) return;
    // Age and move first, so a particle emitted this step starts at age 0.
    const Vector3 gravity{0, -9.81f * gravityModifier, 0};
    for (Particle& p : particles) {
        p.age += dt;
        // Velocity is updated before position, so the path depends slightly on the step size.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        if (fadeOut) p.color.a = startColor.a * Mathf::Clamp01(1 - p.age / p.lifetime);
    }
    // The tolerance removes a particle whose summed steps fall just short of its lifetime by
    // rounding, instead of keeping it one more frame.
    particles.erase(std::remove_if(particles.begin(), particles.end(),
                                   [](const Particle& p) { return p.age >= p.lifetime - 1e-6f; }),
                    particles.end());
    if (!playing) return;

    // A cycle shorter than this would burst every frame.
    const float cycle = std::max(duration, 0.05f);
    // The step is cut at cycle ends: with a cycle of 5, a clock at 4.9 and dt 0.3, the first pass
    // covers 4.9 to 5 and the next 0 to 0.2.
    float from = cycleTime, to = cycleTime + dt;
    while (true) {
        float end = std::min(to, cycle);
        // The public burst list may have been resized since Play; the flags must match it before
        // they are indexed.
        if (burstDone.size() != bursts.size()) burstDone.assign(bursts.size(), false);
        // Both window edges are loosened so a burst on a boundary is not missed, and the flag
        // stops the neighbouring window from firing it again.
        for (size_t i = 0; i < bursts.size(); ++i)
            if (!burstDone[i] && bursts[i].time >= from - 1e-6f && bursts[i].time < end + 1e-6f) {
                burstDone[i] = true;
                Emit(bursts[i].count);
            }
        // Fractions carry over: a rate of 10 at 1/60 s adds 0.167 a step, so one particle appears
        // on the sixth. The small bias below absorbs a sum that rounds to just under 1.
        emitAccumulator += rateOverTime * (end - from);
        int n = static_cast<int>(std::floor(emitAccumulator + 1e-4f));
        if (n > 0) {
            emitAccumulator -= static_cast<float>(n);
            Emit(n);
        }
        if (to < cycle) {
            cycleTime = to;
            return;
        }
        if (!looping) {
            cycleTime = cycle;
            playing = false;
            return;
        }
        // Next cycle.
        to -= cycle;
        from = 0;
        burstDone.assign(bursts.size(), false);
    }
}

void ParticleSystem::Emit(int count) {
    Vector3 origin = simulateInWorldSpace ? GetTransform()->Position() : Vector3{};
    // Particles beyond the cap are dropped, not queued for later.
    for (int i = 0; i < count && static_cast<int>(particles.size()) < maxParticles; ++i) {
        Particle p;
        float angle = (90.0f + random.Range(-shapeAngle / 2, shapeAngle / 2)) * Mathf::Deg2Rad;
        Vector3 dir{std::cos(angle), std::sin(angle), 0};
        // The square root spreads particles evenly over the disc's area: a draw of 0.25 lands at
        // half the radius, which encloses a quarter of the area.
        float r = shapeRadius > 0 ? shapeRadius * std::sqrt(random.Value()) : 0;
        p.position = origin + dir * r;
        p.velocity = dir * random.Range(startSpeedMin, startSpeedMax);
        // The floor keeps the fade's division by lifetime away from zero.
        p.lifetime = std::max(1e-3f, random.Range(startLifetimeMin, startLifetimeMax));
        p.size = startSize;
        p.color = startColor;
        particles.push_back(p);
    }
}

}  // namespace engine
