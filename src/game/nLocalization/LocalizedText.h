#pragma once
// What the localized label components share: a key, values for its
// placeholders, a refresh when created, on every language change and on every
// change of key or values, and an optional hook after each refresh.
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace nLocalization {

class LocalizedText : public engine::Component {
public:
    std::string LocalizationKey;
    std::vector<std::string> insertValues;
    std::function<void()> onLocalize;

    void SetValue(const std::string& value);
    void SetValues(std::vector<std::string> values);
    void SetKey(const std::string& key);
    void Refresh();

    // The text a refresh writes: the translation, formatted when there are values.
    std::string LocalizedValue() const;

protected:
    void Awake() override;
    void OnDestroy() override;
    virtual void Write(const std::string& text) = 0;

private:
    int listener = 0;
};

}  // namespace nLocalization
