/*
 * Turns a key and its values into text and hands it to the subclass's Write. Key, value and
 * language changes all end in Refresh, which works the text out again from the current state; the
 * language listener lives from Awake to OnDestroy.
 */
#include "game/nLocalization/LocalizedText.h"

#include "engine/Ref.h"
#include "game/nLocalization/LocalizationController.h"
#include "game/nLocalization/TextFormat.h"

namespace nLocalization {

void LocalizedText::Awake() {
    Refresh();
    // The listener holds a Ref instead of a bare this, and does nothing once the Ref reads null.
    engine::Ref<LocalizedText> self(this);
    listener = LocalizationController::AddLanguageChangedListener([self] {
        if (auto* t = self.Get()) t->Refresh();
    });
}

void LocalizedText::OnDestroy() {
    // Zero means no registration, so there is nothing to remove.
    if (listener) LocalizationController::RemoveLanguageChangedListener(listener);
    listener = 0;
}

std::string LocalizedText::LocalizedValue() const {
    // A label made in code gets its key after creation; until then it shows nothing rather than a miss.
    if (LocalizationKey.empty()) return {};
    std::string text = LocalizationController::GetText(LocalizationKey);
    return insertValues.empty() ? text
                                : TextFormat::Format(text, insertValues, LocalizationController::CurrentLanguage());
}

void LocalizedText::Refresh() {
    Write(LocalizedValue());
    // Runs after Write, so the hook finds the new text in place; calling a setter from it
    // refreshes again.
    if (onLocalize) onLocalize();
}

void LocalizedText::SetValue(const std::string& value) {
    insertValues = {value};
    Refresh();
}

void LocalizedText::SetValues(std::vector<std::string> values) {
    insertValues = std::move(values);
    Refresh();
}

void LocalizedText::SetKey(const std::string& key) {
    LocalizationKey = key;
    Refresh();
}

}  // namespace nLocalization
