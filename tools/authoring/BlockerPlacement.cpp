/*
 * Places blockers on a level's screws at random: ropes, ice, shutters, bombs, chains, locks with
 * keys, hidden screws and swap wires. The Add operations first clear the old blockers of their own
 * kind and then place new ones, while the Set operations add one to what is there. Links between
 * screws are stored as ids on one end only, with 0 for no link, so the code builds id sets to
 * recognise the other end. Most Add operations work on a copy through Transact. The order of
 * random draws is part of the result: an added, dropped or moved draw changes what a seed
 * produces.
 */
#include "authoring/BlockerPlacement.h"

#include <algorithm>
#include <cctype>
#include <unordered_set>

#include "authoring/BoardProbe.h"

namespace studio::authoring {

namespace {

constexpr int BOMB_COUNTER_MIN = 3;
constexpr int BOMB_COUNTER_END = 6;  // upper bound excluded: 3, 4 or 5

bool HasBodyBlocker(const ScrewDef& s) {
    return s.isIce || s.isShutter || s.isBomb;
}

// Gives an Ok outcome for zero and above, so callers return early only when it is not Ok.
Outcome NegativeCount(int n) {
    return n < 0 ? Outcome::Fail("a count cannot be negative: " + std::to_string(n)) : Outcome{};
}

// Draws screws until one fits; callers make sure one does, so it ends.
template <typename Fits>
ScrewDef* PickScrew(const std::vector<ScrewDef*>& screws, engine::RandomStream& rng, Fits fits) {
    // Rejected draws still consume the random stream. An empty list, or one where nothing fits,
    // must be ruled out before the call or the loop would not end.
    for (;;) {
        ScrewDef* s = screws[rng.Range(0, static_cast<int>(screws.size()))];
        if (fits(*s)) return s;
    }
}

// Ice, shutter and bomb share one picker: a screw with none of the three.
template <typename Place>
Outcome SetBodyBlocker(LevelDef& level, engine::RandomStream& rng, const char* what, Place place) {
    std::vector<ScrewDef*> screws = CollectScrews(level);
    // This also refuses a level with no screws, because none_of is true for an empty list. It is
    // what lets PickScrew finish.
    if (std::none_of(screws.begin(), screws.end(), [](ScrewDef* s) { return !HasBodyBlocker(*s); }))
        return Outcome::Fail(std::string("no screw left for ") + what + ": every screw has ice, a shutter or a bomb");
    place(*PickScrew(screws, rng, [](const ScrewDef& s) { return !HasBodyBlocker(s); }));
    return {};
}

// Clears one kind of blocker, counts the room and then calls the matching Set operation count
// times. A count of 0 simply removes that kind.
template <typename Clear, typename Set>
Outcome AddBodyBlocker(LevelDef& level, int count, const char* what, Clear clear, Set set) {
    if (Outcome bad = NegativeCount(count); !bad.Ok()) return bad;
    return Transact(level, [&](LevelDef& work) -> Outcome {
        int room = 0;
        for (ScrewDef* s : CollectScrews(work)) {
            // Clearing comes before the room check so that screws which only had this kind count
            // as room. With 10 screws, 4 of them iced, up to 6 bombs fit however many bombs there
            // were before.
            clear(*s);
            if (!HasBodyBlocker(*s)) ++room;
        }
        if (count > room)
            return Outcome::Fail("asked for " + std::to_string(count) + " " + what + ", but only " +
                                 std::to_string(room) + " screws have no ice, shutter or bomb");
        // Each call fills one screw and the count is within the room, so a free screw remains for
        // every round.
        for (int i = 0; i < count; ++i)
            if (Outcome o = set(work); !o.Ok()) return o;
        return Outcome{};
    });
}

void ClearIce(ScrewDef& s) {
    s.isIce = false;
}
void ClearShutter(ScrewDef& s) {
    // Both shutter flags go together, so no opening state is left on a screw without a shutter.
    s.isShutter = false;
    s.isShutterOpening = false;
}
void ClearBomb(ScrewDef& s) {
    s.isBomb = false;
    s.bombCounter = 0;
}

// Ids some other screw names in the given field.
template <typename Field>
std::unordered_set<int> NamedBy(const std::vector<ScrewDef*>& screws, Field field) {
    std::unordered_set<int> out;
    for (ScrewDef* s : screws)
        if (int id = field(*s); id != 0) out.insert(id);
    return out;
}

}  // namespace

// Removes all ropes, then ties random pairs, each within a single layer. The rope is stored on one
// screw, whose linkScrew names the other.
Outcome AddRope(LevelDef& level, int ropeCount, engine::RandomStream& rng) {
    if (Outcome bad = NegativeCount(ropeCount); !bad.Ok()) return bad;
    return Transact(level, [&](LevelDef& work) -> Outcome {
        for (ScrewDef* s : CollectScrews(work))
            s->linkScrew = 0;
        auto byLayer = ScrewsByLayer(work);
        // A screw takes one rope at most, so each rope needs two untied screws of one layer.
        std::unordered_set<int> tied;
        auto untied = [&](const std::vector<ScrewDef*>& layer) {
            std::vector<ScrewDef*> out;
            for (ScrewDef* s : layer)
                if (!tied.count(s->id)) out.push_back(s);
            return out;
        };
        // Each layer gives half its screws, rounded down, because a rope cannot span layers.
        // Layers of 5 and 3 screws have room for 2 + 1 = 3 ropes, although 8 screws would make 4
        // pairs.
        int room = 0;
        for (const auto& layer : byLayer)
            room += static_cast<int>(layer.size()) / 2;
        if (ropeCount > room)
            return Outcome::Fail("asked for " + std::to_string(ropeCount) + " ropes, but the layers hold only " +
                                 std::to_string(room) + " pairs of screws");
        for (int r = 0; r < ropeCount; ++r) {
            std::vector<ScrewDef*> free;
            // Redraws the layer until it has two untied screws. The room check guarantees that one
            // exists: each rope uses up one pair of its layer, so fewer ropes than room means a
            // pair is left.
            do
                free = untied(byLayer[rng.Range(0, static_cast<int>(byLayer.size()))]);
            while (free.size() < 2);
            int a = rng.Range(0, static_cast<int>(free.size()));
            int b;
            // Redraws until the second index differs, so that a screw is not tied to itself.
            do
                b = rng.Range(0, static_cast<int>(free.size()));
            while (b == a);
            free[a]->linkScrew = free[b]->id;
            // Both ends are marked, since the second one has nothing in its own linkScrew to show
            // that it is taken.
            tied.insert(free[a]->id);
            tied.insert(free[b]->id);
        }
        return Outcome{};
    });
}

Outcome SetIce(LevelDef& level, engine::RandomStream& rng) {
    return SetBodyBlocker(level, rng, "ice", [](ScrewDef& s) { s.isIce = true; });
}

Outcome SetShutter(LevelDef& level, engine::RandomStream& rng) {
    return SetBodyBlocker(level, rng, "a shutter", [](ScrewDef& s) {
        s.isShutter = true;
        s.isShutterOpening = false;
    });
}

Outcome SetBomb(LevelDef& level, engine::RandomStream& rng) {
    return SetBodyBlocker(level, rng, "a bomb", [&](ScrewDef& s) {
        s.isBomb = true;
        // The counter is drawn after the screw has been picked, so each bomb takes its draws in
        // that order.
        s.bombCounter = rng.Range(BOMB_COUNTER_MIN, BOMB_COUNTER_END);
    });
}

Outcome AddIce(LevelDef& level, int iceCount, engine::RandomStream& rng) {
    return AddBodyBlocker(level, iceCount, "ice", ClearIce, [&](LevelDef& l) { return SetIce(l, rng); });
}

Outcome AddShutter(LevelDef& level, int shutterCount, engine::RandomStream& rng) {
    return AddBodyBlocker(level, shutterCount, "shutters", ClearShutter,
                          [&](LevelDef& l) { return SetShutter(l, rng); });
}

Outcome AddBomb(LevelDef& level, int bombCount, engine::RandomStream& rng) {
    return AddBodyBlocker(level, bombCount, "bombs", ClearBomb, [&](LevelDef& l) { return SetBomb(l, rng); });
}

// Maps each chained screw's id to the id of the screw that lists it, the reverse of chainScrews.
// If an id is listed twice, emplace keeps the first master in level order.
std::unordered_map<int, int> ChainMasters(const LevelDef& level) {
    std::unordered_map<int, int> out;
    for (const ScrewDef* s : CollectScrews(level))
        for (int id : s->chainScrews)
            out.emplace(id, s->id);
    return out;
}

// Takes the first screw that neither heads a chain nor hangs on one, or null when there is none.
// The choice is random only because AddChain shuffles the list beforehand.
ScrewDef* GetChainScrewMaster(const std::vector<ScrewDef*>& screws, const std::unordered_map<int, int>& masterOf) {
    for (ScrewDef* s : screws)
        if (s->chainScrews.empty() && !masterOf.count(s->id)) return s;
    return nullptr;
}

// Takes the first screw that is not the master, not chained to anyone and not already in the
// master's list, or null when the list is used up. AddChain records each result in masterOf, so
// the next call moves on to another screw.
ScrewDef* GetChainScrew(const std::vector<ScrewDef*>& screws, const ScrewDef& master,
                        const std::unordered_map<int, int>& masterOf) {
    for (ScrewDef* s : screws) {
        if (s == &master || masterOf.count(s->id)) continue;
        if (std::find(master.chainScrews.begin(), master.chainScrews.end(), s->id) != master.chainScrews.end())
            continue;
        return s;
    }
    return nullptr;
}

// Succeeds without touching the level; AddChain clears the old chains itself.
Outcome RemoveOldChain(LevelDef&) {
    return {};
}

// Reads a comma-separated list in which each entry asks for one chain of that length on a randomly
// drawn layer. The whole text is parsed before the level is touched. Blank text gives no entries,
// which only removes the existing chains.
Outcome AddChain(LevelDef& level, const std::string& strChainCount, engine::RandomStream& rng) {
    std::string text;
    for (char c : strChainCount)
        if (!std::isspace(static_cast<unsigned char>(c))) text += c;
    std::vector<int> entries;
    // The bound includes text.size() so that a trailing comma yields an empty last item, which is
    // refused: "2," fails just as "2,,1" does.
    for (size_t start = 0; !text.empty() && start <= text.size();) {
        size_t comma = text.find(',', start);
        std::string item = text.substr(start, comma == std::string::npos ? comma : comma - start);
        size_t used = 0;
        int n = 0;
        try {
            n = std::stoi(item, &used);
        } catch (...) {
            // stoi throws on text without a number and on values too large for int; zero used
            // characters makes the check below refuse both. "2x" does not throw, but uses 1 of 2
            // characters and is refused as well.
            used = 0;
        }
        if (item.empty() || used != item.size())
            return Outcome::Fail("chains: '" + item + "' is not a number (expected e.g. \"2,0\")");
        entries.push_back(n);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return Transact(level, [&](LevelDef& work) -> Outcome {
        for (ScrewDef* s : CollectScrews(work))
            s->chainScrews.clear();
        Outcome out;
        // Without layers there is nothing to draw from, so this must come before the random index
        // into byLayer.
        if (work.layers.empty()) return entries.empty() ? out : Outcome::Fail("chains: the level has no layers");
        auto byLayer = ScrewsByLayer(work);
        std::unordered_map<int, int> masterOf;
        for (int entry : entries) {
            // A fresh copy in level order each time, as the layer's children come.
            std::vector<ScrewDef*> layer = byLayer[rng.Range(0, static_cast<int>(byLayer.size()))];
            // A chain needs a master and at least one other screw. A smaller layer uses up the
            // entry without placing a chain or logging anything.
            if (layer.size() <= 1) continue;
            Shuffle(layer, rng);
            ScrewDef* master = GetChainScrewMaster(layer, masterOf);
            if (!master) {
                out.log.push_back("no free screw left for a chain master on this layer");
                continue;
            }
            // Entries below 1 become 1 and large ones stop at the layer's size. On a layer of 4
            // screws, entry 0 chains one screw, while entry 9 gives 4 but chains at most 3,
            // because the master cannot chain itself.
            int count = std::min(std::max(entry, 1), static_cast<int>(layer.size()));
            out.log.push_back("MAX " + std::to_string(count) + " " + std::to_string(layer.size()));
            for (int i = 0; i < count; ++i) {
                ScrewDef* chained = GetChainScrew(layer, *master, masterOf);
                if (!chained) break;  // the layer has run out of screws to chain
                master->chainScrews.push_back(chained->id);
                masterOf[chained->id] = master->id;
            }
        }
        return out;
    });
}

// Removes all locks, then makes lockCount attempts. An attempt that draws an unsuitable screw is
// spent, not repeated, so the level can end up with fewer locks than requested.
Outcome AddLockAndKey(LevelDef& level, int lockCount, engine::RandomStream& rng) {
    if (Outcome bad = NegativeCount(lockCount); !bad.Ok()) return bad;
    return Transact(level, [&](LevelDef& work) -> Outcome {
        std::vector<ScrewDef*> all = CollectScrews(work);
        for (ScrewDef* s : all)
            s->keyScrew = 0;
        auto byLayer = ScrewsByLayer(work);
        // Without a layer of two screws the search below would not end. A count of 0 skips the
        // check because it never draws a layer.
        if (lockCount > 0 && std::none_of(byLayer.begin(), byLayer.end(), [](auto& l) { return l.size() >= 2; }))
            return Outcome::Fail("locks: no layer has two screws");
        std::unordered_set<int> keyCarriers;  // screws that are some lock's key
        // A screw is either a lock or a key and takes part in one pair only; keyCarriers covers
        // the key side, which stores nothing on the screw itself.
        auto partnered = [&](const ScrewDef& s) { return s.keyScrew != 0 || keyCarriers.count(s.id) > 0; };
        for (int i = 0; i < lockCount; ++i) {
            const std::vector<ScrewDef*>* layer;
            do
                layer = &byLayer[rng.Range(0, static_cast<int>(byLayer.size()))];
            while (layer->size() < 2);
            int n = static_cast<int>(layer->size());
            ScrewDef* a = (*layer)[rng.Range(0, n)];
            // Bombs and ice rule a screw out as the lock, but not as the key. Leaving here also
            // skips the second draw.
            if (a->isBomb || a->isIce || partnered(*a)) continue;
            ScrewDef* b = (*layer)[rng.Range(0, n)];
            if (b == a || partnered(*b)) continue;
            a->keyScrew = b->id;
            keyCarriers.insert(b->id);
        }
        return Outcome{};
    });
}

int GetTotalScrewBlocked(const LevelDef& level) {
    auto cover = BoardProbe::Probe(level);
    return static_cast<int>(std::count_if(cover.begin(), cover.end(), [](const ScrewCover& c) { return c.blocked; }));
}

// Unhides every screw, then hides random covered ones. The only refusal comes before any change,
// so no Transact copy is needed.
Outcome AddScrewHidden(LevelDef& level, int hiddenCount, engine::RandomStream& rng) {
    if (Outcome bad = NegativeCount(hiddenCount); !bad.Ok()) return bad;
    std::vector<ScrewDef*> screws = CollectScrews(level);
    // Entry k of the probe is used for screw k, so the probe must list screws in the same order as
    // CollectScrews.
    std::vector<ScrewCover> cover = BoardProbe::Probe(level);
    std::vector<size_t> order(screws.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    for (ScrewDef* s : screws)
        s->isHidden = false;
    Shuffle(order, rng);
    int blocked = static_cast<int>(std::count_if(cover.begin(), cover.end(), [](auto& c) { return c.blocked; }));
    Outcome out;
    out.log.push_back("TOTAL BLOCKED SCREWS: " + std::to_string(blocked));
    // Capping at the covered count lets the inner loop end, as each round still has a covered,
    // visible screw to find. Asking for 5 with 3 covered hides 3.
    for (int i = 0, n = std::min(hiddenCount, blocked); i < n; ++i) {
        for (;;) {
            size_t k = order[rng.Range(0, static_cast<int>(order.size()))];
            if (cover[k].blocked && !screws[k]->isHidden) {
                screws[k]->isHidden = true;
                break;
            }
        }
    }
    return out;
}

Outcome SetHidden(LevelDef& level, engine::RandomStream& rng) {
    std::vector<ScrewDef*> screws = CollectScrews(level);
    std::vector<ScrewCover> cover = BoardProbe::Probe(level);
    // Looks for a candidate first, because the draw loop below ends only if there is one. An empty
    // level leaves this false and is refused.
    bool any = false;
    for (size_t i = 0; i < screws.size(); ++i)
        any = any || (cover[i].blocked && !screws[i]->isHidden);
    if (!any) return Outcome::Fail("no covered screw left to hide");
    for (;;) {
        size_t k = static_cast<size_t>(rng.Range(0, static_cast<int>(screws.size())));
        if (cover[k].blocked && !screws[k]->isHidden) {
            screws[k]->isHidden = true;
            return {};
        }
    }
}

// Removes all swap wires, then joins random pairs of unblocked screws that share a layer and a
// shape but sit on different bars or groups. If the pairs run out, the whole operation is refused
// and the old wires stay.
Outcome AddSwapWire(LevelDef& level, int wireCount, engine::RandomStream& rng) {
    if (Outcome bad = NegativeCount(wireCount); !bad.Ok()) return bad;
    return Transact(level, [&](LevelDef& work) -> Outcome {
        std::vector<ScrewDef*> all = CollectScrews(work);
        for (ScrewDef* s : all)
            s->swapScrew = 0;
        // These sets find screws that other screws point to: a rope's far end, a key or a chained
        // screw shows no link in its own fields.
        auto ropeEnds = NamedBy(all, [](const ScrewDef& s) { return s.linkScrew; });
        auto keys = NamedBy(all, [](const ScrewDef& s) { return s.keyScrew; });
        auto masterOf = ChainMasters(work);
        // Where each screw sits: its layer and the bar (or group) it pins.
        struct Seat {
            ScrewDef* screw;
            int layer;
            // Used only as an identity: two screws share a bar or group when the addresses are
            // equal.
            const void* holder;
        };
        std::vector<Seat> seats;
        for (size_t li = 0; li < work.layers.size(); ++li)
            for (auto& bar : work.layers[li].bars)
                for (auto& s : bar.screws)
                    seats.push_back({&s, static_cast<int>(li), &bar});
        for (auto& group : work.groups)
            for (auto& s : group.screws)
                for (size_t li = 0; li < work.layers.size(); ++li)
                    if (work.layers[li].layerOrder == s.layer) {
                        // Takes the first layer with a matching order, as ScrewsByLayer does. A
                        // group screw without a match gets no seat and so cannot be wired.
                        seats.push_back({&s, static_cast<int>(li), &group});
                        break;
                    }
        std::unordered_set<int> wired;
        auto free = [&](const ScrewDef& s) {
            return !HasBodyBlocker(s) && !s.isHidden && s.linkScrew == 0 && !ropeEnds.count(s.id) &&
                   s.chainScrews.empty() && !masterOf.count(s.id) && s.keyScrew == 0 && !keys.count(s.id) &&
                   !wired.count(s.id);
        };
        for (int w = 0; w < wireCount; ++w) {
            // The pairs are rebuilt for each wire because the last one took two screws out of
            // play. They point into seats, which no longer grows at this stage.
            std::vector<std::pair<Seat*, Seat*>> pairs;
            for (size_t i = 0; i < seats.size(); ++i) {
                if (!free(*seats[i].screw)) continue;
                // Starting at i + 1 lists each pair once and never pairs a screw with itself. The
                // earlier seat comes first, so it is the one that stores the wire.
                for (size_t k = i + 1; k < seats.size(); ++k) {
                    const Seat &a = seats[i], &b = seats[k];
                    if (a.layer == b.layer && a.holder != b.holder && a.screw->shape == b.screw->shape &&
                        free(*b.screw))
                        pairs.push_back({&seats[i], &seats[k]});
                }
            }
            if (pairs.empty())
                return Outcome::Fail("asked for " + std::to_string(wireCount) + " swap wires, but only " +
                                     std::to_string(w) +
                                     " fit: a wire needs two screws of one shape on different bars of one layer, "
                                     "both free of other blockers");
            // The draw is among pairs, not screws, so a screw with many possible partners is more
            // likely to be wired.
            auto [a, b] = pairs[rng.Range(0, static_cast<int>(pairs.size()))];
            a->screw->swapScrew = b->screw->id;
            wired.insert(a->screw->id);
            wired.insert(b->screw->id);
        }
        return Outcome{};
    });
}

}  // namespace studio::authoring
