/*
 * Judges the screen by its diagonal when the density is known, and by its shape when it is not or
 * when the diagonal is over the phone limit. ScaleOnIpadDevice uses the answer once, in Awake,
 * multiplying the scale the object already has.
 */
#include "lib/qvm/DeviceTypeChecker.h"

#include <algorithm>
#include <cmath>

#include "engine/Screen.h"
#include "engine/Transform.h"

namespace lib::qvm {

ENUM_Device_Type DeviceTypeChecker::GetDeviceType() {
    int w = engine::Screen::Width(), h = engine::Screen::Height();
    float dpi = engine::Screen::Dpi();
    // An unknown density says nothing about the size; the shape still does.
    if (dpi > 0) {
        double diagonal = std::hypot(w / static_cast<double>(dpi), h / static_cast<double>(dpi));
        if (diagonal <= MAX_PHONE_INCHES) return ENUM_Device_Type::Phone;
    }
    // The lower bound of 1 avoids a division by zero on a screen that reports no size.
    int longSide = std::max(w, h), shortSide = std::max(1, std::min(w, h));
    // Integer division drops the fraction: 2400 / 1080 gives 2, a phone, while 2048 / 1536 gives
    // 1, a tablet.
    return longSide / shortSide > 1 ? ENUM_Device_Type::Phone : ENUM_Device_Type::Tablet;
}

void ScaleOnIpadDevice::Awake() {
    if (DeviceTypeChecker::GetDeviceType() != ENUM_Device_Type::Tablet) return;
    engine::Transform* t = GetTransform();
    t->SetLocalScale(t->LocalScale() * scaleRatio);
}

}  // namespace lib::qvm
