/*
 * Checks that cutting an outline gives convex parts the physics can use and that these parts
 * neither lose nor add area. Each outline goes through DecomposeOutline, each part through
 * IsUsableConvexPart, and the summed areas are compared with a known figure. Outlines that cannot
 * be cut must come back empty with a reason.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/PolygonGeometry.h"
#include "shapes/ConvexDecomposition.h"

using studio::Polygon;

namespace {

// The areas are signed, so a part wound the wrong way would subtract and show up as a wrong total.
float Area(const std::vector<Polygon>& parts) {
    float a = 0;
    for (const auto& p : parts)
        a += engine::PolygonGeometry::SignedArea(p);
    return a;
}

TEST(ConvexDecomposition, CutsOutlinesIntoUsablePartsThatCoverThem) {
    struct Case {
        const char* name;
        std::vector<Polygon> outline;
        float area;
    };
    Polygon octagon12;
    for (int i = 0; i < 12; ++i)
        octagon12.push_back({std::cos(i * 0.5236f) * 2, std::sin(i * 0.5236f) * 2});
    // Counting down winds the hole against octagon12, so its signed area is negative and the
    // ring's expected area is a plain sum.
    Polygon hole;
    for (int i = 5; i >= 0; --i)
        hole.push_back({std::cos(i * 1.0472f), std::sin(i * 1.0472f)});
    const Case cases[] = {
        {"L, clockwise", {{{0, 0}, {0, 2}, {1, 2}, {1, 1}, {3, 1}, {3, 0}}}, 4.0f},
        {"comb",
         {{{0, 0}, {5, 0}, {5, 2}, {4, 2}, {4, 1}, {3, 1}, {3, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}},
         8.0f},
        {"twelve-gon needs two parts", {octagon12}, engine::PolygonGeometry::SignedArea(octagon12)},
        {"ring",
         {octagon12, hole},
         engine::PolygonGeometry::SignedArea(octagon12) + engine::PolygonGeometry::SignedArea(hole)},
    };
    for (const Case& c : cases) {
        std::string why;
        auto parts = studio::DecomposeOutline(c.outline, &why);
        // Stops here on failure, since the lines below dereference parts.
        ASSERT_TRUE(parts) << c.name << ": " << why;
        for (const auto& p : *parts)
            EXPECT_TRUE(engine::PolygonGeometry::IsUsableConvexPart(p)) << c.name;
        EXPECT_NEAR(Area(*parts), c.area, 1e-3f) << c.name;
    }
}

TEST(ConvexDecomposition, RefusesOutlinesItCannotCut) {
    std::string why;
    EXPECT_FALSE(studio::DecomposeOutline({}, &why));
    // A bow tie crosses itself.
    EXPECT_FALSE(studio::DecomposeOutline({{{0, 0}, {2, 2}, {2, 0}, {0, 2}}}, &why));
    EXPECT_FALSE(why.empty());
}

}  // namespace
