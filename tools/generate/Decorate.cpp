#include "generate/Decorate.h"

#include "authoring/Authoring.h"

namespace studio {

namespace a = authoring;

namespace {

// The blockers in the order a designer adds them: the ones that take a screw
// of their own (ice, shutter, bomb) before the ones that pair screws up, and
// the hidden look last, since it goes on screws already covered.
using Adder = a::Outcome (*)(nGame::nLevel::LevelDef&, int, engine::RandomStream&);
struct BlockerOp {
    const char* name;
    Adder add;
};
const BlockerOp BLOCKER_OPS[] = {
    {"ice", &a::AddIce},         {"shutter", &a::AddShutter}, {"bomb", &a::AddBomb},          {"rope", &a::AddRope},
    {"lock", &a::AddLockAndKey}, {"swap", &a::AddSwapWire},   {"hidden", &a::AddScrewHidden},
};

}  // namespace

bool DecorateBoard(nGame::nLevel::LevelDef& level, const ColouringPlan& colouring,
                   const std::map<std::string, int>& blockers, engine::RandomStream& random, std::string& problem) {
    auto failed = [&](const char* what, const a::Outcome& out) {
        problem = std::string(what) + ": " + out.error;
        return false;
    };
    if (colouring.byDepth) {
        // Boxes first, then the screws from them: the screws freed soonest fill
        // the boxes at the head of the queue, `group` screws at a time.
        if (auto out = a::RandomBoxData(level, random); !out.Ok()) return failed("RandomBoxData", out);
        int screws = static_cast<int>(a::CollectScrews(level).size());
        std::string groups;
        for (int left = screws; left > 0; left -= colouring.group)
            groups += (groups.empty() ? "" : ",") + std::to_string(std::min(left, colouring.group));
        if (colouring.stars > 0)
            if (auto out = a::AddScrewShape(level, 1, colouring.stars, random); !out.Ok())
                return failed("AddScrewShape", out);
        if (auto out = a::BoxDataToScrewColor(level, groups, random); !out.Ok())
            return failed("BoxDataToScrewColor", out);
    } else {
        if (auto out = a::RandomColorScrewVer1(level, random); !out.Ok()) return failed("RandomColorScrewVer1", out);
        if (auto out = a::AutoBoxData(level, random); !out.Ok()) return failed("AutoBoxData", out);
        if (colouring.stars > 0) {
            if (auto out = a::AddScrewShape(level, 1, colouring.stars, random); !out.Ok())
                return failed("AddScrewShape", out);
            // The screws follow the new slots, freed soonest first into the head of the queue.
            std::string all = std::to_string(a::CollectScrews(level).size());
            if (auto out = a::BoxDataToScrewColor(level, all, random); !out.Ok())
                return failed("BoxDataToScrewColor", out);
        }
    }
    for (const BlockerOp& op : BLOCKER_OPS)
        if (auto it = blockers.find(op.name); it != blockers.end() && it->second > 0)
            if (auto out = op.add(level, it->second, random); !out.Ok()) return failed(op.name, out);
    if (auto it = blockers.find("chain"); it != blockers.end() && it->second > 0) {
        // Short chains: one or two screws on each master.
        std::string text;
        for (int i = 0; i < it->second; ++i)
            text += (text.empty() ? "" : ",") + std::to_string(random.Range(1, 3));
        if (auto out = a::AddChain(level, text, random); !out.Ok()) return failed("chain", out);
    }
    return true;
}

void MatchFirstScrewToFirstBox(nGame::nLevel::LevelDef& level) {
    auto screws = a::CollectScrews(level);
    if (screws.empty() || level.boxes.empty() || level.boxes.front().shapes.empty()) return;
    const int colour = level.boxes.front().screwId, shape = level.boxes.front().shapes.front();
    nGame::nLevel::ScrewDef* first = screws.front();
    if (first->color == colour && first->shape == shape) return;
    // Trade colours with a screw that has the first box's colour: the counts stay balanced.
    for (nGame::nLevel::ScrewDef* s : screws)
        if (s != first && s->color == colour && s->shape == shape) {
            std::swap(s->color, first->color);
            std::swap(s->shape, first->shape);
            return;
        }
}

}  // namespace studio
