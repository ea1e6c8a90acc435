/*
 * Loads named bar shapes from JSON and answers lookups and hit tests on them. Parse checks the
 * text, reads each loop through ReadPolygon, brings the parts to one winding and stores the shape
 * with Add; Default does this once for the game's asset. Problems gather in one list across all
 * shapes, so a single run reports as many as it can, but one problem is enough to reject the whole
 * catalogue.
 */
#include "game/nGame/nLevel/BarShapeCatalogue.h"

#include <algorithm>
#include <cmath>

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/physics/PolygonGeometry.h"

namespace nGame::nLevel {

using engine::Json;
using engine::Vector2;

namespace {

// Stops at the first bad point, so a polygon adds at most one problem. An empty list is read as an
// empty polygon.
std::optional<Polygon> ReadPolygon(const Json& j, const std::string& where, std::vector<std::string>& problems) {
    if (!j.is_array()) {
        problems.push_back(where + ": expected a list of [x, y] points");
        return std::nullopt;
    }
    Polygon out;
    for (size_t i = 0; i < j.size(); ++i) {
        const Json& p = j[i];
        // The tests run left to right, so the numbers are read only once the point is known to be
        // a pair of numbers. The limit itself passes: 1000 is accepted, 1000.5 is not.
        if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number() ||
            !std::isfinite(p[0].get<double>()) || !std::isfinite(p[1].get<double>()) ||
            std::fabs(p[0].get<double>()) > 1000 || std::fabs(p[1].get<double>()) > 1000) {
            problems.push_back(where + "[" + std::to_string(i) + "]: expected [x, y] with finite numbers up to 1000");
            return std::nullopt;
        }
        out.push_back({p[0].get<float>(), p[1].get<float>()});
    }
    return out;
}

// The corners (-1, -2) and (3, 2) give {-1, -2, 4, 4}: the low corner, then width and height.
engine::Rect BoundsOf(const Polygon& poly) {
    if (poly.empty()) return {};
    float x0 = poly[0].x, x1 = poly[0].x, y0 = poly[0].y, y1 = poly[0].y;
    for (const Vector2& p : poly) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

// Tests the convex parts and not the outline, so a hole is simply a place that no part covers. A
// shape without parts contains nothing.
bool BarShape::Contains(Vector2 local) const {
    for (const Polygon& part : parts)
        if (engine::PolygonGeometry::ConvexContains(part, local)) return true;
    return false;
}

const BarShapeCatalogue& BarShapeCatalogue::Default() {
    // The static is filled on the first call and kept, so a failed load also stays empty for the
    // rest of the run.
    static const BarShapeCatalogue catalogue = [] {
        auto text = engine::Resources::LoadText(ASSET_KEY);
        if (!text) return BarShapeCatalogue{};
        std::vector<std::string> problems;
        auto parsed = Parse(*text, ASSET_KEY, &problems);
        for (const auto& p : problems)
            engine::Log::Error("{}", p);
        return parsed ? std::move(*parsed) : BarShapeCatalogue{};
    }();
    return catalogue;
}

// The pointer leads into the map: adding other names leaves it valid, but it must not outlive the
// catalogue.
const BarShape* BarShapeCatalogue::Find(const std::string& name) const {
    auto it = shapes.find(name);
    return it == shapes.end() ? nullptr : &it->second;
}

void BarShapeCatalogue::Add(BarShape shape) {
    std::string name = shape.name;
    // A shape already stored under this name is replaced.
    shapes[name] = std::move(shape);
}

std::optional<BarShapeCatalogue> BarShapeCatalogue::Parse(std::string_view text, std::string_view source,
                                                          std::vector<std::string>* problemsOut) {
    std::vector<std::string> local;
    std::vector<std::string>& problems = problemsOut ? *problemsOut : local;
    // The caller's list may already hold entries, so success is judged by whether it grew and not
    // by whether it is empty.
    const size_t before = problems.size();
    std::string src(source);
    std::string error;
    auto root = engine::ParseJson(text, source, &error);
    if (!root) {
        problems.push_back(src + ": not JSON: " + error);
        return std::nullopt;
    }
    if (!root->is_object() || engine::JsonGet<int>(*root, "version", -1) != FORMAT_VERSION) {
        problems.push_back(src + ": version: expected " + std::to_string(FORMAT_VERSION));
        return std::nullopt;
    }
    auto list = root->find("shapes");
    if (list == root->end() || !list->is_array()) {
        problems.push_back(src + ": shapes: expected a list");
        return std::nullopt;
    }
    BarShapeCatalogue out;
    for (size_t i = 0; i < list->size(); ++i) {
        const Json& s = (*list)[i];
        std::string where = src + ": shapes[" + std::to_string(i) + "]";
        std::string name = engine::JsonGet<std::string>(s, "name", "");
        if (name.empty()) {
            problems.push_back(where + ".name: expected a name");
            continue;
        }
        // Reading goes on after a duplicate only to find further problems; the result is dropped
        // at the end.
        if (out.Find(name)) problems.push_back(where + ".name: '" + name + "' is listed twice");
        BarShape shape;
        shape.name = name;
        // A missing key becomes a null Json, which then fails the list check below.
        const Json outline = s.is_object() && s.contains("outline") ? s["outline"] : Json();
        const Json parts = s.is_object() && s.contains("parts") ? s["parts"] : Json();
        if (!outline.is_array() || outline.empty() || !parts.is_array() || parts.empty()) {
            problems.push_back(where + ": expected non-empty 'outline' and 'parts' lists");
            continue;
        }
        for (size_t k = 0; k < outline.size(); ++k)
            if (auto p = ReadPolygon(outline[k], where + ".outline[" + std::to_string(k) + "]", problems))
                shape.outline.push_back(std::move(*p));
        for (size_t k = 0; k < parts.size(); ++k) {
            std::string at = where + ".parts[" + std::to_string(k) + "]";
            auto p = ReadPolygon(parts[k], at, problems);
            if (!p) continue;
            std::string why;
            if (!engine::PolygonGeometry::IsUsableConvexPart(*p, &why)) {
                problems.push_back(at + ": not a usable convex part (" + why + ")");
                continue;
            }
            // A negative area means clockwise order. (0, 0), (0, 1), (1, 0) has area -0.5 and is
            // reversed, so stored parts all run counter-clockwise.
            if (engine::PolygonGeometry::SignedArea(*p) < 0) std::reverse(p->begin(), p->end());
            shape.parts.push_back(std::move(*p));
        }
        if (!shape.outline.empty()) shape.bounds = BoundsOf(shape.outline[0]);
        out.Add(std::move(shape));
    }
    if (problems.size() != before) return std::nullopt;
    return out;
}

}  // namespace nGame::nLevel
