/*
 * Holds one language table behind static functions and decides which language it shows. Lookups go
 * through Table, which reads the sheets on first need, while InitLocalization reads them at
 * start-up and applies the saved choice. SelectLanguage is the one path that changes that choice;
 * the English fallback touches only the table.
 */
#include "game/nLocalization/LocalizationController.h"

#include <algorithm>

#include "engine/Runtime.h"
#include "game/GameLog.h"
#include "game/nLocalization/TextFormat.h"

namespace nLocalization {

namespace {
struct State {
    platform::LocalizationTable table;
    bool loadTried = false;
};
State& S() {
    static State s;
    // The hook is registered once, at the first use of the state. It leaves loadTried set, so a
    // reset does not cause another read.
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        // A fresh runtime starts in English again; the sheets stay read.
        engine::Runtime::RegisterResetHook("LocalizationController", [] {
            s.table.SetCurrentLanguage(LocalizationController::DEFAULT_LANGUAGE);
            LocalizationController::LastPlayerLanguage = LocalizationController::DEFAULT_LANGUAGE;
        });
    }
    return s;
}
}  // namespace

lib::qvm::PersistentDataObject::PlayerPrefsValue<std::string>& LocalizationController::UserLanguage() {
    static lib::qvm::PersistentDataObject::PlayerPrefsValue<std::string> value{"UserLanguage", DEFAULT_LANGUAGE};
    return value;
}

const std::vector<std::string>& LocalizationController::ListLanguages() {
    return platform::LocalizationTable::Languages();
}

platform::LocalizationTable& LocalizationController::Table() {
    State& s = S();
    if (!s.loadTried) {
        // Set before loading, so a failed read is not repeated at every lookup.
        s.loadTried = true;
        s.table.Load();
    }
    return s.table;
}

void LocalizationController::InitLocalization(bool remoteLocalizationOn) {
    State& s = S();
    s.loadTried = true;
    s.table.Load();
    // Remembered in both cases. With "German" saved and the switch off, the table shows English
    // while this still holds "German".
    LastPlayerLanguage = UserLanguage().Value();
    if (remoteLocalizationOn) {
        // A saved name that is not in the list is refused there, which leaves the table's language
        // as it was.
        SelectLanguage(LastPlayerLanguage);
    } else {
        // English for this run only: the saved choice waits for the remote switch.
        s.table.SetCurrentLanguage(DEFAULT_LANGUAGE);
    }
}

void LocalizationController::SelectLanguage(const std::string& language) {
    const auto& all = ListLanguages();
    // The match is exact, so "german" is ignored and nothing is saved.
    if (std::find(all.begin(), all.end(), language) == all.end()) return;
    GameLog::Log("Select Language: " + language);
    UserLanguage().SetValue(language);
    // A later return of the remote switch must restore this choice, not the one from start-up.
    LastPlayerLanguage = language;
    // Last, so listeners told of the change find the saved and the remembered name already
    // updated.
    Table().SetCurrentLanguage(language);
}

const std::string& LocalizationController::CurrentLanguage() {
    return Table().CurrentLanguage();
}

std::string LocalizationController::GetText(const std::string& key) {
    return Table().GetText(key);
}

std::string LocalizationController::GetText(const std::string& key, const std::vector<std::string>& values) {
    // The pattern is looked up first and filled afterwards: if the text were "Level {0}", the
    // value "20" would give "Level 20".
    return TextFormat::Format(GetText(key), values, CurrentLanguage());
}

std::string LocalizationController::NumberText(double value) {
    return TextFormat::Number(value, CurrentLanguage());
}

int LocalizationController::AddLanguageChangedListener(std::function<void()> listener) {
    // The caller must keep the returned id, as it is the only handle for removing the listener.
    return Table().AddListener(std::move(listener));
}

void LocalizationController::RemoveLanguageChangedListener(int id) {
    Table().RemoveListener(id);
}

}  // namespace nLocalization
