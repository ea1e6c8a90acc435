#pragma once
// Bilinear rescaling of RGBA pictures, for `level-studio png-scale`: the first
// and last rows and columns of the result sample the source's edges.
#include <cstdint>
#include <vector>

namespace studio {

struct RgbaImage {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;  // RGBA, 8 bits a channel, rows top to bottom
};

// The size a dimension takes at `factor`: rounded to the nearest whole number
// with halves going to the even one, and never less than 1.
int ScaledSize(int size, double factor);

// A new picture of the target size; a target dimension of 1 samples the source's centre.
RgbaImage ScaleTexture(const RgbaImage& source, int targetWidth, int targetHeight);

}  // namespace studio
