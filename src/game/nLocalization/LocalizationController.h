#pragma once
// Which of the game's eight languages is in force, and the one table every
// game text is looked up in. The saved "UserLanguage" is the player's choice;
// start-up never overwrites it: while the remote "localization" switch is off
// the game shows English for this run only, and the saved language comes back
// (SelectLanguage(LastPlayerLanguage)) once the switch is known to be on.
#include <functional>
#include <string>
#include <vector>

#include "lib/qvm/PersistentDataObject/PlayerPrefsValue.h"
#include "platform/LocalizationTable.h"

namespace nLocalization {

class LocalizationController {
public:
    static constexpr const char* DEFAULT_LANGUAGE = "English";

    // The saved language name, "UserLanguage", default "English".
    static lib::qvm::PersistentDataObject::PlayerPrefsValue<std::string>& UserLanguage();
    // "English", "German", "Russian", "Japanese", "French", "Polish", "Spanish", "Italian".
    static const std::vector<std::string>& ListLanguages();
    // The player's language as saved: read at start-up and kept up to date by SelectLanguage.
    static inline std::string LastPlayerLanguage = DEFAULT_LANGUAGE;

    // Start-up, once the saved state is loaded: reads the sheets, remembers the
    // saved language and shows it when the remote switch is on, English otherwise.
    static void InitLocalization(bool remoteLocalizationOn = false);
    // Switches to a listed language (exact name) and saves it; any other name does nothing.
    static void SelectLanguage(const std::string& language);
    static const std::string& CurrentLanguage();

    // The text of a key in the current language (English, then the key itself, when missing).
    static std::string GetText(const std::string& key);
    // The same with {0}, {1}... filled in, and plural choices made, for the current language (see TextFormat).
    static std::string GetText(const std::string& key, const std::vector<std::string>& values);
    // A number for a text, written with the current language's decimal mark (see TextFormat::Number).
    static std::string NumberText(double value);

    // Heard on every change of language; returns an id for removal.
    static int AddLanguageChangedListener(std::function<void()> listener);
    static void RemoveLanguageChangedListener(int id);

    // The one table. The sheets are read at start-up, or at the first lookup before it.
    static platform::LocalizationTable& Table();
};

}  // namespace nLocalization
