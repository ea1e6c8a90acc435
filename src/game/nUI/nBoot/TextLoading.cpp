/*
 * Animates the dots behind the localized loading word. OnEnable fetches the word and starts
 * DotCycle, which derives each text from the label's current one, and OnDisable stops it.
 */
#include "game/nUI/nBoot/TextLoading.h"

#include "engine/GameObject.h"
#include "game/nLocalization/LocalizationController.h"

namespace nUI::nBoot {

void TextLoading::Awake() {
    textLoading = GetComponent<engine::Label>();
}

void TextLoading::OnEnable() {
    strLoading = nLocalization::LocalizationController::GetText("LOADING");
    if (cycle) StopCoroutine(std::exchange(cycle, {}));
    cycle = StartCoroutine(DotCycle());
}

void TextLoading::OnDisable() {
    if (cycle) StopCoroutine(std::exchange(cycle, {}));
}

// The number of extra characters is the dot count, so "LOADING.." gives k = 2 and three dots, and
// three dots wrap to none. The second modulo keeps n in 0 to 3 when the current text is shorter
// than the word.
std::string TextLoading::NextText(const std::string& current, const std::string& word) {
    const long k = static_cast<long>(current.size()) - static_cast<long>(word.size());
    const long n = (((k + 1) % 4) + 4) % 4;
    return word + std::string(static_cast<size_t>(n), '.');
}

engine::Routine TextLoading::DotCycle() {
    while (true) {
        co_await engine::WaitForSeconds{STEP};
        if (engine::Label* label = textLoading.Get()) label->SetText(NextText(label->Text(), strLoading));
    }
}

}  // namespace nUI::nBoot
