#include "solver/Solver.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <random>
#include <unordered_map>

#include "game/nGame/nController/PlayRules.h"
#include "solver/BoardModel.h"

namespace studio {

using nGame::nController::BoxView;
using nGame::nController::PlayRules;

const char* StatusName(SolveStatus status) {
    switch (status) {
        case SolveStatus::Solved:
            return "solved";
        case SolveStatus::Unsolvable:
            return "unsolvable";
        case SolveStatus::Unknown:
            break;
    }
    return "unknown";
}

namespace {

constexpr int MAX_HOLDING_SLOTS = 9;  // the game treats more as a broken board
constexpr int ICE_CRACKS = 3;
constexpr int RANDOM_PLAYOUTS = 200;

// The board at rest between two taps.
struct State {
    ScrewBits inBar;
    int16_t box = 0;  // the current box's place in the queue; the queue's length once all are full
    uint16_t boxTaken = 0;
    std::array<int8_t, MAX_HOLDING_SLOTS> held{};     // screw index or -1, slot order
    std::array<uint8_t, MAX_MODEL_SCREWS> blocker{};  // ice cracks, shutter open, bomb counter
    std::array<uint64_t, 2> swapped{};                // per wire (its authored end): colours traded
    int16_t taps = 0;
    int16_t holds = 0;
};

enum class Step { Illegal, Play, Win, Lose };

class Rules {
public:
    const BoardModel& model;
    const nGame::nLevel::LevelDef& level;
    int slots;
    std::vector<int> wireOf;  // per screw: the wire's authored end, or -1
    std::vector<int> blockerScrews;

    Rules(const BoardModel& m, const nGame::nLevel::LevelDef& l, int holdingSlots)
        : model(m), level(l), slots(holdingSlots) {
        wireOf.assign(m.screws.size(), -1);
        for (size_t i = 0; i < m.screws.size(); ++i) {
            const ModelScrew& s = m.screws[i];
            if (s.swapPartner >= 0) {
                wireOf[i] = static_cast<int>(i);
                wireOf[static_cast<size_t>(s.swapPartner)] = static_cast<int>(i);
            }
            if (s.ice || s.shutter || s.bomb) blockerScrews.push_back(static_cast<int>(i));
        }
    }

    State Start() const {
        State st;
        for (size_t i = 0; i < model.screws.size(); ++i) {
            st.inBar.Set(static_cast<int>(i));
            const ModelScrew& s = model.screws[i];
            st.blocker[i] = s.ice ? 0 : s.shutter ? uint8_t(s.shutterOpen) : s.bomb ? uint8_t(s.bombCounter) : 0;
        }
        st.held.fill(-1);
        return st;
    }

    static bool Bit(const std::array<uint64_t, 2>& w, int i) { return (w[size_t(i >> 6)] >> (i & 63)) & 1u; }

    int Color(const State& st, int i) const {
        int w = wireOf[static_cast<size_t>(i)];
        if (w < 0 || !Bit(st.swapped, w)) return model.screws[static_cast<size_t>(i)].color;
        int other = w == i ? model.screws[static_cast<size_t>(w)].swapPartner : w;
        return model.screws[static_cast<size_t>(other)].color;
    }
    bool Iced(const State& st, int i) const {
        return model.screws[size_t(i)].ice && st.blocker[size_t(i)] < ICE_CRACKS;
    }
    bool ShutterClosed(const State& st, int i) const {
        return model.screws[size_t(i)].shutter && !st.blocker[size_t(i)];
    }

