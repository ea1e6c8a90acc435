/*
 * Builds the draw order by walking the active hierarchy depth first, giving each enabled renderer
 * a key and sorting by the keys. Keys compare element by element from the outermost group inwards,
 * which is what holds a group's contents together.
 */
#include "engine/render/WorldDrawList.h"

#include <algorithm>
#include <tuple>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"

namespace engine {

namespace {

// (layer, order, hierarchy index), one per sorting group from the outside in, then the renderer's own.
using SortKey = std::vector<std::tuple<int, int, int>>;

struct Entry {
    WorldDrawItem item;
    SortKey key;
};

// The prefix is passed by value, so a group affects its own subtree and not its siblings. The
// index is shared by reference and numbers objects across all roots.
void Visit(GameObject* go, SortKey prefix, int& index, std::vector<Entry>& out) {
    if (!go->ActiveInHierarchy()) return;
    int here = index++;
    for (auto& c : go->Components()) {
        auto* g = dynamic_cast<SortingGroup*>(c.get());
        if (g && g->IsEnabled()) {
            // The index separates groups of equal layer and order: with groups at 3 and 7,
            // everything under the first sorts before anything under the second. Only an object's
            // first enabled group counts.
            prefix.emplace_back(SortingLayers::IndexOf(g->sortingLayerName), g->sortingOrder, here);
            break;
        }
    }
    for (auto& c : go->Components()) {
        auto* r = dynamic_cast<Renderer*>(c.get());
        if (!r || !r->IsEnabled()) continue;
        Entry e;
        e.item.renderer = r;
        e.item.sprite = dynamic_cast<SpriteRenderer*>(r);
        e.item.particles = dynamic_cast<ParticleSystem*>(r);
        e.item.text = dynamic_cast<WorldText*>(r);
        e.key = prefix;
        e.key.emplace_back(SortingLayers::IndexOf(r->sortingLayerName), r->sortingOrder, here);
        out.push_back(std::move(e));
    }
    for (Transform* t : go->GetTransform()->Children())
        Visit(t->GetGameObject(), prefix, index, out);
}

}  // namespace

std::vector<WorldDrawItem> WorldDrawList::Collect() {
    std::vector<Entry> entries;
    int index = 0;
    for (GameObject* g : Runtime::Get().AllGameObjects())
        if (!g->Parent() && !g->IsDestroying()) Visit(g, {}, index, entries);
    // Several renderers on one object can have equal keys; the stable sort leaves them in
    // component order.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
    std::vector<WorldDrawItem> out;
    out.reserve(entries.size());
    for (auto& e : entries)
        out.push_back(e.item);
    return out;
}

}  // namespace engine
