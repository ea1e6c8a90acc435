/*
 * Holds one program-wide list of layer names, whose positions serve as the sort ranks.
 */
#include "engine/render/SortingLayers.h"

#include <algorithm>

namespace engine {

namespace {
std::vector<std::string>& List() {
    static std::vector<std::string> names{"Default"};
    return names;
}
}  // namespace

void SortingLayers::Define(std::vector<std::string> names) {
    if (std::find(names.begin(), names.end(), "Default") == names.end()) names.insert(names.begin(), "Default");
    List() = std::move(names);
}

int SortingLayers::IndexOf(const std::string& name) {
    const auto& l = List();
    auto it = std::find(l.begin(), l.end(), name);
    // This second search succeeds because Define keeps "Default" in the list. With {"Back",
    // "Default"}, an unknown name gives 1.
    if (it == l.end()) it = std::find(l.begin(), l.end(), "Default");
    return static_cast<int>(it - l.begin());
}

const std::vector<std::string>& SortingLayers::Names() {
    return List();
}

}  // namespace engine
