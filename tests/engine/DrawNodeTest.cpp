/*
 * Tests polygon filling in two ways: the triangle indices from DrawNode::triangulate, and the
 * pixels of a drawn frame. The index tests need no scene; they compare the triangles with the
 * outline through small geometry helpers. Positive area, a centroid inside the outline and a
 * matching total area together stand for a correct tiling. The pixel test then samples a U-shaped
 * polygon in its arms, its base and its notch.
 */
#include "engine/DrawNode.h"
#include "RenderFixture.h"

#include <cmath>

using namespace kite;

namespace {
// Shoelace formula: positive for a counter-clockwise outline with y pointing up, negative for a
// clockwise one. The products are taken in double to keep rounding small.
double signedArea(const std::vector<Vec2>& p) {
    double sum = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vec2& a = p[i];
        // The modulo joins the last point back to the first, so outlines are listed without
        // repeating their start.
        const Vec2& b = p[(i + 1) % p.size()];
        sum += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return sum / 2;
}

// Half the cross product of two edges, with the same sign rule as signedArea. For (0, 0), (10, 0),
// (10, 10) it gives (10 * 10 - 0 * 10) / 2 = 50.
double triangleArea(Vec2 a, Vec2 b, Vec2 c) {
    return ((b.x - a.x) * static_cast<double>(c.y - a.y) - (b.y - a.y) * static_cast<double>(c.x - a.x)) / 2;
}

// Even-odd test: whether p lies inside the outline.
bool insidePolygon(const std::vector<Vec2>& poly, Vec2 p) {
    bool in = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Vec2& a = poly[i];
        const Vec2& b = poly[j];
        // Counts the edges crossed by a ray going right from p. An edge counts only if its ends
        // lie on different sides of p.y, which also leaves out level edges and so keeps the
        // division from being by zero.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
            in = !in;
        }
    }
    return in;
}

std::vector<Vec2> reversed(std::vector<Vec2> p) {
    return {p.rbegin(), p.rend()};
}

struct PolygonCase {
    const char* name;
    std::vector<Vec2> points;
};

// Listed counter-clockwise; the test makes the clockwise versions with reversed(). The L shape,
// for example, has an area of 30 * 10 + 10 * 30 = 600.
const std::vector<PolygonCase> kPolygons = {
    {"square", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}},
    {"L shape", {{0, 0}, {30, 0}, {30, 10}, {10, 10}, {10, 40}, {0, 40}}},
    {"five-pointed star",
     {{50, 0}, {61, 35}, {98, 35}, {68, 57}, {79, 91}, {50, 70}, {21, 91}, {32, 57}, {2, 35}, {39, 35}}},
    {"comb",
     {{0, 0},
      {50, 0},
      {50, 30},
      {40, 30},
      {40, 5},
      {30, 5},
      {30, 30},
      {20, 30},
      {20, 5},
      {10, 5},
      {10, 30},
      {0, 30}}},
    {"spiral-like hook",
     {{0, 0},
      {40, 0},
      {40, 40},
      {10, 40},
      {10, 20},
      {25, 20},
      {25, 30},
      {30, 30},
      {30, 10},
      {5, 10},
      {5, 45},
      {0, 45}}},
    {"collinear corners", {{0, 0}, {5, 0}, {10, 0}, {10, 5}, {10, 10}, {5, 10}, {0, 10}, {0, 5}}},
    {"hill outline (a ridge over a flat base)",
     {{0, 0},
      {100, 0},
      {100, 20},
      {90, 22},
      {80, 30},
      {70, 25},
      {60, 45},
      {50, 26},
      {40, 28},
      {30, 50},
      {20, 27},
      {10, 24},
      {0, 20}}},
};
} // namespace

TEST(DrawNodeTriangulation, TrianglesTileConcavePolygonsOfEitherWinding) {
    for (const PolygonCase& c : kPolygons) {
        for (bool clockwise : {false, true}) {
            std::vector<Vec2> points = clockwise ? reversed(c.points) : c.points;
            SCOPED_TRACE(std::string(c.name) + (clockwise ? ", clockwise" : ", counter-clockwise"));
            std::vector<int> indices = DrawNode::triangulate(points);
            ASSERT_EQ(indices.size() % 3, 0u);
            ASSERT_FALSE(indices.empty());
            double sum = 0;
            for (size_t i = 0; i < indices.size(); i += 3) {
                for (size_t k = 0; k < 3; ++k) {
                    // Asserted rather than expected, because the indices are used to read points
                    // straight afterwards.
                    ASSERT_GE(indices[i + k], 0);
                    ASSERT_LT(indices[i + k], static_cast<int>(points.size()));
                }
                Vec2 a = points[indices[i]], b = points[indices[i + 1]], c3 = points[indices[i + 2]];
                double area = triangleArea(a, b, c3);
                // Every triangle is counter-clockwise, so none can cancel another's area.
                EXPECT_GT(area, 0);
                // A triangle laid across a notch can have a positive area, but a centroid outside
                // the outline gives it away.
                Vec2 centroid{(a.x + b.x + c3.x) / 3, (a.y + b.y + c3.y) / 3};
                EXPECT_TRUE(insidePolygon(points, centroid)) << "triangle " << i / 3 << " lies outside";
                sum += area;
            }
            // As no area is negative, a gap makes the sum too small and an overlap too large. The
            // outline's area is negative when clockwise, hence the abs.
            EXPECT_NEAR(sum, std::abs(signedArea(points)), 1e-3);
        }
    }
}

TEST(DrawNodeTriangulation, ClosingDuplicateAndDegenerateOutlines) {
    std::vector<Vec2> closed = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
    std::vector<int> indices = DrawNode::triangulate(closed);
    // Four real corners give two triangles, so six indices. Index 4 would be the repeated (0, 0).
    EXPECT_EQ(indices.size(), 6u);
    for (int i : indices) {
        EXPECT_LT(i, 4) << "the closing point is not a corner of its own";
    }
    EXPECT_TRUE(DrawNode::triangulate({}).empty());
    EXPECT_TRUE(DrawNode::triangulate({{0, 0}, {1, 1}}).empty());
    EXPECT_TRUE(DrawNode::triangulate({{0, 0}, {1, 1}, {2, 2}, {3, 3}}).empty()) << "a line encloses nothing";
}

class DrawNodeTest : public RenderFixture {};

TEST_F(DrawNodeTest, ConcavePolygonFillsItsInsideAndLeavesItsNotchEmpty) {
    auto shapes = DrawNode::create();
    // A U whose notch reaches from y = 20 to the top.
    shapes->drawPolygon(
        {{100, 100}, {200, 100}, {200, 200}, {170, 200}, {170, 120}, {130, 120}, {130, 200}, {100, 200}},
        {225, 57, 82, 255});
    scene->addChild(shapes);
    drawFrame();
    SDL_Color red{225, 57, 82, 255};
    // The samples are the left arm (x 100 to 130), the right arm (x 170 to 200) and the base (y
    // 100 to 120). The last one, (150, 160), lies between the arms, where a fill of the outer
    // square would show.
    EXPECT_TRUE(near(pixelAt(115, 190), red)) << pixelAt(115, 190);
    EXPECT_TRUE(near(pixelAt(185, 190), red)) << pixelAt(185, 190);
    EXPECT_TRUE(near(pixelAt(150, 110), red)) << pixelAt(150, 110);
    EXPECT_TRUE(near(pixelAt(150, 160), {0, 0, 0, 255})) << "the notch stays empty: " << pixelAt(150, 160);
}
