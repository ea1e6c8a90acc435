/*
 * Hands each handler name its own random stream, held in one process-wide state beside the run
 * seed. For prefers an injected stream; otherwise it uses the handler's own, seeded from the run
 * seed mixed with the name, so the order in which handlers first ask doesn't change their draws.
 */
#include "game/etc/RuleRandom.h"

#include <map>
#include <memory>
#include <random>

namespace etc {

namespace {

struct Streams {
    // Starts random; RunSeed reads it back, so such a run can be replayed too.
    uint32_t runSeed = std::random_device{}();
    std::map<std::string, engine::RandomStream, std::less<>> own;
    std::map<std::string, engine::RandomStream*, std::less<>> injected;
};

Streams& State() {
    static Streams s;
    return s;
}

}  // namespace

uint32_t RuleRandom::HandlerSeed(uint32_t runSeed, std::string_view handler) {
    // FNV-1a of the name, so each handler's draws stay apart from the others' under one run seed.
    uint32_t h = 2166136261u;
    for (unsigned char c : handler)
        h = (h ^ c) * 16777619u;
    return runSeed ^ h;
}

engine::RandomStream& RuleRandom::For(std::string_view handler) {
    Streams& s = State();
    if (auto it = s.injected.find(handler); it != s.injected.end() && it->second) return *it->second;
    auto it = s.own.find(handler);
    if (it == s.own.end())
        it = s.own.emplace(std::string(handler), engine::RandomStream(HandlerSeed(s.runSeed, handler))).first;
    // Map nodes stay put, so this reference survives later insertions.
    return it->second;
}

void RuleRandom::SeedRun(uint32_t seed) {
    Streams& s = State();
    s.runSeed = seed;
    // Injected streams are left as they are; own streams created later start from the new seed.
    for (auto& [name, stream] : s.own)
        stream.Seed(HandlerSeed(seed, name));
}

uint32_t RuleRandom::RunSeed() {
    return State().runSeed;
}

void RuleRandom::Inject(std::string_view handler, engine::RandomStream* stream) {
    Streams& s = State();
    if (stream)
        s.injected[std::string(handler)] = stream;
    else if (auto it = s.injected.find(handler); it != s.injected.end())
        s.injected.erase(it);
}

}  // namespace etc
