/*
 * Builds one key-to-text sheet per language from JSON assets and answers text lookups from them.
 * Load reads the main sheets first, then the feature folders; both pass through ParseSheet, after
 * which LoadSheet replaces a language's sheet while MergeSheet adds to it. GetText tries the asked
 * language, then English, then gives back the key, noting a miss in two mutable sets.
 * SetCurrentLanguage stores the new name and then calls the listeners through Announce. Nothing
 * here locks, so calls must not overlap across threads.
 */
#include "platform/LocalizationTable.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <system_error>

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"

namespace platform {

namespace {
constexpr const char* VERSION_FIELD = "version";

// The match is exact, case included: "German" passes and "german" does not.
bool IsListed(const std::string& language) {
    const auto& all = LocalizationTable::Languages();
    return std::find(all.begin(), all.end(), language) != all.end();
}
}  // namespace

const std::vector<std::string>& LocalizationTable::Languages() {
    static const std::vector<std::string> languages = {"English", "German", "Russian", "Japanese",
                                                       "French",  "Polish", "Spanish", "Italian"};
    return languages;
}

LocalizationTable::LocalizationTable(std::string folder) : folder(std::move(folder)) {}

bool LocalizationTable::Load() {
    sheets.clear();
    // A miss that is still there after a reload is then logged once more. recentMisses stays,
    // because TakeMisses is what empties it.
    reportedMisses.clear();
    for (const auto& language : Languages()) {
        std::string key = folder + "/" + language + ".json";
        // A missing file is logged by Resources; the language then reads English.
        auto text = engine::Resources::LoadText(key);
        if (!text) continue;
        LoadSheet(language, *text, key);
    }
    // Each feature keeps its texts in a folder of its own (<folder>/<feature>/<Language>.json),
    // read after the main sheets in folder-name order, so features never edit one shared file.
    for (const std::string& feature : FeatureFolders()) {
        for (const auto& language : Languages()) {
            std::string key = folder + "/" + feature + "/" + language + ".json";
            // A feature need not have a sheet for every language, so an absent one is passed over
            // before LoadText can log it as missing.
            if (!engine::Resources::Exists(key)) continue;
            if (auto text = engine::Resources::LoadText(key)) MergeSheet(language, *text, key);
        }
    }
    const Sheet* english = GetSheet(FALLBACK_LANGUAGE);
    // Checked after the merges, so English texts from a feature folder alone are enough to count
    // as loaded.
    loaded = english && !english->texts.empty();
    if (!loaded) engine::Log::Error("Localization: no English texts in '{}'; keys will show as they are", folder);
    return loaded;
}

std::vector<std::string> LocalizationTable::FeatureFolders() const {
    std::vector<std::string> names;
    auto root = engine::AssetRoot::Resolve(folder);
    if (!root) return names;
    std::error_code ec;
    // The error_code forms keep a directory error from throwing; the loop then ends and the names
    // gathered so far are used.
    for (std::filesystem::directory_iterator it(*root, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_directory(ec)) names.push_back(it->path().filename().string());
    // Directory iteration has no set order, and MergeSheet lets the first text of a key win, so
    // sorting makes the winner the same on every machine. The order is by character code: "Shop"
    // comes before "ads".
    std::sort(names.begin(), names.end());
    return names;
}

// Builds a sheet without touching `sheets`, so the caller decides whether to replace or merge.
// nullopt refuses the whole text; a single bad entry only loses itself.
std::optional<LocalizationTable::Sheet> LocalizationTable::ParseSheet(const std::string& language,
                                                                      const std::string& text,
                                                                      const std::string& source) const {
    if (!IsListed(language)) {
        engine::Log::Error("Localization: '{}' is not a language of the game ({})", language, source);
        return std::nullopt;
    }
    auto doc = engine::ParseJson(text, source);
    if (!doc) return std::nullopt;  // ParseJson has logged where it broke
    if (!doc->is_object()) {
        engine::Log::Error("Localization: {} is not an object of key -> text; sheet skipped", source);
        return std::nullopt;
    }

    Sheet sheet;
    auto version = doc->find(VERSION_FIELD);
    if (version == doc->end()) {
        engine::Log::Warning("Localization: {} has no \"version\"; read as version {}", source, SHEET_VERSION);
        sheet.version = SHEET_VERSION;
    } else if (auto v = engine::JsonAs<int>(*version)) {
        sheet.version = *v;
        if (*v > SHEET_VERSION)
            engine::Log::Warning("Localization: {} is version {}, newer than {}; reading what is understood", source,
                                 *v, SHEET_VERSION);
    } else {
        engine::Log::Warning("Localization: {} has a \"version\" that is not a whole number", source);
        sheet.version = SHEET_VERSION;
    }

    for (auto it = doc->begin(); it != doc->end(); ++it) {
        if (it.key() == VERSION_FIELD) continue;
        if (it.key().empty()) {
            engine::Log::Warning("Localization: {} has an entry with an empty key; skipped", source);
            continue;
        }
        if (!it->is_string()) {
            engine::Log::Warning("Localization: {} key '{}' is not a text; skipped", source, it.key());
            continue;
        }
        sheet.texts[it.key()] = it->get<std::string>();
    }
    return sheet;
}

bool LocalizationTable::LoadSheet(const std::string& language, const std::string& text, const std::string& source) {
    // Erased before parsing, so a text that fails leaves the language with no sheet, and its
    // lookups fall to English instead of showing old texts.
    if (IsListed(language)) sheets.erase(language);
    auto sheet = ParseSheet(language, text, source);
    if (!sheet) return false;
    sheets[language] = std::move(*sheet);
    return true;
}

bool LocalizationTable::MergeSheet(const std::string& language, const std::string& text, const std::string& source) {
    auto sheet = ParseSheet(language, text, source);
    if (!sheet) return false;
    // Creates an empty sheet when the main one is missing or failed, so a language can live on
    // feature texts alone. Its version is then 0, and the next line takes the feature's.
    Sheet& into = sheets[language];
    if (into.version == 0) into.version = sheet->version;
    // A key counts as held by its presence alone, so an empty text read earlier also keeps its
    // place.
    for (auto& [key, value] : sheet->texts) {
        // Two features naming one key would show one of them wrong; the first sheet read keeps it.
        if (into.texts.contains(key)) {
            engine::Log::Warning("Localization: {} defines '{}' again; the first text is kept", source, key);
            continue;
        }
        into.texts.emplace(key, std::move(value));
    }
    return true;
}

bool LocalizationTable::SetCurrentLanguage(const std::string& language) {
    if (!IsListed(language)) return false;
    // Choosing the language already in use succeeds without an announcement, so listeners do no
    // needless refresh.
    if (language == current) return true;
    // Set before Announce, because listeners that call GetText must already read the new language.
    // No sheet is required: a listed language without one becomes current and shows English.
    current = language;
    Announce();
    return true;
}

const LocalizationTable::Sheet* LocalizationTable::GetSheet(const std::string& language) const {
    auto it = sheets.find(language);
    return it == sheets.end() ? nullptr : &it->second;
}

bool LocalizationTable::HasText(const std::string& key, const std::string& language) const {
    const Sheet* sheet = GetSheet(language);
    if (!sheet) return false;
    auto it = sheet->texts.find(key);
    // An empty text is a translation nobody has written yet.
    return it != sheet->texts.end() && !it->second.empty();
}

std::string LocalizationTable::GetText(const std::string& key) const {
    return GetText(key, current);
}

std::string LocalizationTable::GetText(const std::string& key, const std::string& language) const {
    // A label whose key was never set shows nothing, and that is not worth a warning.
    if (key.empty()) return {};
    // HasText has just proved that the sheet and the key exist, so the pointer is not null and
    // at() cannot throw.
    if (HasText(key, language)) return GetSheet(language)->texts.at(key);
    bool english = HasText(key, FALLBACK_LANGUAGE);
    // Noted on each miss, while the set below only grows on the first. If German lacks a key that
    // English has, two lookups give one warning and the English text twice, and a TakeMisses
    // between them does not hide the second miss.
    recentMisses.insert({language, key});
    if (reportedMisses.insert({language, key}).second) {
        if (english)
            engine::Log::Warning("Localization: no {} text for '{}'; showing English", language, key);
        else
            engine::Log::Warning("Localization: no text for '{}'; showing the key", key);
    }
    return english ? GetSheet(FALLBACK_LANGUAGE)->texts.at(key) : key;
}

std::set<std::pair<std::string, std::string>> LocalizationTable::TakeMisses() const {
    // Hands the set over and leaves an empty one behind, so the next call reports only later
    // misses.
    return std::exchange(recentMisses, {});
}

int LocalizationTable::AddListener(std::function<void()> listener) {
    // Ids only go up and are not reused after a removal, so an id copied by Announce cannot come
    // to mean another listener.
    int id = nextListenerId++;
    listeners.emplace_back(id, std::move(listener));
    return id;
}

void LocalizationTable::RemoveListener(int id) {
    std::erase_if(listeners, [id](const auto& entry) { return entry.first == id; });
}

void LocalizationTable::Announce() {
    // Walk the ids as they were when the change began; a listener removed meanwhile
    // is skipped, and its function is copied out so removing itself is safe.
    std::vector<int> ids;
    ids.reserve(listeners.size());
    for (const auto& entry : listeners)
        ids.push_back(entry.first);
    for (int id : ids) {
        // Looked up afresh for each id, since a listener that adds or removes others can move the
        // vector's elements and invalidate iterators.
        auto it = std::find_if(listeners.begin(), listeners.end(), [id](const auto& e) { return e.first == id; });
        if (it == listeners.end()) continue;
        auto fn = it->second;
        // Calling an empty std::function throws, which would be reported as a fault, so it is
        // skipped.
        if (!fn) continue;
        // One failing label must not leave the others in the old language.
        try {
            fn();
        } catch (...) {
            engine::Runtime::Get().ReportFault("localization listener", nullptr, std::current_exception());
        }
    }
}

}  // namespace platform
