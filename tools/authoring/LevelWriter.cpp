/*
 * Turns a level record into JSON text by joining strings by hand, which fixes the field order and
 * the line breaks. Small helpers format numbers, vectors and lists; Line joins them into one-line
 * objects, and the screw and bar writers append those to one growing string. Fields equal to their
 * default are skipped, so the values compared against here have to match the ones the reader fills
 * in. Saving to disk goes through a temporary file that is renamed once it is complete.
 */
#include "authoring/LevelWriter.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/Json.h"

namespace studio {

using namespace nGame::nLevel;

namespace {

// The shortest text that reads back as the same float. The reader parses a
// double and narrows it; where that would not land on the same float (never
// seen, but cheap to guard) the exact double is written instead.
std::string Num(float v) {
    // Negative zero compares equal to zero too, so it is written as a plain 0 and loses its sign.
    if (v == 0.0f) return "0";
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    // to_chars adds no terminating zero; `r.ptr` marks where the digits end.
    std::string s(buf, r.ptr);
    if (static_cast<float>(std::strtod(s.c_str(), nullptr)) != v) {
        std::snprintf(buf, sizeof buf, "%.17g", static_cast<double>(v));
        s = buf;
    }
    return s;
}

std::string Vec(engine::Vector2 v) {
    return "[" + Num(v.x) + ", " + Num(v.y) + "]";
}

// dump adds the quotes and escapes what JSON does not allow inside a string.
std::string Text(const std::string& s) {
    return engine::Json(s).dump();
}

std::string Ints(const std::vector<int>& list) {
    std::string out = "[";
    for (size_t i = 0; i < list.size(); ++i)
        out += (i ? ", " : "") + std::to_string(list[i]);
    return out + "]";
}

// Fields of one object written on one line: `"a": 1, "b": [2, 3]`.
class Line {
public:
    // `value` goes in as it is, so it must already be JSON: strings come through Text or carry
    // their own quotes. Adding id 3 and then color 1 gives "id": 3, "color": 1, the comma coming
    // only before the second field.
    void Add(const char* key, const std::string& value) {
        text += (text.empty() ? "\"" : ", \"") + std::string(key) + "\": " + value;
    }
    const std::string& Str() const { return text; }

private:
    std::string text;
};

std::string ScrewLine(const ScrewDef& s, bool special) {
    Line l;
    l.Add("id", std::to_string(s.id));
    l.Add("position", Vec(s.position));
    l.Add("color", std::to_string(s.color));
    if (s.shape != 0) l.Add("shape", std::to_string(s.shape));
    if (s.scale != 1.0f) l.Add("scale", Num(s.scale));
    if (s.isIce) l.Add("isIce", "true");
    if (s.isShutter) l.Add("isShutter", "true");
    // The opening flag counts only together with a shutter; set on a screw without one, it is not
    // written.
    if (s.isShutter && s.isShutterOpening) l.Add("isShutterOpening", "true");
    if (s.isBomb) {
        l.Add("isBomb", "true");
        // The counter is written for every bomb, whatever its value, and dropped for a screw that
        // is no bomb.
        l.Add("bombCounter", std::to_string(s.bombCounter));
    }
    // In the link, key and swap fields 0 means no partner, so a screw with id 0 could not be named
    // by them.
    if (s.linkScrew != 0) l.Add("linkScrew", std::to_string(s.linkScrew));
    if (!s.chainScrews.empty()) l.Add("chainScrews", Ints(s.chainScrews));
    if (s.keyScrew != 0) l.Add("keyScrew", std::to_string(s.keyScrew));
    if (s.swapScrew != 0) l.Add("swapScrew", std::to_string(s.swapScrew));
    if (s.isHidden) l.Add("isHidden", "true");
    if (special) l.Add("layer", std::to_string(s.layer));
    return "{" + l.Str() + "}";
}

void Screws(std::string& out, const std::vector<ScrewDef>& screws, bool special, const std::string& indent) {
    out += "[\n";
    // JSON allows no comma after the last element, hence the test for a following screw.
    for (size_t i = 0; i < screws.size(); ++i)
        out += indent + "  " + ScrewLine(screws[i], special) + (i + 1 < screws.size() ? ",\n" : "\n");
    out += indent + "]";
}

void WriteBar(std::string& out, const BarDef& b, bool special) {
    const std::string in = "        ";
    Line l;
    // The two kinds of bar write separate fields. A position, rotation or scale set on a rectangle
    // bar is not saved, nor are end points set on a shape bar.
    if (b.isRectShape) {
        l.Add("pointA", Vec(b.pointA));
        l.Add("pointB", Vec(b.pointB));
        if (b.xPadding != 1.08f) l.Add("xPadding", Num(b.xPadding));
        if (b.yPadding != 1.08f) l.Add("yPadding", Num(b.yPadding));
    } else {
        l.Add("shape", Text(b.shape));
        if (b.position != engine::Vector2{}) l.Add("position", Vec(b.position));
        if (b.rotation != 0.0f) l.Add("rotation", Num(b.rotation));
        if (b.scale != engine::Vector2{1, 1}) l.Add("scale", Vec(b.scale));
    }
    if (b.body == BarBodyType::Dynamic) l.Add("body", "\"dynamic\"");
    if (b.body == BarBodyType::Static) l.Add("body", "\"static\"");
    // A shape bar defaults to its polygon parts; a rectangle bar can only be a box.
    if (!b.isRectShape && !b.isUpdateCollider) l.Add("collider", "\"box\"");
    if (b.thickness != 0.09f) l.Add("thickness", Num(b.thickness));
    if (b.rotate != 0.0f) l.Add("rotate", Num(b.rotate));
    if (special && !b.groupIds.empty()) l.Add("groupIds", Ints(b.groupIds));
    out += in + "{\n" + in + "  " + l.Str();
    if (!b.screws.empty()) {
        out += ",\n" + in + "  \"screws\": ";
        // Screws on a bar are written without `layer` even in a special level; only group screws
        // carry one.
        Screws(out, b.screws, false, in + "  ");
    }
    out += "\n" + in + "}";
}

}  // namespace

std::string LevelWriter::Write(const LevelDef& level) {
    std::string out = "{\n  \"version\": " + std::to_string(level.version) + ",\n";
    if (level.isSpecial) out += "  \"special\": true,\n";
    if (level.isLevelHard) out += "  \"isLevelHard\": true,\n";
    if (level.isTimeCounterLevel) out += "  \"isTimeCounterLevel\": true,\n";
    if (level.timeLimit != 0) out += "  \"timeLimit\": " + std::to_string(level.timeLimit) + ",\n";
    out += "  \"slotCount\": " + std::to_string(level.slotCount) + ",\n";
    if (level.isSpecial) {
        if (!level.banner.empty()) out += "  \"banner\": " + Text(level.banner) + ",\n";
        if (level.backgroundIdx != -1) out += "  \"backgroundIdx\": " + std::to_string(level.backgroundIdx) + ",\n";
    }
    out += "  \"boxes\": [";
    for (size_t i = 0; i < level.boxes.size(); ++i) {
        const ScrewBoxData& b = level.boxes[i];
        // The std::string wrapper is needed: two plain character pointers cannot be joined with +.
        out += std::string(i ? "," : "") + "\n    {\"color\": " + std::to_string(b.screwId) +
               ", \"shapes\": " + Ints(b.shapes) + "}";
    }
    // An empty list closes on the same line as its opening bracket; a filled one gets its bracket
    // on a new line.
    out += level.boxes.empty() ? "],\n" : "\n  ],\n";
    out += "  \"layers\": [";
    for (size_t i = 0; i < level.layers.size(); ++i) {
        const LayerDef& layer = level.layers[i];
        out += std::string(i ? "," : "") + "\n    {\n      \"layerOrder\": " + std::to_string(layer.layerOrder) +
               ",\n      \"barColor\": " + std::to_string(layer.barColor) + ",\n      \"bars\": [";
        for (size_t k = 0; k < layer.bars.size(); ++k) {
            out += k ? ",\n" : "\n";
            WriteBar(out, layer.bars[k], level.isSpecial);
        }
        out += layer.bars.empty() ? "]\n    }" : "\n      ]\n    }";
    }
    out += level.layers.empty() ? "]" : "\n  ]";
    if (level.isSpecial) {
        out += ",\n  \"groups\": [";
        for (size_t i = 0; i < level.groups.size(); ++i) {
            const LevelGroupDef& g = level.groups[i];
            out += std::string(i ? "," : "") + "\n    {\"groupID\": " + std::to_string(g.groupID) + ", \"screws\": ";
            Screws(out, g.screws, true, "    ");
            out += "}";
        }
        out += level.groups.empty() ? "]" : "\n  ]";
    }
    return out + "\n}\n";
}

bool LevelWriter::WriteFile(const std::string& path, const LevelDef& level, std::string* error) {
    namespace fs = std::filesystem;
    // The temporary file sits in the target's own folder, so the rename does not have to cross
    // file systems.
    std::string tmp = path + ".tmp";
    {
        // The inner block closes the stream before the rename, since Windows can refuse to rename
        // a file that is still open.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) {
            if (error) *error = "cannot write " + tmp;
            return false;
        }
        out << Write(level);
        // Flushing pushes buffered text out now, so that an error such as a full disk shows in the
        // check below. Left to the destructor, it would go unnoticed and the rename would go
        // ahead.
        out.flush();
        if (!out) {
            if (error) *error = "cannot write " + tmp;
            std::error_code ignored;
            fs::remove(tmp, ignored);
            return false;
        }
    }
    std::error_code ec;
    fs::rename(tmp, path, ec);
    if (ec) {
        if (error) *error = "cannot replace " + path + ": " + ec.message();
        // `ec` is overwritten here, so the message has to be built from it first.
        fs::remove(tmp, ec);
        return false;
    }
    return true;
}

}  // namespace studio
