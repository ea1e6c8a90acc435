#pragma once
// What a bar's renderer draws: its sprite (a bar-shape key), its drawn size and
// its wood material, a named bag of shader parameters. A plain record for now,
// kept on the bar; the drawer reads it to draw the wood and the holes.
#include <array>
#include <map>
#include <memory>
#include <string>

#include "engine/Math.h"

namespace nGame::nGameComponent {

struct WoodMaterial {
    std::string name;
    std::map<std::string, float> floats;
    std::map<std::string, std::array<float, 4>> vectors;
    std::map<std::string, std::string> textures;  // texture keys

    void SetFloat(const std::string& key, float v) { floats[key] = v; }
    void SetVector(const std::string& key, std::array<float, 4> v) { vectors[key] = v; }
    void SetTexture(const std::string& key, std::string texture) { textures[key] = std::move(texture); }
    float GetFloat(const std::string& key, float fallback = 0) const {
        auto it = floats.find(key);
        return it == floats.end() ? fallback : it->second;
    }
    std::array<float, 4> GetVector(const std::string& key) const {
        auto it = vectors.find(key);
        return it == vectors.end() ? std::array<float, 4>{} : it->second;
    }
    std::string GetTexture(const std::string& key) const {
        auto it = textures.find(key);
        return it == textures.end() ? std::string() : it->second;
    }
    bool HasProperty(const std::string& key) const {
        return floats.count(key) || vectors.count(key) || textures.count(key);
    }
    // The material named by a resource path ("TextureWood/Texture_2"); the wood
    // is drawn procedurally, so the name is all it needs to start with.
    static std::shared_ptr<WoodMaterial> Load(const std::string& path);
};

struct BarRenderer {
    std::string sprite;                      // bar-shape key
    engine::Vector2 size{1, 1};              // drawn size in the bar's local units
    std::shared_ptr<WoodMaterial> material;  // none until UpdateFromData gives one
};

}  // namespace nGame::nGameComponent
