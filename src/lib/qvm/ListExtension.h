#pragma once
// List helpers the board uses: an in-place shuffle and a random pick, both
// drawing from the library's one shared generator.
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/Random.h"

namespace lib::qvm {

class ListExtension {
public:
    // Seeded once per run from the system's entropy; a test may reseed it.
    static engine::RandomStream& rng();

    // Walks n from the count down to 2, swapping element n-1 with a uniform pick in 0..n-1.
    template <typename T>
    static void Shuffle(std::vector<T>& list) {
        for (int n = static_cast<int>(list.size()); n > 1; --n) {
            int k = rng().Range(0, n);
            std::swap(list[n - 1], list[k]);
        }
    }

    // `count` distinct elements (all of them when the list is shorter), in random order:
    // each element gets a fresh random number and the list is ordered by it.
    template <typename T>
    static std::vector<T> GetRandomElements(const std::vector<T>& list, int count) {
        std::vector<std::pair<uint32_t, size_t>> keyed;
        keyed.reserve(list.size());
        for (size_t i = 0; i < list.size(); ++i)
            keyed.emplace_back(rng().NextUInt(), i);
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<T> out;
        for (size_t i = 0; i < keyed.size() && static_cast<int>(i) < count; ++i)
            out.push_back(list[keyed[i].second]);
        return out;
    }
};

}  // namespace lib::qvm
