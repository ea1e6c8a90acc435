// The rescaler's sizes and samples: halves to even, edges kept, a 1-pixel
// target sampling the centre.
#include <gtest/gtest.h>

#include "devtools/PngScale.h"

namespace {

TEST(PngScale, SizesRoundHalvesToEvenAndNeverVanish) {
    struct Case {
        int size;
        double factor;
        int scaled;
    };
    // 101 x 0.5 is 50.5 and goes down to the even 50, while 51 x 0.5 is 25.5 and goes up to the
    // even 26. 1 x 0.5 would round to 0 and is raised to 1.
    for (Case c : {Case{101, 0.5, 50}, Case{51, 0.5, 26}, Case{1, 0.5, 1}, Case{3, 0.01, 1}, Case{10, 2.0, 20},
                   Case{7, 0.5, 4}}) {
        SCOPED_TRACE(std::to_string(c.size) + " x " + std::to_string(c.factor));
        EXPECT_EQ(studio::ScaledSize(c.size, c.factor), c.scaled);
    }
}

// A 3 x 1 ramp: black, mid grey, white, opaque.
studio::RgbaImage Ramp() {
    studio::RgbaImage img{3, 1, {}};
    for (uint8_t v : {0, 128, 255})
        img.pixels.insert(img.pixels.end(), {v, v, v, 255});
    return img;
}

TEST(PngScale, EdgesSampleTheSourceEdgesAndOnePixelSamplesTheCentre) {
    studio::RgbaImage wide = studio::ScaleTexture(Ramp(), 5, 2);
    ASSERT_EQ(wide.width, 5);
    ASSERT_EQ(wide.height, 2);
    // Five samples over three pixels lie half a pixel apart: the second falls midway between 0 and
    // 128, giving 64, and the last lands on the white edge pixel.
    const uint8_t row[] = {0, 64, 128, 192, 255};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 5; ++x) {
            SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
            EXPECT_NEAR(wide.pixels[(y * 5 + x) * 4], row[x], 1);
            EXPECT_EQ(wide.pixels[(y * 5 + x) * 4 + 3], 255);
        }
    studio::RgbaImage one = studio::ScaleTexture(Ramp(), 1, 1);
    ASSERT_EQ(one.pixels.size(), 4u);
    EXPECT_EQ(one.pixels[0], 128);
    // An image with no pixels scales to one with no pixels, even when 4 x 4 is asked for.
    EXPECT_TRUE(studio::ScaleTexture(studio::RgbaImage{}, 4, 4).pixels.empty());
}

}  // namespace
