/*
 * Parses level text into a LevelDef while collecting every problem it can name, so an author sees
 * many mistakes from one run. Read first rejects text that is too large, too deeply nested, not
 * JSON or of another format version, and stops there. After that each JSON object is wrapped in an
 * Obj, whose typed reads note a problem and return a default, so reading goes on past a bad field.
 * ReadBar and ReadScrew build the nested records the same way. Only a clean read goes on to
 * LevelValidator, and only an empty problem list yields a level.
 */
#include "game/nGame/nLevel/LevelReader.h"

#include <cmath>
#include <initializer_list>
#include <string_view>

#include "engine/Json.h"
#include "engine/SafeJson.h"
#include "game/nGame/nData/ColorTypes.h"
#include "game/nGame/nLevel/LevelValidator.h"

namespace nGame::nLevel {

using engine::Json;
using engine::Vector2;

namespace {

// Limits that keep a broken or hostile file from costing more than a real one.
constexpr float MAX_COORDINATE = 1000.0f;
constexpr int MAX_ID = 1000000;
constexpr size_t MAX_LAYERS = 64;
constexpr size_t MAX_BARS_PER_LAYER = 1000;
constexpr size_t MAX_SCREWS_PER_BAR = 64;
constexpr size_t MAX_SCREWS_PER_GROUP = 1000;
constexpr size_t MAX_BOXES = 1000;
constexpr size_t MAX_SLOTS_PER_BOX = 16;
constexpr size_t MAX_CHAIN = 64;
constexpr size_t MAX_GROUPS = 256;
// Compared with the string's size, so it counts bytes and not letters: accented or non-Latin text
// reaches the limit sooner.
constexpr size_t MAX_TEXT = 256;

// Holds a reference to the result's own problem list, so whatever is added through it decides
// whether Read returns a level. The result must outlive it.
struct Ctx {
    std::string file;
    LevelProblems& problems;
    void Add(const std::string& field, std::string message) { problems.push_back({file, field, std::move(message)}); }
};

// An empty path stands for the root, whose fields are named plainly: "version", not ".version".
// Join and At together build paths such as "layers[0].bars[2].screws[1].color".
std::string Join(const std::string& path, std::string_view key) {
    return path.empty() ? std::string(key) : path + "." + std::string(key);
}
std::string At(const std::string& path, size_t i) {
    return path + "[" + std::to_string(i) + "]";
}

// Typed reads of one JSON object's members; each bad member is one problem.
// Keys are views of literals, so a check or a look-up never measures them again.
class Obj {
public:
    // Checks the object once, up front. When the value is not an object, ok turns false and the
    // reads below return defaults without adding problems, so one wrong value gives one message
    // and not a "missing" for each required field.
    Obj(Ctx& c, const Json& j, std::string p, std::initializer_list<std::string_view> known)
        : ctx(c), json(j), path(std::move(p)) {
        if (!j.is_object()) {
            ctx.Add(path, "expected an object");
            ok = false;
            return;
        }
        // Unknown keys are reported because a misspelt optional field would otherwise fall back to
        // its default unnoticed. A new field must therefore be added to the caller's list of known
        // keys as well as read.
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool found = false;
            for (std::string_view k : known)
                if (it.key() == k) {
                    found = true;
                    break;
                }
            if (!found) ctx.Add(Join(path, it.key()), "unknown field");
        }
    }
    bool Ok() const { return ok; }
    bool Has(std::string_view key) const { return ok && json.contains(key); }
    // The pointer leads into the parsed document and is valid only as long as that is. Null means
    // absent, or that the value was no object.
    const Json* Get(std::string_view key) const {
        if (!ok) return nullptr;
        auto it = json.find(key);
        return it == json.end() ? nullptr : &*it;
    }
    std::string Field(std::string_view key) const { return Join(path, key); }

