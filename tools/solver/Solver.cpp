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
constexpr int RANDOM_PLAYOUTS = 200;

// The board at rest between two taps. The holding row keeps the colour and
// shape of each held screw, sorted: which slot holds which is never consulted
// by the rules (counts, colours present, first match per shape), so boards
// that differ only there are one state.
struct State {
    ScrewBits inBar;
    int16_t box = 0;  // the current box's place in the queue; the queue's length once all are full
    uint16_t boxTaken = 0;
    std::array<uint8_t, MAX_HOLDING_SLOTS> held{};    // (colour << 3 | shape), EMPTY at the end
    std::array<uint8_t, MAX_MODEL_SCREWS> blocker{};  // ice cracks, shutter open, bomb counter
    std::array<uint64_t, 2> swapped{};                // per wire (its authored end): colours traded
    int16_t taps = 0;
    int16_t holds = 0;
};
constexpr uint8_t EMPTY = 0xFF;

enum class Step { Illegal, Play, Win, Lose };

// What the tap rule reads of a board at rest, worked out once per state.
struct Board {
    uint8_t poses[256];
    ScrewBits covered;
};

class Rules {
public:
    const BoardModel& model;
    const nGame::nLevel::LevelDef& level;
    int slots;
    std::vector<int> wireOf;  // per screw: the wire's authored end, or -1
    std::vector<int> blockerScrews;
    std::vector<int> tickScrews;  // those with a blocker or a wire's authored end, level order
    bool hasShutters = false, hasIce = false;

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
            if (s.ice || s.shutter || s.bomb || s.swapPartner >= 0) tickScrews.push_back(static_cast<int>(i));
            hasShutters |= s.shutter;
            hasIce |= s.ice;
        }
        for (const auto& b : l.boxes) {
            BoxView v;
            v.exists = true;
            v.color = b.screwId;
            v.slotShapes = b.shapes;
            v.slotTaken.assign(b.shapes.size(), false);
            boxViews.push_back(v);
        }
    }

    State Start() const {
        State st;
        for (size_t i = 0; i < model.screws.size(); ++i) {
            st.inBar.Set(static_cast<int>(i));
            const ModelScrew& s = model.screws[i];
            st.blocker[i] = s.ice ? 0 : s.shutter ? uint8_t(s.shutterOpen) : s.bomb ? uint8_t(s.bombCounter) : 0;
        }
        st.held.fill(EMPTY);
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
        return model.screws[size_t(i)].ice && !PlayRules::IceGone(st.blocker[size_t(i)]);
    }
    bool ShutterClosed(const State& st, int i) const {
        return model.screws[size_t(i)].shutter && !st.blocker[size_t(i)];
    }
    bool HitPasses(const State& st, int i) const {
        return PlayRules::HitPasses(model.screws[size_t(i)].shutter, st.blocker[size_t(i)] != 0, Iced(st, i));
    }

    void Look(const State& st, Board& board) const {
        model.Poses(st.inBar, board.poses);
        board.covered = {};
        for (size_t i = 0; i < model.screws.size(); ++i)
            if (st.inBar.Test(int(i)) && model.Covered(int(i), board.poses)) board.covered.Set(int(i));
    }

    int BoxCount() const { return static_cast<int>(level.boxes.size()); }
    // The views the shared rules read; filled in place, so no board step allocates.
    const BoxView& ViewOfBox(int index, uint16_t taken, BoxView& scratch) const {
        if (index < 0 || index >= BoxCount()) return noBox;
        scratch = boxViews[size_t(index)];
        for (size_t k = 0; k < scratch.slotTaken.size(); ++k)
            scratch.slotTaken[k] = (taken >> k) & 1u;
        return scratch;
    }
    const BoxView& Current(const State& st) const { return ViewOfBox(st.box, st.boxTaken, currentScratch); }
    const BoxView& Next(const State& st) const {
        return ViewOfBox(st.box + 1 < BoxCount() ? st.box + 1 : st.box, st.box + 1 < BoxCount() ? 0 : st.boxTaken,
                         nextScratch);
    }
    // At rest no box is moving, and the solver plays without the extra box.
    PlayRules::BoxChoice ChooseBox(const State& st, int color, int shape) const {
        return PlayRules::ChooseBoxSlot(Current(st), Next(st), false, false, color, shape);
    }
    int HeldCount(const State& st) const {
        int n = 0;
        while (n < slots && st.held[size_t(n)] != EMPTY)
            ++n;
        return n;
    }
    const std::vector<bool>& HeldTaken(const State& st) const {
        takenScratch.assign(size_t(slots), false);
        for (int k = 0, n = HeldCount(st); k < n; ++k)
            takenScratch[size_t(k)] = true;
        return takenScratch;
    }
    int FreeSlots(const State& st) const { return PlayRules::CountFree(HeldTaken(st)); }
    const std::vector<int>& HeldColors(const State& st) const {
        colorScratch.clear();
        for (int k = 0, n = HeldCount(st); k < n; ++k)
            colorScratch.push_back(st.held[size_t(k)] >> 3);
        return colorScratch;
    }
    static void SortHeld(State& st) { std::sort(st.held.begin(), st.held.end()); }

    // The screw leaves its bar for the box or the first free holding slot; false when neither takes it.
    bool Place(State& st, int i) const {
        int color = Color(st, i), shape = model.screws[size_t(i)].shape;
        auto place = PlayRules::PlaceOf(Current(st), Next(st), false, false, color, shape, HeldTaken(st));
        if (!place.Moves()) return false;
        if (place.box.box == PlayRules::BoxTarget::Current) {
            st.boxTaken = static_cast<uint16_t>(st.boxTaken | (1u << place.box.slot));
        } else {
            st.held[size_t(place.holdingSlot)] = static_cast<uint8_t>(color << 3 | shape);
            SortHeld(st);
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
                uint8_t code = st.held[size_t(k)];
                if (code == EMPTY) continue;
                auto choice = ChooseBox(st, code >> 3, code & 7);
                if (choice.box != PlayRules::BoxTarget::Current) continue;
                st.boxTaken = static_cast<uint16_t>(st.boxTaken | (1u << choice.slot));
                st.held[size_t(k)] = EMPTY;
            }
            SortHeld(st);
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
    Step Tap(const State& in, const Board& board, int s, State& st, const char** why) const {
        if (!in.inBar.Test(s) || !model.HitPicks(s, in.inBar)) return Step::Illegal;
        if (!HitPasses(in, s)) return Step::Illegal;
        const ModelScrew& m = model.screws[size_t(s)];
        PlayRules::TapView tap;
        tap.blocked = board.covered.Test(s);
        tap.locked = m.keyCarrier >= 0 && in.inBar.Test(m.keyCarrier);
        int p = m.rope;
        tap.hasRope = p >= 0;
        if (p >= 0 && !tap.blocked && !tap.locked) {
            tap.freeHoldingSlots = FreeSlots(in);
            if (tap.freeHoldingSlots <= 1) {
                tap.canEnterBox = ChooseBox(in, Color(in, s), m.shape).box != PlayRules::BoxTarget::None;
                tap.partnerCanEnterBox =
                    ChooseBox(in, Color(in, p), model.screws[size_t(p)].shape).box != PlayRules::BoxTarget::None;
            }
            bool partnerInBar = in.inBar.Test(p);
            tap.partnerBlocked = partnerInBar && board.covered.Test(p);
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

        // A tapped move: the ticks, against the bars as they stood when the tap came.
        auto followUp = PlayRules::FollowUpOf(false, p >= 0);
        bool bombed = false;
        if (followUp.ticks)
            for (int i : tickScrews) {
                const ModelScrew& b = model.screws[size_t(i)];
                PlayRules::TickView view;
                view.inBar = st.inBar.Test(i);
                view.covered = board.covered.Test(i);
                view.iced = Iced(st, i);
                view.shutter = b.shutter;
                view.bomb = b.bomb;
                view.swapWire = b.swapPartner >= 0;
                view.swapPartnerInBar = view.swapWire && st.inBar.Test(b.swapPartner);
                PlayRules::Tick tick = PlayRules::TickOf(view);
                uint8_t& v = st.blocker[size_t(i)];
                if (tick.crackIce) v = uint8_t(PlayRules::IceAfterTick(v));
                if (tick.turnShutter) v = PlayRules::ShutterAfterTick(v);
                if (tick.countBomb) {
                    int counter = PlayRules::BombAfterTick(v);
                    bombed |= PlayRules::BombExplodes(counter);
                    v = uint8_t(std::max(counter, 0));
                }
                if (tick.swapColors) st.swapped[size_t(i) >> 6] ^= uint64_t{1} << (i & 63);
            }
        // Only shutters and ice can leave every screw shut; a level with neither need not look.
        std::vector<PlayRules::BarScrewView> views;
        int inBarCount = 0;
        if (hasShutters || hasIce)
            for (size_t i = 0; i < model.screws.size(); ++i) {
                bool inBar = st.inBar.Test(int(i));
                inBarCount += inBar;
                views.push_back({inBar, inBar && ShutterClosed(st, int(i)), inBar && Iced(st, int(i))});
            }
        switch (PlayRules::TickLossOf(views, inBarCount, bombed)) {
            case PlayRules::TickLoss::Shutter:
                *why = "every screw left is behind a closed shutter";
                return Step::Lose;
            case PlayRules::TickLoss::Ice:
                *why = "every screw left is iced";
                return Step::Lose;
            case PlayRules::TickLoss::Bomb:
                *why = "a bomb went off";
                return Step::Lose;
            case PlayRules::TickLoss::None:
                break;
        }
        // The rope pulls its partner along, whatever blocks it now.
        if (followUp.pullsPartner && st.inBar.Test(p)) Place(st, p);

        PlayRules::RowLossView v;
        v.freeHoldingSlots = FreeSlots(st);
        if (v.freeHoldingSlots == 0) {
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
            h = mix(h, st.held[size_t(k)]);
        for (int i : blockerScrews)
            h = mix(h, st.blocker[size_t(i)]);
        h = mix(h, st.swapped[0]);
        return mix(h, st.swapped[1]);
    }

    // How many boxes come before one of this colour (the queue's length when none does).
    int BoxesUntil(const State& st, int color) const {
        for (int k = st.box + 1; k < BoxCount(); ++k)
            if (level.boxes[size_t(k)].screwId == color) return k - st.box;
        return BoxCount();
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

private:
    std::vector<BoxView> boxViews;
    BoxView noBox;
    mutable BoxView currentScratch, nextScratch;
    mutable std::vector<bool> takenScratch;
    mutable std::vector<int> colorScratch;
};

// Depth-first search with memo: a state that failed with some slack left
// (holds or taps still allowed) fails again with no more. States are kept as
// 64-bit hashes; at the default budget the odds that two collide (and one is
// wrongly skipped) are about one in a hundred million.
class Search {
public:
    const Rules& rules;
    long maxStates;
    int holdLimit = INT_MAX;  // moves into the holding row allowed
    int tapLimit = INT_MAX;   // taps allowed (timed levels)
    long explored = 0;
    bool outOfBudget = false;
    int winHolds = 0;  // moves into the holding row of the line found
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
        Board board;
        rules.Look(st, board);
        size_t n = rules.model.screws.size();
        for (size_t i = 0; i < n; ++i) {
            State next;
            Step step = rules.Tap(st, board, int(i), next, &why);
            if (step == Step::Illegal || step == Step::Lose) continue;
            if (next.holds > holdLimit || next.taps > tapLimit) continue;
            if (step == Step::Win) {
                path.push_back(int(i));
                winHolds = next.holds;
                return true;
            }
            // Moves straight into a box first, then those that fill boxes; of the
            // holds, the colours whose box comes soonest.
            int order = (next.holds - st.holds) * 10000 - (next.box - st.box) * 1000;
            if (next.holds > st.holds) order += rules.BoxesUntil(st, rules.Color(st, int(i)));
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
        Board board;
        rules.Look(st, board);
        if (rules.Tap(st, board, s, next, &why) == Step::Illegal) break;
        st = next;
    }
    return HUMAN_TAP_SECONDS * st.taps + HUMAN_BOX_CHANGE_SECONDS * st.box;
}

// One random legal line: each tap picked uniformly among the taps that move something.
PlayOut PlayOutOnce(const Rules& rules, std::mt19937& random) {
    PlayOut out;
    State st = rules.Start();
    const char* why = nullptr;
    for (;;) {
        std::vector<std::pair<int, std::pair<Step, State>>> options;
        Board board;
        rules.Look(st, board);
        for (size_t i = 0; i < rules.model.screws.size(); ++i) {
            State next;
            Step step = rules.Tap(st, board, int(i), next, &why);
            if (step != Step::Illegal) options.push_back({int(i), {step, next}});
        }
        if (options.empty()) {
            out.end = "stuck";  // without boosters the level is lost
            return out;
        }
        auto& pick = options[std::uniform_int_distribution<size_t>(0, options.size() - 1)(random)];
        out.taps.push_back(rules.model.screws[size_t(pick.first)].id);
        if (pick.second.first == Step::Win) {
            out.end = "won";
            return out;
        }
        if (pick.second.first == Step::Lose) {
            out.end = "lost";
            return out;
        }
        st = pick.second.second;
    }
}

double RandomLossShare(const Rules& rules, uint32_t seed, double* leftShare = nullptr) {
    std::mt19937 random(seed);
    int lost = 0;
    double left = 0;
    const double screws = double(std::max<size_t>(1, rules.model.screws.size()));
    for (int run = 0; run < RANDOM_PLAYOUTS; ++run) {
        PlayOut out = PlayOutOnce(rules, random);
        if (out.end == "won") continue;
        ++lost;
        left += std::max(0.0, 1.0 - double(out.taps.size()) / screws);
    }
    if (leftShare) *leftShare = left / RANDOM_PLAYOUTS;
    return double(lost) / RANDOM_PLAYOUTS;
}

// What the state's packing cannot hold, or empty.
std::string Unsupported(const BoardModel& model, const nGame::nLevel::LevelDef& level) {
    for (const auto& box : level.boxes)
        if (box.shapes.size() > 16) return "a box with more than 16 slots";
    if (model.bars.size() > 255) return "more than 255 bars";
    for (const auto& s : model.screws)
        if (s.color < 0 || s.color > 31 || s.shape < 0 || s.shape > 7)
            return "a screw colour or shape the solver cannot hold";
    return {};
}

// Bars that must go one after another before the deepest screw is free: a
// covered screw is one deeper than the deepest pin of the bars over it.
int CoverDepth(const BoardModel& model) {
    ScrewBits all;
    for (size_t i = 0; i < model.screws.size(); ++i)
        all.Set(int(i));
    std::vector<uint8_t> poses(model.bars.size());
    model.Poses(all, poses.data());
    std::vector<int> depth(model.screws.size(), -1);
    // Bars over a screw are on higher layers, so the walk ends; -2 marks one in the walk.
    auto walk = [&](auto&& self, int s) -> int {
        int& d = depth[size_t(s)];
        if (d >= 0) return d;
        if (d == -2) return 0;
        d = -2;
        int best = 0;
        for (const auto& e : model.cover[size_t(s)]) {
            uint8_t p = poses[size_t(e.bar)];
            if (p == BoardModel::GONE || !((e.poseMask >> p) & 1u)) continue;
            int pins = 0;
            for (int pin : model.bars[size_t(e.bar)].pins)
                pins = std::max(pins, self(self, pin));
            best = std::max(best, 1 + pins);
        }
        return d = best;
    };
    int most = 0;
    for (size_t i = 0; i < model.screws.size(); ++i)
        most = std::max(most, walk(walk, int(i)));
    return most;
}

}  // namespace

PlayOut RandomPlayOut(const nGame::nLevel::LevelDef& level, uint32_t seed) {
    BoardModel model;
    PlayOut out;
    if (!model.Build(level, nGame::nLevel::BarShapeCatalogue::Default(), &out.end)) return out;
    if (out.end = Unsupported(model, level); !out.end.empty()) return out;
    Rules rules(model, level, std::clamp(level.slotCount, 0, MAX_HOLDING_SLOTS));
    std::mt19937 random(seed);
    return PlayOutOnce(rules, random);
}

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
    if (result.reason = Unsupported(model, level); !result.reason.empty()) return result;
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

    result.measures.randomLossShare = RandomLossShare(rules, options.seed, &result.measures.randomLeftShare);
    result.measures.coverDepth = CoverDepth(model);
    for (int extra = 1; extra <= 2; ++extra) {
        Rules roomier(model, level, std::min(slots + extra, MAX_HOLDING_SLOTS));
        result.measures.randomLossShareExtra[extra - 1] = RandomLossShare(roomier, options.seed);
    }
    const long measureStates = options.measureStates < 0 ? options.maxStates : options.measureStates;
    // The fewest holding slots, from the level's own down: finding a line is
    // quick, proving there is none is not, so only the last step proves.
    result.measures.minHoldingSlots = slots;
    for (int k = slots - 1; k >= 0; --k) {
        SolveOptions fewer = options;
        fewer.maxStates = measureStates;
        fewer.holdingSlots = k;
        fewer.measure = false;
        SolveResult r = Solve(level, fewer);
        if (r.status == SolveStatus::Solved) {
            result.measures.minHoldingSlots = k;
            continue;
        }
        if (r.status == SolveStatus::Unknown) result.measures.minHoldingSlots = -1;
        break;
    }
    // Forced holds: the fewest a winning line needs. Each line found bounds it
    // from above; the search that finds none under the bound proves it.
    int best = search.winHolds;
    for (;;) {
        if (best == 0) break;
        Search bounded(rules, measureStates);
        bounded.holdLimit = best - 1;
        bounded.tapLimit = search.tapLimit;
        if (bounded.Run(start)) {
            best = bounded.winHolds;
            continue;
        }
        if (bounded.outOfBudget) best = -1;
        break;
    }
    result.measures.forcedHolds = best;
    return result;
}

}  // namespace studio
