/*
 * Reads the level curve from JSON and answers, for a level number, what its board should be like.
 * Load reads the curve file, joins the hard-level tables it names into one text and hands both to
 * Parse, which checks the fields through Reader and gathers the problems it meets. A curve comes
 * back only if no problem was added, so the lookups can count on ranges that start at 1 and follow
 * each other without gaps. PlanFor then combines a level's range with the hard list, the saw tooth
 * and the timed rule into a LevelPlan.
 */
#include "generate/LevelCurve.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Json.h"

namespace studio {

using engine::Json;

namespace {

constexpr int MAX_LEVEL = 100000;

// Checks single fields and adds a problem for each bad one instead of stopping, so one run can
// list many mistakes. A value is written to out only when it passes. It holds references to the
// caller's source name and list, so it must not outlive them.
struct Reader {
    const std::string& source;
    std::vector<std::string>& problems;
    void Add(const std::string& field, const std::string& what) {
        problems.push_back(source + ": " + field + ": " + what);
    }

    // True means "no problem", not "value read": an optional key that is absent also gives true
    // and leaves out at its default. The bounds lo and hi are both allowed.
    bool Int(const Json& o, const std::string& key, const std::string& field, int lo, int hi, int& out, bool required) {
        auto it = o.find(key);
        if (it == o.end()) {
            if (required) Add(field, "missing");
            return !required;
        }
        auto v = engine::JsonAs<int>(*it);
        // The comma runs Add for its effect and then returns false; the same form is used
        // throughout Reader.
        if (!v) return Add(field, "expected a whole number"), false;
        if (*v < lo || *v > hi)
            return Add(field, "out of range: " + std::to_string(*v) + " (expected " + std::to_string(lo) + " to " +
                                  std::to_string(hi) + ")"),
                   false;
        out = *v;
        return true;
    }
    // Absence is no problem here, as there is no required flag; the caller's default then stands.
    bool Float(const Json& o, const std::string& key, const std::string& field, float lo, float hi, float& out) {
        auto it = o.find(key);
        if (it == o.end()) return true;
        auto v = engine::JsonAs<float>(*it);
        if (!v || *v < lo || *v > hi) return Add(field, "expected a number from " + Num(lo) + " to " + Num(hi)), false;
        out = *v;
        return true;
    }
    // A stream prints 0.05 as "0.05", where std::to_string would give "0.050000".
    static std::string Num(float f) {
        std::ostringstream s;
        s << f;
        return s.str();
    }
    // [min, max] with min <= max, both within lo..hi.
    bool IntPair(const Json& v, const std::string& field, int lo, int hi, IntRange& out) {
        if (!v.is_array() || v.size() != 2) return Add(field, "expected [min, max]"), false;
        auto a = engine::JsonAs<int>(v[0]), b = engine::JsonAs<int>(v[1]);
        if (!a || !b) return Add(field, "expected two whole numbers"), false;
        // Three tests are enough for both numbers: with a at least lo, b at most hi and a no
        // greater than b, neither can leave the bounds. For 2 to 300, [6, 9] passes and [9, 6]
        // fails on the last test. Equal ends are fine and fix the value.
        if (*a < lo || *b > hi || *a > *b)
            return Add(field, "expected " + std::to_string(lo) + " <= min <= max <= " + std::to_string(hi)), false;
        out = {*a, *b};
        return true;
    }
    // The bounds are fixed at 0 and 1, the scale Difficulty is measured on.
    bool FloatPair(const Json& v, const std::string& field, BandRange& out) {
        if (!v.is_array() || v.size() != 2) return Add(field, "expected [low, high]"), false;
        auto a = engine::JsonAs<float>(v[0]), b = engine::JsonAs<float>(v[1]);
        if (!a || !b || *a < 0 || *b > 1 || *a > *b) return Add(field, "expected 0 <= low <= high <= 1"), false;
        out = {*a, *b};
        return true;
    }
    // Catches misspelt keys. Without it a wrongly written optional field would simply be absent
    // and its default used without a word. A new field must be added to the list its caller
    // passes.
    void Unknown(const Json& o, const std::string& path, std::initializer_list<const char*> known) {
        for (auto it = o.begin(); it != o.end(); ++it)
            if (std::find_if(known.begin(), known.end(), [&](const char* k) { return it.key() == k; }) == known.end())
                Add(path.empty() ? it.key() : path + "." + it.key(), "unknown field");
    }
};

// An empty file gives an empty string; nullopt is kept for a file that cannot be opened. Binary
// mode hands the bytes over without line-end conversion.
std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

std::optional<LevelCurve> LevelCurve::Parse(std::string_view text, const std::string& source,
                                            std::string_view hardTable, std::vector<std::string>& problems) {
    // The caller's list may already hold problems, so success is judged by whether this call made
    // it longer, not by whether it is empty.
    const size_t before = problems.size();
    Reader r{source, problems};
    std::string error;
    auto root = engine::ParseJson(text, source, &error);
    // Without a JSON object there are no fields to check, so these two cases return at once; later
    // problems are collected to the end.
    if (!root) {
        problems.push_back(source + ": not JSON: " + error);
        return std::nullopt;
    }
    if (!root->is_object()) {
        r.Add("(file)", "expected an object");
        return std::nullopt;
    }
    r.Unknown(*root, "",
              {"version", "about", "sawTooth", "hardBand", "hardLevels", "timed", "extraSlotFrom", "ranges"});
    LevelCurve curve;
    int version = 0;
    // The second test runs only when the number was read, so a missing version is reported once
    // and not also as unsupported.
    if (r.Int(*root, "version", "version", 1, 1000, version, true) && version != 1)
        r.Add("version", "unsupported curve version " + std::to_string(version));

    if (auto it = root->find("sawTooth"); it != root->end()) {
        if (!it->is_array() || it->empty())
            r.Add("sawTooth", "expected a list of band shifts");
        else
            for (size_t i = 0; i < it->size(); ++i) {
                // A bad entry is left out of the list, which would shift the ones after it, but
                // the problem added here means no curve is returned.
                auto v = engine::JsonAs<float>((*it)[i]);
                if (!v || *v < -1 || *v > 1)
                    r.Add("sawTooth[" + std::to_string(i) + "]", "expected a number from -1 to 1");
                else
                    curve.sawTooth.push_back(*v);
            }
    }
    if (auto it = root->find("hardBand"); it != root->end()) r.FloatPair(*it, "hardBand", curve.hardBand);
    // 0, which the bounds allow, switches the rule off in PlanFor; any other value is the first
    // level it applies to.
    r.Int(*root, "extraSlotFrom", "extraSlotFrom", 0, MAX_LEVEL, curve.extraSlotFrom, false);
    if (auto it = root->find("timed"); it != root->end()) {
        if (!it->is_object())
            r.Add("timed", "expected an object");
        else {
            r.Unknown(*it, "timed", {"from", "every", "at", "timeSlack"});
            r.Int(*it, "from", "timed.from", 0, MAX_LEVEL, curve.timed.from, true);
            // At least 1, because IsTimed takes the remainder by this number and zero would be a
            // division by zero.
            r.Int(*it, "every", "timed.every", 1, MAX_LEVEL, curve.timed.every, true);
            r.Int(*it, "at", "timed.at", 0, MAX_LEVEL, curve.timed.at, true);
            // TimeLimitFor divides the measured play time by this, so before rounding 0.05 gives
            // twenty times that time and 0.7 about 1.4 times.
            r.Float(*it, "timeSlack", "timed.timeSlack", 0.05f, 0.7f, curve.timed.timeSlack);
        }
    }

    auto ranges = root->find("ranges");
    if (ranges == root->end() || !ranges->is_array() || ranges->empty()) {
        r.Add("ranges", "expected a list of level ranges");
    } else {
        for (size_t i = 0; i < ranges->size(); ++i) {
            const Json& o = (*ranges)[i];
            const std::string path = "ranges[" + std::to_string(i) + "]";
            if (!o.is_object()) {
                r.Add(path, "expected an object");
                continue;
            }
            r.Unknown(o, path,
                      {"from", "to", "screws", "layers", "slots", "band", "families", "blockers", "coloring", "group",
                       "stars", "width"});
            CurveRange c;
            r.Int(o, "from", path + ".from", 1, MAX_LEVEL, c.from, true);
            r.Int(o, "to", path + ".to", 1, MAX_LEVEL, c.to, true);
            if (c.to < c.from) r.Add(path + ".to", "before from");
            if (auto it = o.find("screws"); it != o.end())
                r.IntPair(*it, path + ".screws", 2, 300, c.screws);
            else
                r.Add(path + ".screws", "missing");
            if (auto it = o.find("layers"); it != o.end())
                r.IntPair(*it, path + ".layers", 1, 11, c.layers);
            else
                r.Add(path + ".layers", "missing");
            r.Int(o, "slots", path + ".slots", 1, 9, c.slots, false);
            if (auto it = o.find("band"); it != o.end())
                r.FloatPair(*it, path + ".band", c.band);
            else
                r.Add(path + ".band", "missing");
            // An empty list is refused because GenerateLevel picks a family by the remainder of
            // the list's size.
            auto fam = o.find("families");
            if (fam == o.end() || !fam->is_array() || fam->empty())
                r.Add(path + ".families", "expected a list of layout families");
            else
                for (size_t f = 0; f < fam->size(); ++f) {
                    auto name = engine::JsonAs<std::string>((*fam)[f]);
                    const std::string fpath = path + ".families[" + std::to_string(f) + "]";
                    if (!name)
                        r.Add(fpath, "expected a family name");
                    else if (std::find(CURVE_FAMILIES.begin(), CURVE_FAMILIES.end(), *name) == CURVE_FAMILIES.end())
                        r.Add(fpath, "unknown layout family '" + *name + "'");
                    else
                        c.families.push_back(*name);
                }
            if (auto it = o.find("coloring"); it != o.end()) {
                auto v = engine::JsonAs<std::string>(*it);
                // GenerateLevel tests for "depth" and "either" only and treats whatever else it
                // finds as "layers", so a misspelling has to be caught here.
                if (!v || (*v != "depth" && *v != "layers" && *v != "either"))
                    r.Add(path + ".coloring", "expected \"depth\", \"layers\" or \"either\"");
                else
                    c.coloring = *v;
            }
            r.Int(o, "group", path + ".group", 1, 300, c.group, false);
            // A width that is given is at least 6, so it passes GenerateLevel's test for more than
            // 0 and the board gets BoardArea::Band instead of the default area.
            r.Float(o, "width", path + ".width", 6.0f, MAX_BOARD_WIDTH, c.width);
            if (auto it = o.find("stars"); it != o.end()) r.IntPair(*it, path + ".stars", 0, 100, c.stars);
            if (auto b = o.find("blockers"); b != o.end()) {
                if (!b->is_object())
                    r.Add(path + ".blockers", "expected an object");
                else
                    for (auto it = b->begin(); it != b->end(); ++it) {
                        const std::string bpath = path + ".blockers." + it.key();
                        if (std::find(CURVE_BLOCKERS.begin(), CURVE_BLOCKERS.end(), it.key()) == CURVE_BLOCKERS.end()) {
                            r.Add(bpath, "unknown blocker");
                            continue;
                        }
                        IntRange count;
                        // Only a valid pair is stored. [0, 0] is accepted and means that the
                        // blocker is not drawn.
                        if (r.IntPair(*it, bpath, 0, 50, count)) c.blockers[it.key()] = count;
                    }
            }
            // If the last range ends at 20, the next has to start at 21. An entry that was not an
            // object is not in the list, so the comparison is with the last range that was kept.
            if (!curve.ranges.empty() && c.from != curve.ranges.back().to + 1)
                r.Add(path + ".from", "expected " + std::to_string(curve.ranges.back().to + 1) +
                                          " (ranges follow each other without gaps or overlaps)");
            // Kept even when some of its fields were bad, so that the next range still has a
            // neighbour to be compared with.
            curve.ranges.push_back(std::move(c));
        }
        // Together with the check that ranges follow each other, this means each level from 1 to
        // the last range's end lies in exactly one range.
        if (!curve.ranges.empty() && curve.ranges.front().from != 1) r.Add("ranges[0].from", "expected 1");
    }

    // An empty text means the curve names no table, and it then has no hard levels. A row counts
    // when its "hard" is 1, and its "order" is the level number; a row without one falls back to
    // 0, which no level uses.
    if (!hardTable.empty()) {
        auto table = engine::ParseJson(hardTable, "level table", &error);
        if (!table || !table->is_array())
            r.Add("hardLevels", "the level table is not a JSON list");
        else
            for (const Json& row : *table)
                if (engine::JsonGet<int>(row, "hard", 0) == 1)
                    curve.hardLevels.push_back(engine::JsonGet<int>(row, "order", 0));
    }
    // The one place where the collected problems decide: a partly read curve is not handed out.
    if (problems.size() != before) return std::nullopt;
    return curve;
}

std::optional<LevelCurve> LevelCurve::Load(const std::string& path, std::vector<std::string>& problems) {
    auto text = ReadFile(path);
    if (!text) {
        problems.push_back(path + ": cannot read the file");
        return std::nullopt;
    }
    // The level tables named by "hardLevels" (one file or a list), joined into one list of rows.
    std::string table;
    std::string error;
    // Only "hardLevels" is looked at here. Text that is not JSON, or not an object, passes by this
    // block and is reported by Parse, which reads the same text again.
    if (auto root = engine::ParseJson(*text, path, &error); root && root->is_object() && root->contains("hardLevels")) {
        const Json& named = (*root)["hardLevels"];
        std::vector<std::string> names;
        if (named.is_string())
            names.push_back(named.get<std::string>());
        else if (named.is_array())
            for (const Json& n : named)
                if (n.is_string()) names.push_back(n.get<std::string>());
        // Entries in the list that are not strings are skipped; it is an error only when no name
        // is left.
        if (names.empty()) {
            problems.push_back(path + ": hardLevels: expected a level table's file name or a list of them");
            return std::nullopt;
        }
        Json rows = Json::array();
        for (const std::string& name : names) {
            // Table names are taken relative to the curve file's own folder, not the folder the
            // command is run from.
            auto tablePath = (std::filesystem::path(path).parent_path() / name).lexically_normal().string();
            auto t = ReadFile(tablePath);
            // A file that cannot be read and one that does not parse both end as nullopt, so one
            // message covers them.
            auto parsed = t ? engine::ParseJson(*t, tablePath, &error) : std::nullopt;
            if (!parsed || !parsed->is_array()) {
                problems.push_back(path + ": hardLevels: cannot read the level table '" + tablePath + "'");
                return std::nullopt;
            }
            for (const Json& row : *parsed)
                rows.push_back(row);
        }
        // Turned back into text because Parse takes the table as text, so it needs no file access
        // of its own.
        table = engine::DumpJson(rows);
    }
    return Parse(*text, path, table, problems);
}

// The pointer leads into the curve's own list, so it holds only while the curve lives and its
// ranges are not changed. Null means the level is beyond the curve; callers test for it.
const CurveRange* LevelCurve::RangeFor(int level) const {
    for (const auto& r : ranges)
        if (level >= r.from && level <= r.to) return &r;
    return nullptr;
}

bool LevelCurve::IsHard(int level) const {
    return std::find(hardLevels.begin(), hardLevels.end(), level) != hardLevels.end();
}

// With from 20, every 10 and at 5, the timed levels are 25, 35, 45 and so on. An at of 15 would
// give the same ones, as it is reduced by every first. A from of 0 stops the test before a
// remainder is taken, and a hard level is not timed even when its turn comes.
bool LevelCurve::IsTimed(int level) const {
    return timed.from > 0 && level >= timed.from && level % timed.every == timed.at % timed.every && !IsHard(level);
}

// Copies the range's settings first and then adjusts the copy, so the curve itself stays as it was
// read. A level outside the ranges gives nullopt.
std::optional<LevelPlan> PlanFor(const LevelCurve& curve, int level) {
    const CurveRange* r = curve.RangeFor(level);
    if (!r) return std::nullopt;
    LevelPlan p;
    p.level = level;
    p.screws = r->screws;
    p.layers = r->layers;
    p.slots = r->slots;
    p.families = r->families;
    p.blockers = r->blockers;
    p.coloring = r->coloring;
    p.group = r->group;
    p.stars = r->stars;
    p.width = r->width;
    p.extraSlot = curve.extraSlotFrom > 0 && level >= curve.extraSlotFrom;
    p.hard = curve.IsHard(level);
    p.timed = curve.IsTimed(level);
    p.timeSlack = curve.timed.timeSlack;
    // A hard level takes the curve's one hard band, whatever its range says, and the saw tooth
    // does not touch it. Its screws start at the middle, rounded up: 10 to 15 becomes 13 to 15,
    // since (10 + 15 + 1) / 2 is 13.
    if (p.hard) {
        p.band = curve.hardBand;
        // A peak: the top of the range's screws and layers.
        p.screws.first = std::max(p.screws.first, (p.screws.first + p.screws.second + 1) / 2);
        // Both ends become the largest count, so the draw of layers has one possible result: 2 to
        // 4 becomes 4 to 4.
        p.layers.first = p.layers.second;
    } else {
        // The tooth repeats from level 1, which takes the first shift; with four shifts level 6
        // takes the second, as 5 % 4 is 1. An empty list means no shift, and is tested first
        // because the remainder needs a size above zero.
        float shift = curve.sawTooth.empty() ? 0.0f : curve.sawTooth[(level - 1) % curve.sawTooth.size()];
        // Each end is clamped by itself, so a band pushed past 0 or 1 becomes narrower: 0.25 to
        // 0.75 shifted by -0.5 becomes 0 to 0.25.
        p.band = {std::clamp(r->band.first + shift, 0.0f, 1.0f), std::clamp(r->band.second + shift, 0.0f, 1.0f)};
        if (p.band.first > p.band.second) std::swap(p.band.first, p.band.second);
        // The deepest dip of the tooth is a breather: a smaller board too.
        if (!curve.sawTooth.empty() && shift == *std::min_element(curve.sawTooth.begin(), curve.sawTooth.end()) &&
            shift < 0) {
            // The upper end drops to the middle, rounded down: 10 to 15 becomes 10 to 12. The test
            // for a shift below 0 means that a tooth without a negative value has no breather,
            // though it still has a smallest entry.
            p.screws.second = std::max(p.screws.first, (p.screws.first + p.screws.second) / 2);
            // The opposite of the hard level: the layers are held at the range's smallest count.
            p.layers.second = p.layers.first;
        }
    }
    return p;
}

}  // namespace studio
