#pragma once
// A wooden bar of the board: its look (shape sprite, wood material with one
// shader slot per hole), its collider (the shape's convex parts, or a box of
// its drawn size), its body, and the holes its screws pin it by. Bars whose
// screws are gone are left to physics: the kinematic rule is SetKinematic.
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "game/nGame/nGameComponent/IClickable.h"

namespace nGame::nLevel {
class BarShapeCatalogue;
}

namespace nGame::nGameComponent {

class BarData;
class BarHole;
class GameLayer;
class IBarPin;

class Bar : public engine::Component, public IClickable {
public:
    inline static const std::string WOOD_PATH = "TextureWood/Texture_";
    inline static const std::string WOOD_MATERIAL_PATH = "TextureWood/Wood ";
    static constexpr float HOLE_SIZE_PER_SCALE = 0.8f;

    int barID = 1;
    engine::Ref<BarData> _barData;
    engine::Ref<engine::SpriteRenderer> _renderer;
    engine::Ref<engine::PolygonCollider2D> _collider2D;
    engine::Ref<engine::Transform> _holeHolder;
    engine::Ref<engine::Rigidbody2D> _rigidbody2D;
    std::shared_ptr<engine::Material> _material;
    bool isUpdateCollider = true;
    std::vector<engine::Ref<engine::Component>> _screws;  // each an IBarPin
    std::vector<engine::Vector3> listHolePos;
    std::vector<engine::Ref<BarHole>> listHole;
    int _barColor = 0;
    engine::Ref<GameLayer> _gameLayer;
    int barColor = 0;
    int countHole = 1;
    float rotate = 0;
    float offsetX = 0, offsetY = 0;
    float thickness = 0.09f;
    float shadowOffset = 0.045f;
    float shadowStrength = 0.55f;
    bool isRandomOffsetBar = false;
    bool isRectShape = false;
    engine::Vector3 localPointA{-1, 0, 0};
    engine::Vector3 localPointB{1, 0, 0};
    float xPadding = 1.08f;
    float yPadding = 1.08f;

    // Where shape sprites find their parts and bounds; the game's catalogue by default.
    static void SetShapeCatalogue(const nLevel::BarShapeCatalogue* catalogue);

    void UpdateFromData();
    void InitHole();
    void InitHoleSpecialLevel(const std::vector<IBarPin*>& screws);
    BarHole* CreateHole(engine::Vector3 worldPosition, float scale);
    void SetKinematic(bool isKinematic);
    void RemoveAllChild();
    void Break(engine::Vector3 tapPosition);
    bool IsScrewInBar(engine::GameObject* screw) const;
    bool IsAnchor() const;
    int GetBarLayer();
    int GetGameLayer() override;
    engine::GameObject* GetGameObject() const override { return Component::GetGameObject(); }
    void OnClick() override {}
    void SetMaterial(std::shared_ptr<engine::Material> material) { _material = std::move(material); }
    std::shared_ptr<engine::Material> GetMaterial() const { return _material; }
    engine::Vector3 GetWorldA() const;
    engine::Vector3 GetWorldB() const;
    void SetPoint(engine::Vector3 worldA, engine::Vector3 worldB);
    engine::Vector2 GetSize() const;
    void UpdateOffset();
    void UpdateTexture(int id);
    void UpdateTransform() {}
    // Authoring refresh.
    void OnValidate() { UpdateFromData(); }

    GameLayer* FindGameLayer();

protected:
    void Start() override;

private:
    void RebuildCollider();
};

}  // namespace nGame::nGameComponent
