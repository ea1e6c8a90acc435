#pragma once
// One label showing the translation of a key, refreshed on every language change.
#include "engine/Ref.h"
#include "engine/ui/Label.h"
#include "game/nLocalization/LocalizedText.h"

namespace nLocalization {

class LocalizedTextMeshPro : public LocalizedText {
public:
    engine::Ref<engine::Label> label;  // the label on the same object unless set

protected:
    void Write(const std::string& text) override;
};

}  // namespace nLocalization
