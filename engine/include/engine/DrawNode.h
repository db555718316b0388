#pragma once
#include "engine/Node.h"

#include <vector>

namespace kite {

/// Filled shapes drawn in the node's own space: polygons (convex or not) and dots. Shapes are cut
/// into triangles when first drawn, so that a node that nothing draws costs no triangulation.
class DrawNode : public Node {
public:
    static std::shared_ptr<DrawNode> create();
    /// A filled simple polygon (any winding, concave allowed) with an optional border.
    void drawPolygon(const std::vector<Vec2>& points, Color4 fill, float borderWidth = 0,
                     Color4 border = {0, 0, 0, 0});
    /// A filled circle.
    void drawDot(Vec2 center, float radius, Color4 color);
    /// A filled axis-aligned rectangle between two corners.
    void drawSolidRect(Vec2 from, Vec2 to, Color4 color);
    /// Forgets every shape.
    void clear();
    void draw(Canvas& canvas, const Affine& toWorld, float opacity, Color3 color) override;

    /// Triangulates a simple polygon by ear clipping: indices into `points`, three per triangle.
    static std::vector<int> triangulate(const std::vector<Vec2>& points);

private:
    struct Vertex {
        Vec2 p;
        Color4 c;
    };
    // A polygon with its border, or a dot (`radius` above 0, its centre the one point).
    struct Shape {
        std::vector<Vec2> points;
        Color4 fill;
        float borderWidth = 0;
        Color4 border;
        float radius = 0;
    };
    void addTriangles(const Shape& shape);
    void addPolygon(const std::vector<Vec2>& points, Color4 fill, float borderWidth, Color4 border);
    void addDot(Vec2 center, float radius, Color4 color);
    std::vector<Shape> _shapes;
    // The triangles of the first `_cut` shapes.
    std::vector<Vertex> _triangles;
    size_t _cut = 0;
};

} // namespace kite