    int BoxCount() const { return static_cast<int>(level.boxes.size()); }
    BoxView ViewOfBox(int index, uint16_t taken) const {
        BoxView v;
        if (index < 0 || index >= BoxCount()) return v;
        const auto& b = level.boxes[static_cast<size_t>(index)];
        v.exists = true;
        v.color = b.screwId;
        v.slotShapes = b.shapes;
        for (size_t k = 0; k < b.shapes.size(); ++k)
            v.slotTaken.push_back((taken >> k) & 1u);
        return v;
    }
    BoxView Current(const State& st) const { return ViewOfBox(st.box, st.boxTaken); }
    BoxView Next(const State& st) const { return ViewOfBox(st.box + 1 < BoxCount() ? st.box + 1 : st.box, 0); }
    PlayRules::BoxChoice ChooseBox(const State& st, int i) const {
        return PlayRules::ChooseBoxSlot(Current(st), Next(st), false, false, Color(st, i),
                                        model.screws[size_t(i)].shape);
    }
    std::vector<bool> HeldTaken(const State& st) const {
        std::vector<bool> t;
        for (int k = 0; k < slots; ++k)
            t.push_back(st.held[size_t(k)] >= 0);
        return t;
    }
    int FreeSlots(const State& st) const { return PlayRules::CountFree(HeldTaken(st)); }
    std::vector<int> HeldColors(const State& st) const {
        std::vector<int> c;
        for (int k = 0; k < slots; ++k)
            if (int i = st.held[size_t(k)]; i >= 0) c.push_back(Color(st, i));
        return c;
    }

    // The screw leaves its bar for the box or the first free holding slot; false when neither takes it.
    bool Place(State& st, int i) const {
        auto choice = ChooseBox(st, i);
        if (choice.box == PlayRules::BoxTarget::Current) {
            st.boxTaken = static_cast<uint16_t>(st.boxTaken | (1u << choice.slot));
        } else {
            int k = PlayRules::FirstFreeSlot(HeldTaken(st));
            if (k < 0) return false;
            st.held[size_t(k)] = static_cast<int8_t>(i);
            ++st.holds;
        }
        st.inBar.Reset(i);
        st.blocker[size_t(i)] = 0;  // a screw in a slot keeps none of its blockers
        return true;
    }

    // Full boxes leave, the next comes in and takes what the holding row has for it.
    Step ChangeBoxes(State& st, const char** why) const {
        while (st.box < BoxCount() && PlayRules::IsFull(Current(st))) {
            ++st.box;
            st.boxTaken = 0;
            if (st.box >= BoxCount()) break;
            for (int k = 0; k < slots; ++k) {
                int i = st.held[size_t(k)];
                if (i < 0) continue;
                auto choice = ChooseBox(st, i);
                if (choice.box != PlayRules::BoxTarget::Current) continue;
                st.boxTaken = static_cast<uint16_t>(st.boxTaken | (1u << choice.slot));
                st.held[size_t(k)] = -1;
            }
            if (PlayRules::IsNewBoxLoss(FreeSlots(st))) {
                *why = "no holding slot free when a box arrived";
                return Step::Lose;
            }
        }
        if (st.box >= BoxCount()) {
            if (!st.inBar.Any() && FreeSlots(st) == slots) return Step::Win;
            *why = "the boxes ran out";
            return Step::Lose;
        }
        return Step::Play;
    }

