#pragma once
// The random streams the live events' rules draw from (bots, draws, wheels): one
// per event handler, all seeded once per run from one seed, so one seed replays a
// whole week of events. Looks keep drawing from engine::Random::Global(), so an
// extra sparkle never shifts a bot's score.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Random.h"

namespace etc {

class RuleRandom {
public:
    // The handler's stream, created on first use from the run seed and the handler's name.
    static engine::RandomStream& For(std::string_view handler);
    // Re-seeds every stream from `seed` (the bot's --seed, a test's fixed value).
    static void SeedRun(uint32_t seed);
    static uint32_t RunSeed();
    // Puts a stream of the caller's in place of the handler's own (nullptr gives the own one back).
    // The caller keeps ownership and removes it before it dies.
    static void Inject(std::string_view handler, engine::RandomStream* stream);
    // The seed a handler's own stream starts from under `runSeed`.
    static uint32_t HandlerSeed(uint32_t runSeed, std::string_view handler);
};

}  // namespace etc
