#pragma once
// Stand-in for the phone's localization table service: reads the translation
// sheets (one JSON object per language under assets/localization/, then each
// feature's own folder of sheets under it), holds the
// current language, gives the text of a key in that language and announces
// every change of language to its listeners.
//
// Lookups never fail: a key missing from the current sheet falls back to its
// English text, and a key English lacks too comes back as the key itself, so a
// label always shows something a tester can search for. Each miss is logged as
// a warning once (per language and key), not on every refresh.
//
// A sheet that cannot be read or parsed is logged and left empty (its language
// then shows English); a bad entry inside a sheet is logged and skipped, and
// the rest of that sheet still loads.
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace platform {

class LocalizationTable {
public:
    // The languages the game ships, in the order the language picker shows them.
    static const std::vector<std::string>& Languages();
    static constexpr const char* FALLBACK_LANGUAGE = "English";
    static constexpr const char* DEFAULT_FOLDER = "localization";
    // The sheet format this code writes and reads; see assets/localization/README.md.
    static constexpr int SHEET_VERSION = 1;

    struct Sheet {
        int version = 0;
        std::map<std::string, std::string> texts;
    };

    // `folder` is an asset key; the sheets are `<folder>/<Language>.json`.
    explicit LocalizationTable(std::string folder = DEFAULT_FOLDER);

    // (Re)reads every sheet. True when the English sheet loaded with at least one
    // text: without it misses have nothing to fall back to. Announces nothing.
    bool Load();
    // Replaces one language's sheet with the parsed `text` (`source` names it in
    // log lines). False, with the language's sheet left empty, when the text is not
    // a JSON object; bad entries are skipped with a warning. Unknown languages are refused.
    bool LoadSheet(const std::string& language, const std::string& text, const std::string& source);
    // Adds a feature sheet's texts to `language`'s sheet; a key it already holds keeps its
    // text (logged). False when the text is not a sheet.
    bool MergeSheet(const std::string& language, const std::string& text, const std::string& source);
    bool IsLoaded() const { return loaded; }

    const std::string& CurrentLanguage() const { return current; }
    // Makes `language` current (exact name, one of Languages()) and, when it differs
    // from the current one, announces the change. Any other name changes nothing and
    // returns false.
    bool SetCurrentLanguage(const std::string& language);

    // The text of `key` in the current language (see the header comment for misses).
    std::string GetText(const std::string& key) const;
    std::string GetText(const std::string& key, const std::string& language) const;
    // Whether `language`'s own sheet holds `key` (no fallback).
    bool HasText(const std::string& key, const std::string& language) const;
    // The loaded sheet of `language`, or null when it has none.
    const Sheet* GetSheet(const std::string& language) const;
    // Every (language, key) looked up and missed since the last call, logged or not: the layout
    // audit reads what a screen asked for and did not find.
    std::set<std::pair<std::string, std::string>> TakeMisses() const;

    // Listeners hear every change of language, in the order they were added.
    // A listener may add or remove listeners (itself included) while it is being
    // called: removed ones are not called afterwards, added ones hear the next change.
    int AddListener(std::function<void()> listener);
    void RemoveListener(int id);
    size_t ListenerCount() const { return listeners.size(); }

private:
    void Announce();
    std::optional<Sheet> ParseSheet(const std::string& language, const std::string& text,
                                    const std::string& source) const;
    // The feature folders under `folder`, in name order.
    std::vector<std::string> FeatureFolders() const;

    std::string folder;
    std::map<std::string, Sheet> sheets;
    std::string current = FALLBACK_LANGUAGE;
    bool loaded = false;
    std::vector<std::pair<int, std::function<void()>>> listeners;
    int nextListenerId = 1;
    // Misses already reported, as (language, key); cleared by Load().
    mutable std::set<std::pair<std::string, std::string>> reportedMisses;
    mutable std::set<std::pair<std::string, std::string>> recentMisses;
};

}  // namespace platform
