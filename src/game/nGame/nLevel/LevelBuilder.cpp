/*
 * Turns the records of a level into game objects, top down: the root, then each layer with its
 * bars and their screws, then each group with its screws. Every object is entered in the
 * BuiltLevel result before its own hook runs, and a hook runs before the object's bars or screws
 * exist. Links between screws can therefore be resolved only in onBuilt, through the id map. A
 * construction scope spans the whole build.
 */
#include "game/nGame/nLevel/LevelBuilder.h"

#include "engine/Runtime.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/nGame/GameConst.h"
#include "game/nGame/LayerMaskManager.h"
#include "game/nGame/nGameComponent/Bar.h"
#include "game/nGame/nGameComponent/BarData.h"
#include "game/nGame/nGameComponent/GameLayer.h"
#include "game/nGame/nLevel/LevelValidator.h"

namespace nGame::nLevel {

using namespace engine;
using nGameComponent::Bar;
using nGameComponent::BarData;
using nGameComponent::GameLayer;

namespace {

// Kinematic leaves the switch and shares the final return, so a value outside the enum becomes
// kinematic too.
RigidbodyType2D BodyType(BarBodyType t) {
    switch (t) {
        case BarBodyType::Dynamic:
            return RigidbodyType2D::Dynamic;
        case BarBodyType::Static:
            return RigidbodyType2D::Static;
        case BarBodyType::Kinematic:
            break;
    }
    return RigidbodyType2D::Kinematic;
}

// Serves bars and groups alike: the parent is either the bar or the group object. The record goes
// to the hook, since the object itself keeps only position, size and collider.
GameObject* BuildScrew(const ScrewDef& s, GameObject* parent, BuiltLevel& out, const LevelBuildHooks& hooks) {
    GameObject* go = GameObject::Create("Screw " + std::to_string(s.color), parent);
    go->SetLayer(LayerMaskManager::SCREW_LAYER);
    Transform* t = go->GetTransform();
    t->SetPosition({s.position.x, s.position.y, 0});
    t->SetEulerAngles({0, 0, 0});
    // The screw's own size in the world, whatever its bar's scale.
    Vector3 parentScale = parent->GetTransform()->LossyScale();
    // Dividing by the parent's scale cancels it: a screw of scale 1 under a bar scaled 2 by 0.5
    // gets a local scale of 0.5 by 2. A parent scale of zero must not reach this line.
    t->SetLocalScale({s.scale / parentScale.x, s.scale / parentScale.y, 1});
    auto* circle = go->AddComponent<CircleCollider2D>();
    circle->SetRadius(GameConst::SCREW_RADIUS);
    circle->SetTrigger(true);
    out.screws.push_back(go);
    // The map keeps one object per id, so a repeated id would leave the later screw here while the
    // screws list holds both.
    out.screwById[s.id] = go;
    if (hooks.onScrew) hooks.onScrew(go, s);
    return go;
}

GameObject* BuildBar(const BarDef& def, const LayerDef& layer, GameObject* parent, const BarShapeCatalogue& shapes,
                     BuiltLevel& out, const LevelBuildHooks& hooks) {
    GameObject* go = GameObject::Create("Bar", parent);
    // Each layer order gets its own physics layer, counted up from BAR0_LAYER: order 3 lands three
    // above it. The order must stay small; the reader accepts 0 to 23.
    go->SetLayer(LayerMaskManager::BAR0_LAYER + layer.layerOrder);
    Transform* t = go->GetTransform();
    // Null for a rectangle bar, which is why the collider code below tests it before using parts
    // or bounds.
    const BarShape* shape = def.isRectShape ? nullptr : shapes.Find(def.shape);
    if (def.isRectShape) {
        Vector2 mid = (def.pointA + def.pointB) / 2;
        Vector2 d = def.pointA - def.pointB;
        // The angle runs from pointB towards pointA: the default points (-1, 0) and (1, 0) give d
        // = (-2, 0) and 180 degrees. Coinciding points have no direction and get 0.
        float angle = d.Magnitude() < 1e-15f ? 0.0f : std::atan2(d.y, d.x) * Mathf::Rad2Deg;
        t->SetPosition({mid.x, mid.y, 0});
        t->SetEulerAngles({0, 0, angle});
    } else {
        t->SetPosition({def.position.x, def.position.y, 0});
        t->SetEulerAngles({0, 0, def.rotation});
        t->SetLocalScale({def.scale.x, def.scale.y, 1});
    }

    auto* body = go->AddComponent<Rigidbody2D>();
    body->SetBodyType(BodyType(def.body));
    body->SetAngularDamping(PhysicsSettings::BAR_ANGULAR_DAMPING);
    body->SetLinearDamping(PhysicsSettings::BAR_LINEAR_DAMPING);

    auto* data = go->AddComponent<BarData>();
    data->barShape = def.shape;

    auto* bar = go->AddComponent<Bar>();
    data->_bar = bar;
    bar->_barData = data;
    bar->_rigidbody2D = body;
    bar->isRectShape = def.isRectShape;
    bar->isUpdateCollider = def.isUpdateCollider;
    bar->xPadding = def.xPadding;
    bar->yPadding = def.yPadding;
    bar->thickness = def.thickness;
    bar->rotate = def.rotate;
    auto* renderer = go->AddComponent<SpriteRenderer>();
    renderer->sprite = def.isRectShape ? LevelBuilder::RECT_BAR_SPRITE : def.shape;
    // Has to be set before the collider is made, because a box collider takes its size from the
    // renderer.
    renderer->size = LevelValidator::DrawnSize(def, shape);
    if (def.isRectShape) renderer->drawMode = SpriteRenderer::DrawMode::Sliced;
    bar->_renderer = renderer;
    if (def.isRectShape) bar->SetPoint({def.pointA.x, def.pointA.y, 0}, {def.pointB.x, def.pointB.y, 0});

    // The collider as the saved level carries it; UpdateFromData rebuilds it the same way.
    if (def.isUpdateCollider) {
        auto* poly = go->AddComponent<PolygonCollider2D>();
        poly->SetDensity(PhysicsSettings::BAR_DENSITY);
        poly->SetFriction(PhysicsSettings::BAR_FRICTION);
        // Every part of the shape becomes one path of the same collider, so a shape made of
        // several pieces still moves as one body.
        if (shape) {
            poly->SetPathCount(static_cast<int>(shape->parts.size()));
            for (size_t i = 0; i < shape->parts.size(); ++i)
                poly->SetPath(static_cast<int>(i), shape->parts[i]);
        }
        bar->_collider2D = poly;
    } else {
        auto* box = go->AddComponent<BoxCollider2D>();
        box->SetDensity(PhysicsSettings::BAR_DENSITY);
        box->SetFriction(PhysicsSettings::BAR_FRICTION);
        box->SetSize(renderer->size);
        // A catalogue shape's bounds need not be centred on its origin, so the box is moved to
        // their centre. A rectangle bar already sits on its midpoint and needs no offset.
        if (shape) box->SetOffset(shape->bounds.Center());
    }

    GameObject* holes = GameObject::Create("Holes", go);
    bar->_holeHolder = holes->GetTransform();

    out.bars.push_back(go);
    if (hooks.onBar) hooks.onBar(go, def);
    for (const ScrewDef& s : def.screws)
        BuildScrew(s, go, out, hooks);
    return go;
}

}  // namespace

BuiltLevel LevelBuilder::Build(const LevelDef& level, const std::string& name, GameObject* parent,
                               const LevelBuildHooks& hooks, const BarShapeCatalogue& shapes) {
    BuiltLevel out;
    // Lives until Build returns, so every hook, onBuilt included, runs before the scope closes. It
    // must stay ahead of the first Create call.
    ConstructionScope scope;
    out.root = GameObject::Create(name, parent);
    if (hooks.onLevel) hooks.onLevel(out.root, level);
    for (const LayerDef& layer : level.layers) {
        GameObject* go = GameObject::Create("Layer " + std::to_string(layer.layerOrder), out.root);
        go->AddComponent<SortingGroup>();
        auto* gameLayer = go->AddComponent<GameLayer>();
        gameLayer->layerOrder = layer.layerOrder;
        gameLayer->barColor = layer.barColor;
        out.layers.push_back(go);
        for (const BarDef& bar : layer.bars)
            BuildBar(bar, layer, go, shapes, out, hooks);
    }
    for (const LevelGroupDef& group : level.groups) {
        GameObject* go = GameObject::Create("Group " + std::to_string(group.groupID), out.root);
        out.groups.push_back(go);
        if (hooks.onGroup) hooks.onGroup(go, group);
        for (const ScrewDef& s : group.screws)
            BuildScrew(s, go, out, hooks);
    }
    if (hooks.onBuilt) hooks.onBuilt(out);
    return out;
}

}  // namespace nGame::nLevel
