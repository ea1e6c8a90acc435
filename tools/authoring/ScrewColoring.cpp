/*
 * Assigns colours and shapes to screws and builds the box queue, in either direction. Colours can
 * be dealt to the screws first and boxes made from them, or boxes drawn first and their slots
 * handed to the screws by depth. The two calls that can fail halfway do their work inside
 * Transact. The helpers pass around pointers to the level's own screws, so the screw lists must
 * not grow or shrink while such pointers are in use.
 */
#include "authoring/ScrewColoring.h"

#include <algorithm>
#include <cctype>
#include <numeric>

#include "authoring/BoardProbe.h"
#include "game/nGame/nData/ColorTypes.h"

namespace studio::authoring {

using nGame::nData::COLOR_TYPE_COUNT;
using nGame::nLevel::ScrewBoxData;

namespace {

constexpr int USES_PER_COLOR = 3;
constexpr int SLOTS_PER_BOX = 3;
constexpr int PHILLIPS = static_cast<int>(nGame::nData::eScrewShape::Phillips);

// Colours drawn without putting back, refilled with all of them once empty.
class ColorPool {
public:
    explicit ColorPool(engine::RandomStream& r) : rng(r) { Refill(); }
    bool Empty() const { return pool.empty(); }
    void Refill() {
        pool.resize(COLOR_TYPE_COUNT);
        std::iota(pool.begin(), pool.end(), 0);
    }
    // Needs a pool that is not empty, so callers test Empty and refill first. Erasing the drawn
    // entry is what keeps a colour from coming up twice before a refill.
    int Draw() {
        int i = rng.Range(0, static_cast<int>(pool.size()));
        int color = pool[i];
        pool.erase(pool.begin() + i);
        return color;
    }

private:
    engine::RandomStream& rng;
    std::vector<int> pool;
};

// The layers' screws, highest layer first, each layer's screws shuffled.
std::vector<ScrewDef*> ShuffledByLayer(LevelDef& level, engine::RandomStream& rng) {
    auto byLayer = ScrewsByLayer(level);
    std::vector<ScrewDef*> out;
    for (int li : LayersHighestFirst(level)) {
        Shuffle(byLayer[li], rng);
        out.insert(out.end(), byLayer[li].begin(), byLayer[li].end());
    }
    return out;
}

std::string Trim(const std::string& s) {
    size_t a = 0, b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a])))
        ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1])))
        --b;
    return s.substr(a, b - a);
}

}  // namespace

Outcome RandomColorScrewVer1(LevelDef& level, engine::RandomStream& rng) {
    ColorPool pool(rng);
    int color = pool.Draw();
    // The colour and its remaining uses live outside the layer loop, so a run carries over into
    // the next layer. Seven screws get runs of three, three and one.
    int uses = USES_PER_COLOR;
    auto byLayer = ScrewsByLayer(level);
    for (int li : LayersHighestFirst(level)) {
        Shuffle(byLayer[li], rng);
        for (ScrewDef* s : byLayer[li]) {
            // The refill comes as soon as the pool is empty, while the last colour may still have
            // uses left. That colour is then back in the pool and can be drawn again straight
            // away.
            if (pool.Empty()) pool.Refill();
            if (uses <= 0) {
                color = pool.Draw();
                uses = USES_PER_COLOR;
            }
            s->color = color;
            s->shape = PHILLIPS;
            --uses;
        }
    }
    return {};
}

Outcome AutoBoxData(LevelDef& level, engine::RandomStream& rng) {
    std::vector<ScrewDef*> list = ShuffledByLayer(level, rng);
    std::vector<bool> assigned(list.size(), false);
    std::vector<ScrewBoxData> boxes;
    for (size_t i = 0; i < list.size(); ++i) {
        if (assigned[i]) continue;
        ScrewBoxData box;
        box.screwId = list[i]->color;
        box.shapes.push_back(list[i]->shape);
        assigned[i] = true;
        // Everything before `i` is already assigned, so this in effect looks ahead for the same
        // colour. Colours 5, 2, 5, 5, 5 give a box of three 5s, a box with the 2, and a box with
        // the last 5. Each screw fills exactly one slot.
        for (size_t k = 0; k < list.size() && box.count() < SLOTS_PER_BOX; ++k) {
            if (assigned[k] || list[k]->color != box.screwId) continue;
            box.shapes.push_back(list[k]->shape);
            assigned[k] = true;
        }
        boxes.push_back(std::move(box));
    }
    level.boxes = std::move(boxes);
    return {};
}

Outcome RandomBoxData(LevelDef& level, engine::RandomStream& rng) {
    int n = static_cast<int>(CollectScrews(level).size());
    ColorPool pool(rng);
    std::vector<ScrewBoxData> boxes;
    while (n > 0) {
        if (pool.Empty()) pool.Refill();
        ScrewBoxData box;
        box.screwId = pool.Draw();
        box.shapes.assign(SLOTS_PER_BOX, PHILLIPS);
        boxes.push_back(std::move(box));
        // Taking at most `n` makes the count end on 0: seven screws go 7, 4, 1, 0 and get three
        // boxes with nine slots. The colours the screws have now are not looked at.
        n -= std::min(n, SLOTS_PER_BOX);
    }
    level.boxes = std::move(boxes);
    return {};
}

