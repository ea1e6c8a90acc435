/*
 * Builds and runs one wooden bar: its look, collider, holes and physics state. UpdateFromData
 * takes the sprite from BarData and the colour and physics layer from the parent GameLayer, then
 * rebuilds the collider from them. InitHole or InitHoleSpecialLevel ties pins to the bar and makes
 * a hole with a joint for each, also drawn through the wood material. SetKinematic, IsAnchor and
 * IsScrewInBar then answer from those pins, holes and the collider. Component lookups are cached
 * in Refs on first use.
 */
#include "game/nGame/nGameComponent/Bar.h"

#include <cmath>
#include <deque>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/GameLog.h"
#include "game/nGame/LayerMaskManager.h"
#include "game/nGame/nGameComponent/BarData.h"
#include "game/nGame/nGameComponent/BarHole.h"
#include "game/nGame/nGameComponent/GameLayer.h"
#include "game/nGame/nGameComponent/IBarPin.h"
#include "game/nGame/nGameComponent/WoodMaterial.h"
#include "game/nGame/nLevel/BarShapeCatalogue.h"

namespace nGame::nGameComponent {

using namespace engine;

namespace {
// Shared by all bars and not owned: a catalogue set here must outlive its use, and null brings
// back the default one.
const nLevel::BarShapeCatalogue* gCatalogue = nullptr;

const nLevel::BarShapeCatalogue& Catalogue() {
    return gCatalogue ? *gCatalogue : nLevel::BarShapeCatalogue::Default();
}

// The wood shader's parameter names for hole slot n, spelled once for every bar.
struct HoleKeys {
    std::string on, spot, size;
};
const HoleKeys& HoleKeysOf(int n) {
    // A deque keeps references to its elements valid when it grows at the end, so keys handed out
    // earlier survive; a vector would move them. Asking for slot 3 first also fills 0 to 2.
    static std::deque<HoleKeys> keys;
    while (static_cast<int>(keys.size()) <= n) {
        std::string id = std::to_string(keys.size());
        keys.push_back({"_Hole_" + id, "_Hole_" + id + "_Spot", "_Hole_Size_" + id});
    }
    return keys[static_cast<size_t>(n)];
}
}  // namespace

void Bar::SetShapeCatalogue(const nLevel::BarShapeCatalogue* catalogue) {
    gCatalogue = catalogue;
}

void Bar::Start() {
    // Every bar shows another cut of the wood.
    offsetY = Random::Range(-0.5f, 0.5f);
    // Needs the material to be there already; a bar without one only stores the offsets.
    offsetX = Random::Range(-3.0f, 3.0f);
    if (_renderer && _renderer->material) _renderer->material->SetVector("_Texture_Offset", {offsetX, offsetY, 0, 0});
}

GameLayer* Bar::FindGameLayer() {
    // Searched again on later calls for as long as no layer is found.
    if (!_gameLayer) _gameLayer = GetGameObject()->GetComponentInParent<GameLayer>();
    return _gameLayer.Get();
}

void Bar::UpdateFromData() {
    GameObject* go = GetGameObject();
    if (!_barData) _barData = go->GetComponent<BarData>();
    if (!_renderer) _renderer = go->GetComponent<SpriteRenderer>();
    SpriteRenderer* renderer = _renderer.Get();
    if (BarData* data = _barData.Get(); data && !data->barShape.empty() && renderer) {
        renderer->sprite = data->barShape;
        // A shape the catalogue lacks still changes the sprite but keeps the old size.
        if (const auto* shape = Catalogue().Find(data->barShape))
            renderer->size = {shape->bounds.width, shape->bounds.height};
    }
    GameLayer* layer = FindGameLayer();
    // Without a parent layer the sprite and size are already applied, but collider, material,
    // physics layer and layout are left as they were.
    if (!layer) return;
    barColor = layer->barColor;

    // Comes after the sprite and size are set, because the collider is derived from them.
    RebuildCollider();

    barID = layer->barColor;
    if (!renderer) {
        // Nothing to dress; the physics layer and the layout still apply.
    } else if (!renderer->material) {
        renderer->material = WoodMaterial::Load(WOOD_PATH + std::to_string(barID));
    } else {
        std::string texture = WOOD_PATH + std::to_string(barID + 1);
        // A bar refreshed twice without SetMaterial keeps the material it has
        // rather than losing it.
        if (!_material) _material = renderer->material;
        renderer->material = _material;
        _material->SetTexture("_Texture", texture);
        _material->SetFloat("_Thickness", thickness);
    }

    // Every layer order has its own physics layer: order 2 gives BAR0_LAYER + 2.
    go->SetLayer(LayerMaskManager::BAR0_LAYER + layer->layerOrder);

    if (isRectShape) {
        // Both ends are read in world space before the transform moves, and SetPoint turns them
        // back into local points afterwards, so the ends stay where they were. Reading them after
        // the move would shift them.
        Vector3 a = GetWorldA(), b = GetWorldB();
        Transform* t = GetTransform();
        t->SetPosition((a + b) / 2);
        Vector2 d{a.x - b.x, a.y - b.y};
        // The angle runs from B to A: A at (0, 0) and B at (0, 2) give -90 degrees. Ends that
        // coincide count as 0.
        float angle = d.Magnitude() < 1e-15f ? 0.0f : std::atan2(d.y, d.x) * Mathf::Rad2Deg;
        t->SetEulerAngles({0, 0, angle});
        SetPoint(a, b);
        if (renderer) renderer->size = GetSize();
    }
}

void Bar::RebuildCollider() {
    GameObject* go = GetGameObject();
    // The flag picks the collider type: a polygon with the catalogue's parts, or a box of the
    // renderer's size. IsScrewInBar branches on the same flag.
    if (isUpdateCollider) {
        if (!_collider2D) _collider2D = go->GetComponent<PolygonCollider2D>();
        if (!_collider2D) _collider2D = go->AddComponent<PolygonCollider2D>();
        PolygonCollider2D* poly = _collider2D.Get();
        for (int i = 0; i < poly->PathCount(); ++i)
            poly->SetPath(i, {});
        const auto* shape = _renderer ? Catalogue().Find(_renderer->sprite) : nullptr;
        // A sprite without a catalogue shape leaves the polygon with no paths, so it covers no
        // point.
        int count = shape ? static_cast<int>(shape->parts.size()) : 0;
        poly->SetPathCount(count);
        for (int i = 0; i < count; ++i)
            poly->SetPath(i, shape->parts[static_cast<size_t>(i)]);
    } else {
        auto* box = go->GetComponent<BoxCollider2D>();
        if (!box) box = go->AddComponent<BoxCollider2D>();
        if (_renderer) box->SetSize(_renderer->size);
    }
}

void Bar::InitHole() {
    _screws.clear();
    // The pins are gathered before the first hole is made, so new children cannot disturb the
    // search.
    for (IBarPin* pin : GetGameObject()->GetComponentsInChildren<IBarPin>())
        _screws.emplace_back(pin->GetPinComponent());
    for (auto& ref : _screws) {
        // The list holds plain component Refs, so the pin interface is recovered by a cast; a
        // destroyed pin yields null and is skipped.
        auto* pin = dynamic_cast<IBarPin*>(ref.Get());
        if (!pin) continue;
        pin->SetBar(this);
        BarHole* hole = CreateHole(ref->GetTransform()->Position(), pin->GetScale());
        if (hole) hole->Anchor(pin);
    }
}

// For pins handed in by the caller. They are not added to _screws, so this call alone does not
// make SetKinematic count them or RemoveAllChild move them.
void Bar::InitHoleSpecialLevel(const std::vector<IBarPin*>& screws) {
    for (IBarPin* pin : screws) {
        if (!pin) continue;
        pin->SetBar(this);
        BarHole* hole = CreateHole(pin->GetPinComponent()->GetTransform()->Position(), pin->GetScale());
        if (hole) hole->Anchor(pin);
    }
}

BarHole* Bar::CreateHole(Vector3 worldPosition, float scale) {
    GameObject* holder = _holeHolder ? _holeHolder->GetGameObject() : GetGameObject();
    BarHole* hole = BarHole::Create(holder);
    GameObject* go = hole->GetGameObject();
    go->GetTransform()->SetPosition(worldPosition);
    hole->parentBar = this;
    hole->CreateJoint();

    // Read after the world position is set, and relative to the holder; this is the position the
    // shader gets.
    Vector3 local = go->GetTransform()->LocalPosition();
    listHolePos.push_back(local);
    listHole.emplace_back(hole);

    // The wood shader draws the hole: one numbered slot per hole, from 1.
    int n = countHole;
    if (Material* m = _renderer ? _renderer->material.get() : nullptr) {
        const HoleKeys& keys = HoleKeysOf(n);
        m->SetFloat(keys.on, 1.0f);
        m->SetVector(keys.spot, {local.x, local.y, local.z, 0});
        m->SetFloat(keys.size, scale * HOLE_SIZE_PER_SCALE);
    }
    // Counted even without a material, so slot numbers stay in step with the holes made.
    countHole = n + 1;
    return hole;
}

// Ignored for a bar without a body or one inactive in the scene. Going dynamic depends on the pins
// still in the bar: with two or more the body type is left alone, with one or none the bar is
// freed.
void Bar::SetKinematic(bool isKinematic) {
    Rigidbody2D* body = _rigidbody2D.Get();
    if (!body || !GetGameObject() || !GetGameObject()->ActiveInHierarchy()) return;
    if (isKinematic) {
        body->SetBodyType(RigidbodyType2D::Kinematic);
        return;
    }
    int inBar = 0;
    for (auto& ref : _screws)
        if (auto* pin = dynamic_cast<IBarPin*>(ref.Get()); pin && pin->IsInBar()) ++inBar;
    if (inBar > 1) return;
    body->SetBodyType(RigidbodyType2D::Dynamic);
}

// Hands the pins to the layer so that they no longer hang under the bar. Does nothing if there is
// no layer.
void Bar::RemoveAllChild() {
    GameLayer* layer = FindGameLayer();
    if (!layer) return;
    for (auto& ref : _screws)
        if (Component* c = ref.Get()) c->GetTransform()->SetParent(layer->GetTransform(), true);
}

void Bar::Break(Vector3 /*tapPosition*/) {
    Destroy(GetGameObject());
}

// Tests only the screw's centre, in x and y. A missing or disabled collider counts as not in the
// bar.
bool Bar::IsScrewInBar(GameObject* screw) const {
    if (!screw) return false;
    Vector3 p = screw->GetTransform()->Position();
    if (isUpdateCollider) {
        const PolygonCollider2D* poly = _collider2D.Get();
        return poly && poly->IsActiveAndEnabled() && poly->OverlapPoint({p.x, p.y});
    }
    const auto* box = GetGameObject()->GetComponent<BoxCollider2D>();
    return box && box->IsActiveAndEnabled() && box->OverlapPoint({p.x, p.y});
}

// A bar without holes counts as anchored; once it has some, at least one live hole must be
// anchoring.
bool Bar::IsAnchor() const {
    if (listHole.empty()) return true;
    for (const auto& h : listHole)
        if (h && h->IsAnchoring()) return true;
    return false;
}

// -1 means that the bar is under no layer.
int Bar::GetBarLayer() {
    GameLayer* layer = FindGameLayer();
    return layer ? layer->layerOrder : -1;
}

int Bar::GetGameLayer() {
    return GetBarLayer();
}

Vector3 Bar::GetWorldA() const {
    return GetTransform()->TransformPoint(localPointA);
}

Vector3 Bar::GetWorldB() const {
    return GetTransform()->TransformPoint(localPointB);
}

void Bar::SetPoint(Vector3 worldA, Vector3 worldB) {
    localPointA = GetTransform()->InverseTransformPoint(worldA);
    localPointB = GetTransform()->InverseTransformPoint(worldB);
}

// The length follows the two world ends plus padding, while the height is yPadding alone: ends 4
// apart with an xPadding of 1 give a width of 5.
Vector2 Bar::GetSize() const {
    Vector3 a = GetWorldA(), b = GetWorldB();
    return {Vector2::Distance({a.x, a.y}, {b.x, b.y}) + xPadding, yPadding};
}

void Bar::UpdateOffset() {
    isRandomOffsetBar = true;
    (void)Random::Range(0.5f, 2.5f);  // drawn and unused, as the authoring tool always did
    rotate = Random::Range(-5.0f, 5.0f);
    if (_renderer && _renderer->material) _renderer->material->SetFloat("_Rotate", rotate);
}

void Bar::UpdateTexture(int id) {
    barID = id;
    // Material names are one ahead of the id: id 0 loads the name ending in 1.
    auto material = WoodMaterial::Load(WOOD_MATERIAL_PATH + std::to_string(barID + 1));
    if (_renderer) _renderer->material = material;
    GameLog::Log("Load " + material->name);
}

}  // namespace nGame::nGameComponent
