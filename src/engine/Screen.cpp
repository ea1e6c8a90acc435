#include "engine/Screen.h"

#include <algorithm>

#include "engine/Runtime.h"

namespace engine {

namespace {
// A portrait phone at the reference resolution until the window says otherwise.
struct ScreenState {
    int width = 1080, height = 1920;
    Rect safeArea{0, 0, 1080, 1920};
    float dpi = 440;
    int revision = 1;
};
ScreenState& S() {
    static ScreenState s;
    return s;
}
// A fresh runtime starts from the default screen again, so tests never leak a size.
void HookReset() {
    static bool hooked = false;
    if (hooked) return;
    hooked = true;
    Runtime::RegisterResetHook("Screen", [] {
        int rev = S().revision;
        S() = ScreenState{};
        S().revision = rev + 1;
    });
}
}  // namespace

int Screen::Width() {
    return S().width;
}
int Screen::Height() {
    return S().height;
}

void Screen::SetResolution(int width, int height) {
    HookReset();
    S().width = std::max(1, width);
    S().height = std::max(1, height);
    S().safeArea = Rect{0, 0, static_cast<float>(S().width), static_cast<float>(S().height)};
    ++S().revision;
}

Rect Screen::SafeArea() {
    return S().safeArea;
}

void Screen::SetSafeArea(Rect area) {
    HookReset();
    S().safeArea = area;
    ++S().revision;
}

float Screen::Dpi() {
    return S().dpi;
}

void Screen::SetDpi(float dpi) {
    HookReset();
    S().dpi = dpi;
    ++S().revision;
}

int Screen::Revision() {
    return S().revision;
}

}  // namespace engine