Outcome BoxDataToScrewColor(LevelDef& level, const std::string& sortData, engine::RandomStream& rng) {
    return Transact(level, [&](LevelDef& work) -> Outcome {
        std::vector<ScrewDef*> screws = CollectScrews(work);
        std::vector<int> sizes;
        size_t start = 0;
        // The <= lets a trailing comma yield one more, empty item, so "3,3," is refused, and so is
        // empty text.
        while (start <= sortData.size()) {
            size_t comma = sortData.find(',', start);
            std::string item = Trim(sortData.substr(start, comma == std::string::npos ? comma : comma - start));
            size_t used = 0;
            int k = 0;
            try {
                k = std::stoi(item, &used);
            } catch (...) {
                used = 0;
            }
            // stoi stops at the first character it cannot use: "3x" reads as 3 with one character
            // used, and the length test catches it. A size of 0 passes and makes an empty group.
            if (item.empty() || used != item.size() || k < 0)
                return Outcome::Fail("sort data: '" + item + "' is not a group size (expected e.g. \"3,3,1\")");
            sizes.push_back(k);
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
        long sum = std::accumulate(sizes.begin(), sizes.end(), 0L);
        if (sum != static_cast<long>(screws.size()))
            return Outcome::Fail("Số lượng input không khớp với tổng số screw!");

        std::vector<std::pair<int, int>> queue;
        for (const auto& box : work.boxes)
            for (int shape : box.shapes)
                queue.push_back({box.screwId, shape});
        // The sizes add up to the number of screws, so this check also keeps every slice below
        // inside the queue. Slots beyond that number are left unused.
        if (queue.size() < screws.size())
            return Outcome::Fail("the boxes hold " + std::to_string(queue.size()) + " slots for " +
                                 std::to_string(screws.size()) + " screws");
        std::vector<std::pair<int, int>> pairs;
        size_t next = 0;
        for (int k : sizes) {
            std::vector<std::pair<int, int>> group(queue.begin() + next, queue.begin() + next + k);
            next += k;
            // Shuffling stays inside the group: sizes 3,1 mix the first three slots among
            // themselves and leave the fourth where it is.
            Shuffle(group, rng);
            pairs.insert(pairs.end(), group.begin(), group.end());
        }

        // Probe answers in the order of CollectScrews, so `cover[i]` belongs to `screws[i]`.
        // Sorting indices instead of the screws keeps the two lists matched, and the stable sort
        // leaves screws of equal depth in collected order.
        std::vector<ScrewCover> cover = BoardProbe::Probe(work);
        std::vector<size_t> order(screws.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(),
                         [&](size_t a, size_t b) { return cover[a].depth < cover[b].depth; });
        Outcome out;
        for (size_t i = 0; i < order.size(); ++i) {
            ScrewDef* s = screws[order[i]];
            std::string name = "Screw " + std::to_string(s->id);
            s->color = pairs[i].first;
            s->shape = pairs[i].second;
            out.log.push_back("Set: " + std::to_string(i) + "_" + name + "_" + nGame::nData::ColorName(s->color) + " " +
                              nGame::nData::ScrewShapeName(s->shape) + "_Layer" +
                              std::to_string(cover[order[i]].depth));
        }
        return out;
    });
}

Outcome AddScrewShape(LevelDef& level, int shape, int count, engine::RandomStream& rng) {
    if (shape < 0 || shape >= nGame::nData::SCREW_SHAPE_COUNT)
        return Outcome::Fail("no screw shape " + std::to_string(shape));
    if (count < 0) return Outcome::Fail("a count cannot be negative");
    return Transact(level, [&](LevelDef& work) -> Outcome {
        int phillips = 0;
        for (auto& box : work.boxes)
            for (int& slot : box.shapes) {
                // Old slots of this shape are turned back before counting, so they are available
                // again and repeated calls do not pile up.
                if (slot == shape) slot = PHILLIPS;
                if (slot == PHILLIPS) ++phillips;
            }
        // This check is what lets the loop below end: while slots are still to be placed, some box
        // has a Phillips slot left. It also means there is at least one box to pick from.
        if (count > phillips)
            return Outcome::Fail("asked for " + std::to_string(count) + " " + nGame::nData::ScrewShapeName(shape) +
                                 " slots, but the boxes have only " + std::to_string(phillips) + " Phillips slots");
        if (shape == PHILLIPS) return Outcome{};
        for (int placed = 0; placed < count;) {
            auto& box = work.boxes[rng.Range(0, static_cast<int>(work.boxes.size()))];
            auto it = std::find(box.shapes.begin(), box.shapes.end(), PHILLIPS);
            if (it == box.shapes.end()) continue;  // no Phillips slot left here: pick again
            *it = shape;
            ++placed;
        }
        return Outcome{};
    });
}

}  // namespace studio::authoring
