#pragma once
// The named sorting layers of world renderers, bottom to top. "Default" is
// always there; an unknown name sorts as "Default".
#include <string>
#include <vector>

namespace engine {

class SortingLayers {
public:
    // Replaces the list (a "Default" missing from it is put first).
    static void Define(std::vector<std::string> namesBottomToTop);
    static int IndexOf(const std::string& name);
    static const std::vector<std::string>& Names();
};

}  // namespace engine
