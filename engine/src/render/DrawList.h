#pragma once
#include "engine/Types.h"
#include "render/SurfaceCopy.h"
#include "render/TurnedImage.h"

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace kite {

class Texture;

/// A frame's drawing in pixels, kept so that its parts drawn by hand can be played by several
/// threads, each drawing its own band of rows of one output, and the rest by one SDL renderer.
///
/// Drawn by hand into a target, every command takes the coordinates of the whole output, so that
/// the pixels are those of one renderer drawing everything.
class DrawList {
public:
    struct Command {
        enum class Kind { Clear, Fill, Geometry, Copy, Turned, Scaled };
        Kind kind = Kind::Geometry;
        /// Clear and Fill.
        Color4 color;
        /// Fill.
        SDL_FRect rect{};
        /// Fill and untextured geometry: false writes the colours as they are.
        bool blend = true;
        /// Geometry: written as it is, of one colour and without two triangles SDL would take for a
        /// rectangle, so that it is filled by hand with a target.
        bool solid = false;
        /// Geometry (null fills with the vertex colours), Copy and Scaled.
        std::shared_ptr<Texture> texture;
        /// Copy: the texture's pixels, their top left on the output, and the transparent parts of
        /// the texture's rows if known.
        SDL_Rect source{};
        SDL_Point at{};
        /// Scaled: the texture's `source` pixels scaled to this rectangle of the output (inside it)
        /// and tinted by `color`.
        SDL_Rect area{};
        /// Scaled: mirrored left to right, top to bottom.
        bool flipX = false;
        bool flipY = false;
        std::shared_ptr<const std::vector<SurfaceCopy::Span>> spans;
        /// Turned: the sprite and where its corner 0 lies on the output.
        TurnedImage::Shape shape;
        SDL_FPoint corner{};
        /// Geometry: where its vertices and indices (counted from its first vertex) lie.
        int firstVertex = 0;
        int vertexCount = 0;
        int firstIndex = 0;
        int indexCount = 0;
        /// The rows it covers at most (all of them for Clear).
        float top = 0;
        float bottom = 0;
    };

    void reset();
    bool empty() const { return _commands.empty(); }
    void addClear(Color4 color);
    void addFill(SDL_FRect rect, Color4 color, bool blend);
    /// An unscaled, untinted copy of a texture's pixels, blended.
    void addCopy(const std::shared_ptr<Texture>& texture, SDL_Rect source, SDL_Point at,
                 std::shared_ptr<const std::vector<SurfaceCopy::Span>> spans = nullptr);
    /// A scaled, tinted copy drawn by hand (only played with a target).
    void addScaled(const std::shared_ptr<Texture>& texture, SDL_Rect source, SDL_Rect area, Color4 color,
                   bool flipX, bool flipY);
    /// A turned sprite drawn by hand (only played with a target).
    void addTurned(const TurnedImage::Shape& shape, SDL_FPoint corner);
    /// Triangles, three indices each, into these vertices.
    void addGeometry(const std::shared_ptr<Texture>& texture, const std::vector<SDL_Vertex>& vertices,
                     const std::vector<int>& indices, bool blend);
    const std::vector<Command>& getCommands() const { return _commands; }
    /// Whether a command reaches any of the rows [top, bottom).
    static bool reaches(const Command& command, float top, float bottom);
    /// Where a software renderer draws: copies go straight into these pixels, whose row 0 is the
    /// output's row `firstRow`.
    struct Target {
        SDL_Surface* rows = nullptr;
        int firstRow = 0;
    };
    /// Plays the commands [first, end) that reach rows [top, bottom) on a renderer; `textures[i]` is
    /// command i's texture on that renderer (a textured command without one is left out). With a
    /// target, what `drawnByHand` names is drawn into it by hand instead (the renderer may then be
    /// null if nothing else is played). Returns the number of SDL calls that failed.
    int play(SDL_Renderer* renderer, const std::vector<SDL_Texture*>& textures, float top, float bottom,
             std::vector<int>& scratch, Target target, size_t first = 0, size_t end = SIZE_MAX) const;
    /// Whether a command played with a target is drawn into it by hand, not through SDL.
    static bool drawnByHand(const Command& command);
    /// Whether a command draws from its texture through SDL when played with or without a target.
    static bool needsTexture(const Command& command, bool withTarget);

private:
    // Whether triangles of these vertices are all of one colour and no two neighbours among them make
    // an upright rectangle.
    static bool isSolid(const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices);
    void drawByHand(const Command& command, Target target) const;

    std::vector<Command> _commands;
    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;
};

} // namespace kite
