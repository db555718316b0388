/*
 * Stores shapes, cuts them into triangles and hands those to the canvas. The public drawing calls
 * only append to _shapes; draw then cuts the shapes added since the last frame, with _cut counting
 * those already done, and keeps the result in _triangles in the node's own coordinates. Transform,
 * tint and opacity are applied anew on each draw, so moving or fading the node needs no new
 * cutting.
 */
#include "engine/DrawNode.h"

#include "engine/Canvas.h"

#include <cmath>
#include <numbers>

namespace kite {

namespace {
// Segments of a dot's outline: round enough at the sizes the game draws, cheap at any size.
constexpr int kDotSegments = 40;

// Twice the signed area of triangle abc: positive for a left turn at b, negative for a right turn,
// 0 on a straight line. (0,0), (1,0), (1,1) gives 1 * 1 - 0 * 1 = 1.
float cross(Vec2 a, Vec2 b, Vec2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Sums the cross products of neighbouring corners and halves the total; counter-clockwise outlines
// come out positive. The unit square from (0,0) gives (0 + 1 + 1 + 0) / 2 = 1.
double signedArea(const std::vector<Vec2>& p, size_t n) {
    double sum = 0;
    for (size_t i = 0; i < n; ++i) {
        const Vec2& a = p[i];
        const Vec2& b = p[(i + 1) % n];
        sum += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return sum / 2;
}

// Inside or on the border of the counter-clockwise triangle abc.
bool inTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}
} // namespace

std::shared_ptr<DrawNode> DrawNode::create() {
    return std::make_shared<DrawNode>();
}

// Ear clipping: a convex corner whose triangle holds no other corner is cut off, until three
// corners remain. The result holds indices into points, three per triangle. Fewer than three
// distinct ends or a total area of 0 gives an empty list.
std::vector<int> DrawNode::triangulate(const std::vector<Vec2>& points) {
    size_t n = points.size();
    // A closing point equal to the first adds nothing.
    while (n > 1 && points[n - 1] == points[0]) {
        --n;
    }
    std::vector<int> out;
    double area = n >= 3 ? signedArea(points, n) : 0;
    if (area == 0) {
        return out;
    }
    // Work counter-clockwise whatever the input winding.
    std::vector<int> ring(n);
    for (size_t i = 0; i < n; ++i) {
        // With a negative area, four points enter the ring as 3, 2, 1, 0, so a positive turn marks
        // a convex corner from here on.
        ring[i] = static_cast<int>(area > 0 ? i : n - 1 - i);
    }
    // Tolerance for collinear corners, relative to the polygon's size.
    const float eps = static_cast<float>(std::abs(area)) * 1e-7f;
    size_t i = 0;
    size_t sinceLastClip = 0;
    while (ring.size() > 3) {
        size_t m = ring.size();
        // The counter holds the corners refused in a row; above m, a full round has found nothing
        // to cut and the loop would otherwise never end.
        if (sinceLastClip > m) {
            // No ear left: the outline crosses itself. Fan the rest rather than drop it.
            for (size_t k = 1; k + 1 < m; ++k) {
                out.insert(out.end(), {ring[0], ring[k], ring[k + 1]});
            }
            return out;
        }
        // After a step past the last corner, or the removal of the last one, i equals the ring's
        // size and has to wrap to 0.
        i %= m;
        int ia = ring[(i + m - 1) % m];
        int ib = ring[i];
        int ic = ring[(i + 1) % m];
        Vec2 a = points[ia], b = points[ib], c = points[ic];
        float turn = cross(a, b, c);
        if (std::abs(turn) <= eps) {
            // A corner on a straight line (or a spike back along it) encloses no area.
            ring.erase(ring.begin() + static_cast<long>(i));
            sinceLastClip = 0;
            continue;
        }
        bool ear = turn > 0;
        for (size_t k = 0; ear && k < m; ++k) {
            Vec2 p = points[ring[k]];
            // Corners are compared by position as well as by index: an outline that touches itself
            // repeats a point, and inTriangle counts the border as inside, so the repeat would
            // block a valid ear.
            if (ring[k] != ia && ring[k] != ib && ring[k] != ic && !(p == a) && !(p == b) && !(p == c) &&
                inTriangle(p, a, b, c)) {
                ear = false;
            }
        }
        if (ear) {
            out.insert(out.end(), {ia, ib, ic});
            ring.erase(ring.begin() + static_cast<long>(i));
            sinceLastClip = 0;
        } else {
            ++i;
            ++sinceLastClip;
        }
    }
    // The last three corners may lie on one line, in which case they add no triangle.
    if (std::abs(cross(points[ring[0]], points[ring[1]], points[ring[2]])) > eps) {
        out.insert(out.end(), {ring[0], ring[1], ring[2]});
    }
    return out;
}

void DrawNode::drawPolygon(const std::vector<Vec2>& points, Color4 fill, float borderWidth, Color4 border) {
    _shapes.push_back({points, fill, borderWidth, border, 0});
}

void DrawNode::drawDot(Vec2 center, float radius, Color4 color) {
    if (radius > 0) {
        _shapes.push_back({{center}, color, 0, {}, radius});
    }
}

void DrawNode::addTriangles(const Shape& shape) {
    // The radius tells the two kinds of shape apart: drawPolygon stores 0 and drawDot refuses
    // anything not above 0.
    if (shape.radius > 0) {
        addDot(shape.points.front(), shape.radius, shape.fill);
    } else {
        addPolygon(shape.points, shape.fill, shape.borderWidth, shape.border);
    }
}

void DrawNode::addPolygon(const std::vector<Vec2>& points, Color4 fill, float borderWidth, Color4 border) {
    for (int index : triangulate(points)) {
        _triangles.push_back({points[index], fill});
    }
    if (borderWidth <= 0 || points.size() < 2) {
        return;
    }
    float half = borderWidth / 2;
    for (size_t i = 0; i < points.size(); ++i) {
        Vec2 a = points[i];
        // The index wraps, so the border also runs from the last point back to the first.
        Vec2 b = points[(i + 1) % points.size()];
        Vec2 d = b - a;
        float len = d.length();
        if (len > 0) {
            // The normal is half the border width long, at a right angle to the edge. An edge of
            // (4,0) with a border of 2 gives (0,1), so the strip reaches 1 to each side of the
            // edge.
            Vec2 normal{-d.y / len * half, d.x / len * half};
            for (Vec2 p : {a - normal, b - normal, b + normal, a - normal, b + normal, a + normal}) {
                _triangles.push_back({p, border});
            }
        }
        // Round joints close the gaps between the edge strips.
        addDot(a, half, border);
    }
}

void DrawNode::addDot(Vec2 center, float radius, Color4 color) {
    if (radius <= 0) {
        return;
    }
    for (int k = 0; k < kDotSegments; ++k) {
        // Each slice spans 9 degrees, and its end angle comes from the same formula as the next
        // slice's start, so neighbours share a corner without a gap.
        double a0 = 2 * std::numbers::pi * k / kDotSegments;
        double a1 = 2 * std::numbers::pi * (k + 1) / kDotSegments;
        Vec2 p0{center.x + radius * static_cast<float>(std::cos(a0)),
                center.y + radius * static_cast<float>(std::sin(a0))};
        Vec2 p1{center.x + radius * static_cast<float>(std::cos(a1)),
                center.y + radius * static_cast<float>(std::sin(a1))};
        _triangles.push_back({center, color});
        _triangles.push_back({p0, color});
        _triangles.push_back({p1, color});
    }
}

void DrawNode::drawSolidRect(Vec2 from, Vec2 to, Color4 color) {
    // Either pair of opposite corners will do, since triangulate accepts both windings. A
    // rectangle without width or height has no area and draws nothing.
    drawPolygon({from, {to.x, from.y}, to, {from.x, to.y}}, color);
}

void DrawNode::clear() {
    _shapes.clear();
    _triangles.clear();
    // The count must go back with the list, or draw would skip the first shapes added after a
    // clear.
    _cut = 0;
}

void DrawNode::draw(Canvas& canvas, const Affine& toWorld, float opacity, Color3 color) {
    for (; _cut < _shapes.size(); ++_cut) {
        addTriangles(_shapes[_cut]);
    }
    if (_triangles.empty()) {
        return;
    }
    for (size_t i = 0; i + 2 < _triangles.size(); i += 3) {
        RenderVertex corners[3];
        for (size_t k = 0; k < 3; ++k) {
            const Vertex& v = _triangles[i + k];
            corners[k] = {toWorld.apply(v.p), Canvas::modulate(v.c, color, opacity)};
        }
        canvas.addTriangles(nullptr, corners, 3);
    }
}

} // namespace kite