    // A tap at screw s's centre on a board at rest, by the game's tap rule.
    Step Tap(const State& in, int s, State& st, const char** why) const {
        if (!in.inBar.Test(s) || !model.HitPicks(s, in.inBar)) return Step::Illegal;
        const ModelScrew& m = model.screws[size_t(s)];
        bool pass = m.shutter ? !ShutterClosed(in, s) : !Iced(in, s);
        if (!pass) return Step::Illegal;
        uint8_t poses[256];
        model.Poses(in.inBar, poses);
        PlayRules::TapView tap;
        tap.blocked = model.Covered(s, poses);
        tap.locked = m.keyCarrier >= 0 && in.inBar.Test(m.keyCarrier);
        int p = m.rope;
        tap.hasRope = p >= 0;
        if (p >= 0 && !tap.blocked && !tap.locked) {
            tap.freeHoldingSlots = FreeSlots(in);
            if (tap.freeHoldingSlots <= 1) {
                tap.canEnterBox = ChooseBox(in, s).box != PlayRules::BoxTarget::None;
                tap.partnerCanEnterBox = ChooseBox(in, p).box != PlayRules::BoxTarget::None;
            }
            bool partnerInBar = in.inBar.Test(p);
            tap.partnerBlocked = partnerInBar && model.Covered(p, poses);
            tap.partnerIced = partnerInBar && Iced(in, p);
            tap.partnerShutterClosed = partnerInBar && ShutterClosed(in, p);
        }
        for (int c : m.chained)
            tap.chainMasterWaiting |= in.inBar.Test(c);
        if (PlayRules::CheckTap(tap) != PlayRules::TapVerdict::Move) return Step::Illegal;
        st = in;
        // Nothing takes it: the tap does nothing (and would leave a rope partner unable to be tapped).
        if (!Place(st, s)) return Step::Illegal;
        ++st.taps;

        // The blocker ticks, against the bars as they stood when the tap came.
        bool bombed = false;
        for (int i : blockerScrews) {
            if (!st.inBar.Test(i) || model.Covered(i, poses)) continue;
            const ModelScrew& b = model.screws[size_t(i)];
            uint8_t& v = st.blocker[size_t(i)];
            if (b.ice && v < ICE_CRACKS) ++v;
            if (b.shutter) v = !v;
            if (b.bomb && v > 0 && --v == 0) bombed = true;
        }
        for (size_t i = 0; i < model.screws.size(); ++i)
            if (int partner = model.screws[i].swapPartner;
                partner >= 0 && st.inBar.Test(int(i)) && st.inBar.Test(partner))
                st.swapped[i >> 6] ^= uint64_t{1} << (i & 63);
        if (bombed) {
            *why = "a bomb went off";
            return Step::Lose;
        }
        std::vector<PlayRules::BarScrewView> views;
        int inBarCount = 0;
        for (size_t i = 0; i < model.screws.size(); ++i) {
            bool inBar = st.inBar.Test(int(i));
            inBarCount += inBar;
            views.push_back({inBar, inBar && ShutterClosed(st, int(i)), inBar && Iced(st, int(i))});
        }
        if (PlayRules::IsShutterLoss(views, inBarCount)) {
            *why = "every screw left is behind a closed shutter";
            return Step::Lose;
        }
        if (PlayRules::IsIceLoss(views, inBarCount)) {
            *why = "every screw left is iced";
            return Step::Lose;
        }
        // The rope pulls its partner along, whatever blocks it now.
        if (p >= 0 && st.inBar.Test(p)) Place(st, p);

        PlayRules::RowLossView v;
        v.freeHoldingSlots = FreeSlots(st);
        v.current = Current(st);
        v.next = Next(st);
        v.heldColors = HeldColors(st);
        v.movedHasRope = p >= 0;
        v.movedColor = Color(st, s);
        v.partnerColor = p >= 0 ? Color(st, p) : -1;
        if (PlayRules::IsRowFullLoss(v)) {
            *why = "the holding row is full";
            return Step::Lose;
        }
        return ChangeBoxes(st, why);
    }

    uint64_t Hash(const State& st) const {
        auto mix = [](uint64_t h, uint64_t v) {
            h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
            h *= 0xBF58476D1CE4E5B9ull;
            return h ^ (h >> 31);
        };
        uint64_t h = mix(st.inBar.w[0], st.inBar.w[1]);
        h = mix(h, uint64_t(st.box) << 16 | st.boxTaken);
        for (int k = 0; k < slots; ++k)
            h = mix(h, uint64_t(uint8_t(st.held[size_t(k)])));
        for (int i : blockerScrews)
            h = mix(h, st.blocker[size_t(i)]);
        h = mix(h, st.swapped[0]);
        return mix(h, st.swapped[1]);
    }

