/*
 * Resizes an RGBA image by mapping each target pixel back to a fractional source position on both
 * axes, then blending the four source pixels around it, channel by channel. ScaledSize only
 * computes a dimension and touches no pixels.
 */
#include "devtools/PngScale.h"

#include <algorithm>
#include <cfenv>
#include <cmath>

namespace studio {

int ScaledSize(int size, double factor) {
    const int saved = std::fegetround();
    // nearbyint obeys the thread's current rounding mode, so it is set here and restored
    // afterwards: 5 * 0.5 = 2.5 gives 2, 7 * 0.5 = 3.5 gives 4.
    std::fesetround(FE_TONEAREST);
    const double v = std::nearbyint(static_cast<double>(size) * factor);
    std::fesetround(saved);
    // Capped before the cast, because converting a double too large for int is undefined.
    return std::max(1, static_cast<int>(std::min(v, 1e9)));
}

namespace {
// Where target pixel i of n samples a source of `size` pixels, in source pixels.
double SourceAt(int i, int n, int size) {
    // Dividing by n - 1 lands the last pixel exactly on size - 1; n == 1 would divide by zero.
    const double t = n > 1 ? static_cast<double>(i) / (n - 1) : 0.5;
    return t * (size - 1);
}
}  // namespace

RgbaImage ScaleTexture(const RgbaImage& source, int targetWidth, int targetHeight) {
    RgbaImage out;
    // Unusable sizes yield an empty 0x0 image.
    if (source.width < 1 || source.height < 1 || targetWidth < 1 || targetHeight < 1) return out;
    out.width = targetWidth;
    out.height = targetHeight;
    out.pixels.resize(static_cast<size_t>(targetWidth) * targetHeight * 4);
    auto at = [&](int x, int y, int c) {
        return static_cast<double>(source.pixels[(static_cast<size_t>(y) * source.width + x) * 4 + c]);
    };
    for (int y = 0; y < targetHeight; ++y) {
        const double sy = SourceAt(y, targetHeight, source.height);
        // On the last source row y0 + 1 would be out of bounds, so y1 repeats y0.
        const int y0 = static_cast<int>(std::floor(sy)), y1 = std::min(y0 + 1, source.height - 1);
        const double fy = sy - y0;
        for (int x = 0; x < targetWidth; ++x) {
            const double sx = SourceAt(x, targetWidth, source.width);
            const int x0 = static_cast<int>(std::floor(sx)), x1 = std::min(x0 + 1, source.width - 1);
            const double fx = sx - x0;
            for (int c = 0; c < 4; ++c) {
                const double top = at(x0, y0, c) * (1 - fx) + at(x1, y0, c) * fx;
                const double bottom = at(x0, y1, c) * (1 - fx) + at(x1, y1, c) * fx;
                const double v = top * (1 - fy) + bottom * fy;
                out.pixels[(static_cast<size_t>(y) * targetWidth + x) * 4 + c] =
                    static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
            }
        }
    }
    return out;
}

}  // namespace studio
