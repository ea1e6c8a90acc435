/*
 * Looks up shader values by name in one map per type and stamps changes with numbers from a shared
 * counter.
 */
#include "engine/render/Material.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<uint64_t> lastRevision{0};
}

void Material::Changed() {
    // The atomic increment hands each caller a different number, starting at 1. A copied material
    // keeps its source's revision until its next Set, which fits, as the parameters are still
    // equal.
    revision = ++lastRevision;
}

float Material::GetFloat(const std::string& key, float fallback) const {
    auto it = floats.find(key);
    return it == floats.end() ? fallback : it->second;
}

Vector4 Material::GetVector(const std::string& key, Vector4 fallback) const {
    auto it = vectors.find(key);
    return it == vectors.end() ? fallback : it->second;
}

Color Material::GetColor(const std::string& key, Color fallback) const {
    auto it = colors.find(key);
    return it == colors.end() ? fallback : it->second;
}

std::string Material::GetTexture(const std::string& key) const {
    auto it = textures.find(key);
    return it == textures.end() ? std::string() : it->second;
}

// The maps are independent, so one name may exist as several types at once.
bool Material::HasProperty(const std::string& key) const {
    return floats.count(key) || vectors.count(key) || colors.count(key) || textures.count(key);
}

}  // namespace engine
