#pragma once
// The same translation in every active label below it (its own included): a
// button whose caption is drawn twice, as text and as shadow, say.
#include "game/nLocalization/LocalizedText.h"

namespace nLocalization {

class LocalizedMultipleText : public LocalizedText {
protected:
    void Write(const std::string& text) override;
};

}  // namespace nLocalization