    bool Bool(std::string_view key, bool def) {
        const Json* v = Get(key);
        if (!v) return def;
        if (!v->is_boolean()) {
            ctx.Add(Field(key), "expected true or false");
            return def;
        }
        return v->get<bool>();
    }
    // The default is not range-checked, so it may lie outside lo to hi and mark an absent field,
    // as 0 does for ids that start at 1.
    int Int(std::string_view key, int def, int lo, int hi, bool required = false) {
        const Json* v = Get(key);
        if (!v) {
            if (required && ok) ctx.Add(Field(key), "missing");
            return def;
        }
        // Read as 64 bits and compared before narrowing, so 3000000000 is reported as out of range
        // and does not wrap to some other int.
        auto n = engine::JsonAs<int64_t>(*v);
        if (!n) {
            ctx.Add(Field(key), "expected a whole number");
            return def;
        }
        if (*n < lo || *n > hi) {
            ctx.Add(Field(key), "out of range: " + std::to_string(*n) + " (expected " + std::to_string(lo) + " to " +
                                    std::to_string(hi) + ")");
            return def;
        }
        return static_cast<int>(*n);
    }
    float Float(std::string_view key, float def, float lo, float hi) {
        const Json* v = Get(key);
        if (!v) return def;
        return Number(
            *v, [&] { return Field(key); }, def, lo, hi);
    }
    Vector2 Vec2(std::string_view key, Vector2 def, float lo, float hi, bool required = false) {
        const Json* v = Get(key);
        if (!v) {
            if (required && ok) ctx.Add(Field(key), "missing");
            return def;
        }
        if (!v->is_array() || v->size() != 2) {
            ctx.Add(Field(key), "expected [x, y]");
            return def;
        }
        // Both parts are read even when the first is bad, so each gets its own problem, and a bad
        // part alone falls back to the default.
        float x = Number((*v)[0], [&] { return Field(key) + "[0]"; }, def.x, lo, hi);
        float y = Number((*v)[1], [&] { return Field(key) + "[1]"; }, def.y, lo, hi);
        return {x, y};
    }
    std::string Str(std::string_view key, std::string def) {
        const Json* v = Get(key);
        if (!v) return def;
        if (!v->is_string() || v->get_ref<const std::string&>().size() > MAX_TEXT) {
            ctx.Add(Field(key), "expected a text of at most " + std::to_string(MAX_TEXT) + " characters");
            return def;
        }
        return v->get<std::string>();
    }
    // Null covers a missing list as well as an unusable one, and any problem is already noted, so
    // callers simply skip the loop. A list that is too long is refused whole, before any entry is
    // read.
    const Json* Array(std::string_view key, size_t maxCount, bool required = false) {
        const Json* v = Get(key);
        if (!v) {
            if (required && ok) ctx.Add(Field(key), "missing");
            return nullptr;
        }
        if (!v->is_array()) {
            ctx.Add(Field(key), "expected a list");
            return nullptr;
        }
        if (v->size() > maxCount) {
            ctx.Add(Field(key),
                    "too many entries: " + std::to_string(v->size()) + " (at most " + std::to_string(maxCount) + ")");
            return nullptr;
        }
        return v;
    }
    // Bad entries are noted and left out, so the result can be shorter than the list in the file,
    // and its indexes need not match the file's. An absent list gives an empty result with no
    // problem.
    std::vector<int> IntList(std::string_view key, size_t maxCount, int lo, int hi) {
        std::vector<int> out;
        const Json* a = Array(key, maxCount);
        if (!a) return out;
        for (size_t i = 0; i < a->size(); ++i) {
            auto n = engine::JsonAs<int64_t>((*a)[i]);
            if (!n || *n < lo || *n > hi) {
                ctx.Add(At(Field(key), i),
                        "expected a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
                continue;
            }
            out.push_back(static_cast<int>(*n));
        }
        return out;
    }
    // Fields that only mean something in another kind of level or bar.
    void Forbid(std::string_view key, const char* why) {
        // Presence alone counts, whatever the value: "scale": [1, 1] on a rectangle bar is
        // reported although it equals the default.
        if (Has(key)) ctx.Add(Field(key), why);
    }

private:
    // The field's name is spelled out only for a problem: most numbers are fine.
    template <typename FieldName>
    float Number(const Json& v, FieldName field, float def, float lo, float hi) {
        if (!v.is_number()) {
            ctx.Add(field(), "expected a number");
            return def;
        }
        double d = v.get<double>();
        // Has to come before the range test, because NaN compares false with both bounds and would
        // pass it.
        if (!std::isfinite(d)) {
            ctx.Add(field(), "not a finite number");
            return def;
        }
        // Compared as a double, before the cast: 1e300 is finite here but does not fit a float.
        if (d < lo || d > hi) {
            ctx.Add(field(), "out of range: " + Json(d).dump() + " (expected " + Json(lo).dump() + " to " +
                                 Json(hi).dump() + ")");
            return def;
        }
        return static_cast<float>(d);
    }

    Ctx& ctx;
    // Refers to the caller's JSON value without copying it, so an Obj must not outlive the parsed
    // document.
    const Json& json;
    std::string path;
    bool ok = true;
};

// The special flag says whether the screw comes from a group, not what kind of level it is in:
// ReadBar passes false even in a special level. References to other screws are only range-checked
// here, since the screws they name may not have been read yet.
ScrewDef ReadScrew(Ctx& ctx, const Json& j, const std::string& path, bool special) {
    Obj o(ctx, j, path,
          {"id", "position", "color", "shape", "scale", "isIce", "isShutter", "isShutterOpening", "isBomb",
           "bombCounter", "linkScrew", "chainScrews", "keyScrew", "swapScrew", "isHidden", "layer"});
    ScrewDef s;
    if (!o.Ok()) return s;
    s.id = o.Int("id", 0, 1, MAX_ID, true);
    s.position = o.Vec2("position", {}, -MAX_COORDINATE, MAX_COORDINATE, true);
    s.color = o.Int("color", 0, 0, nData::COLOR_TYPE_COUNT - 1, true);
    s.shape = o.Int("shape", 0, 0, nData::SCREW_SHAPE_COUNT - 1);
    s.scale = o.Float("scale", 1.0f, 0.1f, 5.0f);
    s.isIce = o.Bool("isIce", false);
    s.isShutter = o.Bool("isShutter", false);
    s.isShutterOpening = o.Bool("isShutterOpening", false);
    // Needs isShutter to be read first. Writing the field at all on a screw without a shutter is a
    // problem, even as false.
    if (o.Has("isShutterOpening") && !s.isShutter)
        ctx.Add(o.Field("isShutterOpening"), "only a shuttered screw has it");
    s.isBomb = o.Bool("isBomb", false);
    // A bomb must state a counter from 1 to 999, while on other screws the field may not appear
    // and the counter stays 0.
    if (s.isBomb)
        s.bombCounter = o.Int("bombCounter", 0, 1, 999, true);
    else
        o.Forbid("bombCounter", "only a bomb screw has a counter");
    // An absent reference stays 0, meaning none, but a written 0 is out of range: leave the field
    // out to say there is no partner. The same goes for keyScrew and swapScrew.
    s.linkScrew = o.Int("linkScrew", 0, 1, MAX_ID);
    s.chainScrews = o.IntList("chainScrews", MAX_CHAIN, 1, MAX_ID);
    s.keyScrew = o.Int("keyScrew", 0, 1, MAX_ID);
    s.swapScrew = o.Int("swapScrew", 0, 1, MAX_ID);
    s.isHidden = o.Bool("isHidden", false);
    // Uses the same 0 to 23 range as a layer's layerOrder, so the two can be compared. Outside a
    // group the field stays at -1.
    if (special)
        s.layer = o.Int("layer", 0, 0, 23, true);
    else
        o.Forbid("layer", "only the screws of a special level carry their layer");
    return s;
}

// The fields present decide the form of the bar: either end point makes it a rectangle, anything
// else is read as a catalogue shape. The form then settles which other fields are allowed and what
// the collider defaults to.
BarDef ReadBar(Ctx& ctx, const Json& j, const std::string& path, bool special) {
    Obj o(ctx, j, path,
          {"shape", "pointA", "pointB", "xPadding", "yPadding", "position", "rotation", "scale", "body", "collider",
           "thickness", "rotate", "groupIds", "screws"});
    BarDef b;
    if (!o.Ok()) return b;
    bool hasShape = o.Has("shape");
    bool hasPoints = o.Has("pointA") || o.Has("pointB");
    // Equal flags mean both forms or neither. Given both, the bar is still read as a rectangle so
    // its other fields get checked. A lone end point passes here and is caught by the required
    // read of the other.
    if (hasShape == hasPoints) ctx.Add(path, "a bar has either a 'shape' or both 'pointA' and 'pointB'");
    if (hasPoints) {
        b.isRectShape = true;
        b.pointA = o.Vec2("pointA", {-1, 0}, -MAX_COORDINATE, MAX_COORDINATE, true);
        b.pointB = o.Vec2("pointB", {1, 0}, -MAX_COORDINATE, MAX_COORDINATE, true);
        b.xPadding = o.Float("xPadding", 1.08f, 0.0f, 20.0f);
        b.yPadding = o.Float("yPadding", 1.08f, 0.05f, 20.0f);
        o.Forbid("position", "a rectangle bar lies midway between pointA and pointB");
        o.Forbid("rotation", "a rectangle bar is turned along pointA to pointB");
        o.Forbid("scale", "a rectangle bar is sized by its end points and padding");
        // End points (-1, 0) and (3, 2) give (1, 1). The builder works out the same midpoint from
        // the points when it places the bar.
        b.position = (b.pointA + b.pointB) / 2;
    } else {
        b.shape = o.Str("shape", "");
        o.Forbid("xPadding", "only rectangle bars have padding");
        o.Forbid("yPadding", "only rectangle bars have padding");
        b.position = o.Vec2("position", {}, -MAX_COORDINATE, MAX_COORDINATE);
        b.rotation = o.Float("rotation", 0.0f, -3600.0f, 3600.0f);
        b.scale = o.Vec2("scale", {1, 1}, 0.05f, 20.0f);
    }
    // A value that is not text makes Str note a problem and return "kinematic", which passes the
    // comparisons below, so the field is reported once and not twice.
    std::string body = o.Str("body", "kinematic");
    if (body == "kinematic")
        b.body = BarBodyType::Kinematic;
    else if (body == "dynamic")
        b.body = BarBodyType::Dynamic;
    else if (body == "static")
        b.body = BarBodyType::Static;
    else
        ctx.Add(o.Field("body"), "expected \"kinematic\", \"dynamic\" or \"static\"");
    // The default follows the form, so a rectangle bar that names no collider ends with
    // isUpdateCollider false, although BarDef starts it as true.
    std::string collider = o.Str("collider", b.isRectShape ? "box" : "polygon");
    if (collider == "polygon")
        b.isUpdateCollider = true;
    else if (collider == "box")
        b.isUpdateCollider = false;
    else
        ctx.Add(o.Field("collider"), "expected \"polygon\" or \"box\"");
    // A polygon takes its paths from a catalogue shape, which a rectangle bar lacks, so it would
    // be built with no outline.
    if (b.isRectShape && b.isUpdateCollider)
        ctx.Add(o.Field("collider"), "a rectangle bar has no shape parts: use box");
    b.thickness = o.Float("thickness", 0.09f, 0.0f, 1.0f);
    b.rotate = o.Float("rotate", 0.0f, -360.0f, 360.0f);
    if (special)
        b.groupIds = o.IntList("groupIds", MAX_GROUPS, 1, MAX_ID);
    else
        o.Forbid("groupIds", "only the bars of a special level belong to groups");
    if (const Json* screws = o.Array("screws", MAX_SCREWS_PER_BAR)) {
        // An empty list is accepted. A filled one is reported once here, and its screws are still
        // read so that their own mistakes show too.
        if (special && !screws->empty())
            ctx.Add(o.Field("screws"), "the screws of a special level belong to its groups");
        for (size_t i = 0; i < screws->size(); ++i)
            b.screws.push_back(ReadScrew(ctx, (*screws)[i], At(o.Field("screws"), i), false));
    }
    return b;
}

}  // namespace

// The early checks run from cheap to costly and each returns at once, since nothing after them
// could be read sensibly. Later problems pile up instead. The text is measured here as well as in
// LoadFile, because callers can pass text that never came from a file.
LevelReadResult LevelReader::Read(std::string_view text, const std::string& fileName, const BarShapeCatalogue& shapes,
                                  bool wholeLevel) {
    LevelReadResult result;
    Ctx ctx{fileName, result.problems};
    if (text.size() > MAX_LEVEL_FILE_BYTES) {
        ctx.Add("", "file too large: " + std::to_string(text.size()) + " bytes (at most " +
                        std::to_string(MAX_LEVEL_FILE_BYTES) + ")");
        return result;
    }
    // Works on the raw text, so the parser only ever gets input within the nesting limit.
    if (!engine::JsonNestingWithin(text, MAX_NESTING)) {
        ctx.Add("", "nested deeper than " + std::to_string(MAX_NESTING) + " levels");
        return result;
    }
    std::string error;
    auto parsed = engine::ParseJson(text, fileName, &error);
    if (!parsed) {
        ctx.Add("", "not JSON: " + error);
        return result;
    }
    const Json& root = *parsed;
    Obj o(ctx, root, "",
          {"version", "special", "isLevelHard", "isTimeCounterLevel", "timeLimit", "slotCount", "boxes", "layers",
           "groups", "banner", "backgroundIdx"});
    if (!o.Ok()) return result;
    LevelDef level;
    const Json* version = o.Get("version");
    if (!version) {
        ctx.Add("version", "missing");
        return result;
    }
    // A version that is not a whole number has no value to compare and so counts as different,
    // which lands it in the same refusal. Reading stops because the other fields may mean
    // something else in another format.
    if (engine::JsonAs<int>(*version) != LEVEL_FORMAT_VERSION) {
        ctx.Add("version", "unsupported format version " + version->dump() + " (this build reads " +
                               std::to_string(LEVEL_FORMAT_VERSION) + ")");
        return result;
    }
    level.isSpecial = o.Bool("special", false);
    level.isLevelHard = o.Bool("isLevelHard", false);
    level.isTimeCounterLevel = o.Bool("isTimeCounterLevel", false);
    level.timeLimit = o.Int("timeLimit", 0, 0, 36000);
    level.slotCount = o.Int("slotCount", 5, 1, 9);
    // The special flag must be known by now: it decides here which fields are allowed, and further
    // down how bars are read and whether groups are.
    if (level.isSpecial) {
        level.banner = o.Str("banner", "");
        level.backgroundIdx = o.Int("backgroundIdx", -1, -1, 99);
    } else {
        o.Forbid("banner", "only special levels have a banner");
        o.Forbid("backgroundIdx", "only special levels have a backdrop");
        o.Forbid("groups", "only special levels have groups");
    }

    if (const Json* boxes = o.Array("boxes", MAX_BOXES, true)) {
        // Without wholeLevel the list may be empty, but the key itself must still be there.
        if (boxes->empty() && wholeLevel) ctx.Add("boxes", "a level needs at least one colour box");
        for (size_t i = 0; i < boxes->size(); ++i) {
            std::string path = At("boxes", i);
            Obj b(ctx, (*boxes)[i], path, {"color", "shapes"});
            ScrewBoxData box;
            box.screwId = b.Int("color", 0, 0, nData::COLOR_TYPE_COUNT - 1, true);
            box.shapes = b.IntList("shapes", MAX_SLOTS_PER_BOX, 0, nData::SCREW_SHAPE_COUNT - 1);
            // The slot list comes back empty both when it is absent and when it holds nothing, so
            // Has picks the message. Ok keeps a box that is no object from being reported again.
            if (b.Ok() && box.shapes.empty() && !b.Has("shapes"))
                ctx.Add(b.Field("shapes"), "missing");
            else if (b.Ok() && box.shapes.empty())
                ctx.Add(b.Field("shapes"), "a box needs at least one slot");
            level.boxes.push_back(std::move(box));
        }
    }

    if (const Json* layers = o.Array("layers", MAX_LAYERS, true)) {
        // Unlike the boxes, layers are needed even when wholeLevel is false.
        if (layers->empty()) ctx.Add("layers", "a level needs at least one layer");
        for (size_t i = 0; i < layers->size(); ++i) {
            std::string path = At("layers", i);
            Obj l(ctx, (*layers)[i], path, {"layerOrder", "barColor", "bars"});
            LayerDef layer;
            layer.layerOrder = l.Int("layerOrder", 0, 0, 23, true);
            layer.barColor = l.Int("barColor", 0, 0, 63);
            if (const Json* bars = l.Array("bars", MAX_BARS_PER_LAYER))
                for (size_t k = 0; k < bars->size(); ++k)
                    layer.bars.push_back(ReadBar(ctx, (*bars)[k], At(l.Field("bars"), k), level.isSpecial));
            level.layers.push_back(std::move(layer));
        }
    }

    if (level.isSpecial) {
        // A special level must have the key, but the list may be empty. Group ids start at 1, as
        // do the groupIds of bars that refer to them.
        if (const Json* groups = o.Array("groups", MAX_GROUPS, true)) {
            for (size_t i = 0; i < groups->size(); ++i) {
                std::string path = At("groups", i);
                Obj g(ctx, (*groups)[i], path, {"groupID", "screws"});
                LevelGroupDef group;
                group.groupID = g.Int("groupID", 0, 1, MAX_ID, true);
                if (const Json* screws = g.Array("screws", MAX_SCREWS_PER_GROUP))
                    for (size_t k = 0; k < screws->size(); ++k)
                        group.screws.push_back(ReadScrew(ctx, (*screws)[k], At(g.Field("screws"), k), true));
                level.groups.push_back(std::move(group));
            }
        }
    }

    // Cross-checks only make sense over fields that read cleanly.
    if (!result.problems.empty()) return result;
    if (wholeLevel) LevelValidator::Validate(level, fileName, shapes, result.problems);
    // Fields that failed hold defaults, and this test keeps a record patched up that way from
    // leaving as a level.
    if (result.problems.empty()) result.level = std::move(level);
    return result;
}

}  // namespace nGame::nLevel
