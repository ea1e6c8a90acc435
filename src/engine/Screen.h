#pragma once
// The window's (or a headless run's) size in pixels and its safe area, set by
// whoever owns the window. Screen coordinates have their origin at the
// bottom-left corner with y up; a back end with y down converts on its side.
#include "engine/Math.h"

namespace engine {

class Screen {
public:
    static int Width();
    static int Height();
    // Also resets the safe area to the whole screen.
    static void SetResolution(int width, int height);
    // The part of the screen not covered by notches and rounded corners.
    static Rect SafeArea();
    static void SetSafeArea(Rect area);
    // Dots per inch of the display (the device class is told by the size in inches);
    // 0 or less when unknown. A 1080 x 1920 phone of about 5 inches until set.
    static float Dpi();
    static void SetDpi(float dpi);
    // Grows by one on every change, so dependants can tell when to refit.
    static int Revision();
};

}  // namespace engine
