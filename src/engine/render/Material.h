#pragma once
// A named bag of shader parameters (floats, vectors, colours, texture keys)
// that the drawer reads; the wood of the bars is drawn from these. Shared by
// renderers through a shared_ptr; a renderer that needs its own values copies.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/Math.h"

namespace engine {

struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr bool operator==(const Vector4&) const = default;
};

class Material {
public:
    explicit Material(std::string name = "Default", std::string shader = "Sprite")
        : name(std::move(name)), shader(std::move(shader)) {
        Changed();
    }

    std::string name;
    std::string shader;  // which drawing routine the drawer uses

    void SetFloat(const std::string& key, float v) { floats[key] = v, Changed(); }
    void SetVector(const std::string& key, Vector4 v) { vectors[key] = v, Changed(); }
    void SetColor(const std::string& key, Color c) { colors[key] = c, Changed(); }
    void SetTexture(const std::string& key, std::string spriteKey) { textures[key] = std::move(spriteKey), Changed(); }

    // Changes with every Set: a reader caching what it made of the values
    // (the wood's look) compares this instead of the values. Drawn from one
    // counter for all materials, so a material made where another was freed
    // never repeats a revision that one had.
    uint64_t Revision() const { return revision; }

    // Missing parameters read as the fallback.
    float GetFloat(const std::string& key, float fallback = 0) const;
    Vector4 GetVector(const std::string& key, Vector4 fallback = {}) const;
    Color GetColor(const std::string& key, Color fallback = Color::White()) const;
    std::string GetTexture(const std::string& key) const;
    bool HasProperty(const std::string& key) const;

    const std::map<std::string, float>& Floats() const { return floats; }
    const std::map<std::string, Vector4>& Vectors() const { return vectors; }
    const std::map<std::string, Color>& Colors() const { return colors; }
    const std::map<std::string, std::string>& Textures() const { return textures; }

    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

private:
    void Changed();

    uint64_t revision = 0;
    std::map<std::string, float> floats;
    std::map<std::string, Vector4> vectors;
    std::map<std::string, Color> colors;
    std::map<std::string, std::string> textures;
};

}  // namespace engine
