#include "game/etc/LayoutAudit.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldDrawList.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiWalk.h"
#include "game/nLocalization/LocalizationController.h"
#include "lib/qvm/PanelUI.h"

namespace etc::LayoutAudit {

using namespace engine;

namespace {

constexpr float SLACK = 2;          // screen pixels of rounding allowed at the screen's edges
constexpr float VISIBLE = 0.02f;    // alpha below which nothing is seen
constexpr float MIN_COVER = 0.25f;  // share of a button another button may cover before a tap lands wrong

Rect Bounds(const Vector3 (&c)[4]) {
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vector3& p : c) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

float OverlapArea(const Rect& a, const Rect& b) {
    float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
}

bool IsUnder(const GameObject* object, const GameObject* ancestor) {
    for (const GameObject* g = object; g; g = g->Parent())
        if (g == ancestor) return true;
    return false;
}

// The popup or panel an element belongs to: what covers it from another panel is that
// panel's business (a popup over home covers home's buttons on purpose).
const void* PanelOf(const GameObject* object) {
    if (auto* panel = object->GetComponentInParent<lib::qvm::PanelUI>()) return panel;
    const GameObject* root = object;
    while (root->Parent())
        root = root->Parent();
    return root;
}

std::string Size(Vector2 v) {
    return std::to_string(static_cast<int>(std::lround(v.x))) + "x" +
           std::to_string(static_cast<int>(std::lround(v.y)));
}

bool SpriteExists(const std::string& key) {
    auto path = AssetRoot::Resolve("sprites/" + key + ".svg");
    std::error_code ec;
    return path && std::filesystem::is_regular_file(*path, ec);
}

// English texts by their text, for a screen in another language: a label showing one of them
// (where the language has its own) was written before the language changed, or copied from English.
std::map<std::string, std::string> EnglishTexts() {
    std::map<std::string, std::string> byText;
    const auto& table = nLocalization::LocalizationController::Table();
    if (const auto* sheet = table.GetSheet("English"))
        for (const auto& [key, text] : sheet->texts)
            if (std::any_of(text.begin(), text.end(), [](unsigned char c) { return std::isalpha(c); }))
                byText.emplace(text, key);
    return byText;
}

struct Button {
    const GameObject* object;
    Rect bounds;
    const void* panel;
    int order;  // draw order: later is on top
};

}  // namespace

std::string ObjectPath(const GameObject* object) {
    std::string path;
    for (const GameObject* g = object; g; g = g->Parent())
        path = path.empty() ? g->Name() : g->Name() + "/" + path;
    return path;
}

std::vector<Finding> Inspect(Vector2 screenSize) {
    std::vector<Finding> found;
    std::set<std::string> missingSprites;
    auto sprite = [&](const GameObject* object, const std::string& key) {
        if (key.empty() || SpriteExists(key) || !missingSprites.insert(key).second) return;
        found.push_back({ObjectPath(object), "sprite '" + key + "' has no file (assets/sprites/" + key + ".svg)"});
    };
    const Rect screen{-SLACK, -SLACK, screenSize.x + 2 * SLACK, screenSize.y + 2 * SLACK};

    const std::string language = nLocalization::LocalizationController::CurrentLanguage();
    const auto& table = nLocalization::LocalizationController::Table();
    const std::map<std::string, std::string> english =
        language == "English" ? std::map<std::string, std::string>{} : EnglishTexts();

    std::vector<Button> buttons;
    const std::vector<UiDrawItem> items = UiDrawList::Collect();
    for (size_t i = 0; i < items.size(); ++i) {
        const UiDrawItem& item = items[i];
        const UiNode& node = item.node;
        if (!node.graphic || !node.drawn || node.alpha < VISIBLE) continue;
        const GameObject* object = node.graphic->GetGameObject();
        const Rect bounds = Bounds(item.corners);
        if (node.image && item.color.a >= VISIBLE) sprite(object, node.image->sprite);
        if (node.label && !node.label->Text().empty() && item.color.a >= VISIBLE) {
            const TextLayoutResult& laid = node.label->Layout({node.rect.width, node.rect.height});
            if (laid.overflows)
                found.push_back({ObjectPath(object), "text overflows its box (" + Size(laid.size) + " in " +
                                                         Size({node.rect.width, node.rect.height}) + ")"});
            else if (laid.cut)
                found.push_back({ObjectPath(object), "text cut short with an ellipsis (" + Size(laid.size) + " in " +
                                                         Size({node.rect.width, node.rect.height}) + ")"});
            if (auto it = english.find(node.label->Text()); it != english.end() &&
                                                            table.HasText(it->second, language) &&
                                                            table.GetText(it->second, language) != node.label->Text())
                found.push_back({ObjectPath(object), "shows the English text of '" + it->second + "' in " + language});
            // Wholly off screen is a panel waiting outside; partly is text a player sees cut.
            const float inside = OverlapArea(bounds, screen);
            const bool clippedAway = node.clipped && OverlapArea(bounds, node.clip) <= 0;
            if (!clippedAway && inside > 0 && inside + 0.5f < bounds.width * bounds.height)
                found.push_back({ObjectPath(object), "text runs off the screen"});
        }
        const auto* selectable = object->GetComponent<Selectable>();
        if (selectable && selectable->IsInteractable() && node.interactable && node.raycastable &&
            node.graphic->raycastTarget && bounds.width > 0 && bounds.height > 0)
            buttons.push_back({object, bounds, PanelOf(object), static_cast<int>(i)});
    }

    // A button is covered when another one of its panel, drawn above it and not part of it,
    // takes a good share of it: a tap there lands on the wrong one.
    for (const Button& below : buttons) {
        for (const Button& above : buttons) {
            if (above.order <= below.order || above.panel != below.panel) continue;
            if (IsUnder(above.object, below.object) || IsUnder(below.object, above.object)) continue;
            const float smaller =
                std::min(below.bounds.width * below.bounds.height, above.bounds.width * above.bounds.height);
            if (OverlapArea(below.bounds, above.bounds) > MIN_COVER * smaller)
                found.push_back({ObjectPath(below.object), "button covered by " + ObjectPath(above.object)});
        }
    }

    for (const WorldDrawItem& item : WorldDrawList::Collect()) {
        if (!item.sprite) continue;
        // Wood is painted from its material, not from a sprite file.
        if (item.sprite->material && item.sprite->material->shader == "Wood") continue;
        sprite(item.sprite->GetGameObject(), item.sprite->sprite);
    }

    for (const auto& [language, key] : nLocalization::LocalizationController::Table().TakeMisses()) {
        const bool english = nLocalization::LocalizationController::Table().HasText(key, "English");
        found.push_back({"text key '" + key + "'",
                         english ? "no " + language + " text (assets/localization/" + language + ".json); English shows"
                                 : "no text in any language; the key itself shows"});
    }
    return found;
}

}  // namespace etc::LayoutAudit