    // The fewest taps that can clear the screws still in bars: a rope moves two at once.
    int TapsLeftAtLeast(const State& st) const {
        int n = 0, pairs = 0;
        for (size_t i = 0; i < model.screws.size(); ++i)
            if (st.inBar.Test(int(i))) {
                ++n;
                int p = model.screws[i].rope;
                if (p > int(i) && st.inBar.Test(p)) ++pairs;
            }
        return n - pairs;
    }
};

// Depth-first search with memo: a state that failed with some slack left
// (holds or taps still allowed) fails again with no more.
class Search {
public:
    const Rules& rules;
    long maxStates;
    int holdLimit = INT_MAX;  // moves into the holding row allowed
    int tapLimit = INT_MAX;   // taps allowed (timed levels)
    long explored = 0;
    bool outOfBudget = false;
    std::vector<int> path;
    std::unordered_map<uint64_t, int> failedSlack;

    Search(const Rules& r, long budget) : rules(r), maxStates(budget) {}

    bool Run(const State& st) { return Dfs(st); }

private:
    int Slack(const State& st) const {
        int s = 0;
        if (holdLimit != INT_MAX) s += holdLimit - st.holds;
        if (tapLimit != INT_MAX) s += (tapLimit - st.taps) * 1000;
        return s;
    }

    bool Dfs(const State& st) {
        if (tapLimit != INT_MAX && st.taps + rules.TapsLeftAtLeast(st) > tapLimit) return false;
        uint64_t key = rules.Hash(st);
        int slack = Slack(st);
        if (auto it = failedSlack.find(key); it != failedSlack.end() && it->second >= slack) return false;
        if (explored >= maxStates) {
            outOfBudget = true;
            return false;
        }
        ++explored;
        struct Move {
            int screw;
            int order;
            State next;
        };
        std::vector<Move> moves;
        const char* why = nullptr;
        size_t n = rules.model.screws.size();
        for (size_t i = 0; i < n; ++i) {
            State next;
            Step step = rules.Tap(st, int(i), next, &why);
            if (step == Step::Illegal || step == Step::Lose) continue;
            if (next.holds > holdLimit || next.taps > tapLimit) continue;
            if (step == Step::Win) {
                path.push_back(int(i));
                return true;
            }
            // Moves straight into a box first.
            int order = next.holds - st.holds;
            moves.push_back({int(i), order, next});
        }
        std::stable_sort(moves.begin(), moves.end(), [](const Move& a, const Move& b) { return a.order < b.order; });
        for (const Move& m : moves) {
            path.push_back(m.screw);
            if (Dfs(m.next)) return true;
            path.pop_back();
            if (outOfBudget) return false;
        }
        auto [it, fresh] = failedSlack.emplace(key, slack);
        if (!fresh) it->second = std::max(it->second, slack);
        return false;
    }
};

int TapBudget(const nGame::nLevel::LevelDef& level) {
    if (!level.isTimeCounterLevel) return INT_MAX;
    double seconds = TIMED_LIMIT_SHARE * level.timeLimit - HUMAN_BOX_CHANGE_SECONDS * double(level.boxes.size());
    return seconds < 0 ? -1 : int(std::floor(seconds / HUMAN_TAP_SECONDS + 1e-9));
}

double HumanSeconds(const Rules& rules, const std::vector<int>& solution) {
    State st = rules.Start();
    const char* why = nullptr;
    for (int s : solution) {
        State next;
        if (rules.Tap(st, s, next, &why) == Step::Illegal) break;
        st = next;
    }
    return HUMAN_TAP_SECONDS * st.taps + HUMAN_BOX_CHANGE_SECONDS * st.box;
}

double RandomLossShare(const Rules& rules, uint32_t seed) {
    std::mt19937 random(seed);
    int lost = 0;
    for (int run = 0; run < RANDOM_PLAYOUTS; ++run) {
        State st = rules.Start();
        const char* why = nullptr;
        for (;;) {
            std::vector<std::pair<Step, State>> options;
            for (size_t i = 0; i < rules.model.screws.size(); ++i) {
                State next;
                Step step = rules.Tap(st, int(i), next, &why);
                if (step != Step::Illegal) options.push_back({step, next});
            }
            if (options.empty()) {
                ++lost;  // stuck: without boosters the level is lost
                break;
            }
            auto& pick = options[std::uniform_int_distribution<size_t>(0, options.size() - 1)(random)];
            if (pick.first == Step::Win) break;
            if (pick.first == Step::Lose) {
                ++lost;
                break;
            }
            st = pick.second;
        }
    }
    return double(lost) / RANDOM_PLAYOUTS;
}

}  // namespace

SolveResult Solve(const nGame::nLevel::LevelDef& level, const SolveOptions& options) {
    SolveResult result;
    BoardModel model;
    std::string why;
    if (!model.Build(level, nGame::nLevel::BarShapeCatalogue::Default(), &why)) {
        result.reason = why;
        return result;
    }
    int slots = options.holdingSlots < 0 ? level.slotCount : options.holdingSlots;
    if (slots < 0 || slots > MAX_HOLDING_SLOTS) {
        result.reason = "holding slots must be 0 to " + std::to_string(MAX_HOLDING_SLOTS);
        return result;
    }
    for (const auto& box : level.boxes)
        if (box.shapes.size() > 16) {
            result.reason = "a box with more than 16 slots";
            return result;
        }
    Rules rules(model, level, slots);
    State start = rules.Start();
    {
        // Nothing to tap and nothing in the queue: the level starts won or stuck.
        const char* w = nullptr;
        State st = start;
        if (rules.ChangeBoxes(st, &w) == Step::Win) {
            result.status = SolveStatus::Solved;
            return result;
        }
    }

    Search search(rules, options.maxStates);
    search.tapLimit = TapBudget(level);
    bool won = search.tapLimit >= 0 && search.Run(start);
    result.measures.statesExplored = search.explored;
    if (won) {
        result.status = SolveStatus::Solved;
        for (int i : search.path)
            result.solution.push_back(model.screws[size_t(i)].id);
    } else if (search.outOfBudget) {
        result.reason = "the search budget of " + std::to_string(options.maxStates) + " states ran out";
    } else {
        result.status = SolveStatus::Unsolvable;
        result.reason = "no line of taps wins";
        if (level.isTimeCounterLevel) {
            Search untimed(rules, options.maxStates);
            if (untimed.Run(start))
                result.reason = "no winning line fits in " + std::to_string(int(TIMED_LIMIT_SHARE * 100)) +
                                "% of the " + std::to_string(level.timeLimit) + " s limit";
        }
    }
    if (result.status != SolveStatus::Solved) return result;
    result.measures.humanSeconds = HumanSeconds(rules, search.path);
    if (!options.measure) return result;

    result.measures.randomLossShare = RandomLossShare(rules, options.seed);
    // The fewest holding slots: fewer slots only ever take options away.
    for (int k = 0; k <= slots; ++k) {
        if (k == slots) {
            result.measures.minHoldingSlots = slots;
            break;
        }
        SolveOptions fewer = options;
        fewer.holdingSlots = k;
        fewer.measure = false;
        SolveResult r = Solve(level, fewer);
        if (r.status == SolveStatus::Solved) {
            result.measures.minHoldingSlots = k;
            break;
        }
        if (r.status == SolveStatus::Unknown) break;
    }
    // Forced holds: the least a winning line needs, by deepening the allowance.
    result.measures.forcedHolds = -1;
    long spent = 0;
    for (int limit = 0; spent < options.maxStates; ++limit) {
        Search bounded(rules, options.maxStates - spent);
        bounded.holdLimit = limit;
        bool ok = bounded.Run(start);
        spent += bounded.explored;
        if (ok) {
            result.measures.forcedHolds = limit;
            break;
        }
        if (bounded.outOfBudget) break;
    }
    return result;
}

}  // namespace studio
