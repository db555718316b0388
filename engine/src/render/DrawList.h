#pragma once
#include "engine/Types.h"
#include "render/SurfaceCopy.h"
#include "render/TurnedImage.h"

#include <SDL.h>

#include <memory>
#include <vector>

namespace kite {

class Texture;

/// A frame's drawing in pixels, kept so that it can be played on several renderers, each drawing
/// its own band of rows of one output.
///
/// A band's renderer gets every command that reaches its rows with the coordinates of the whole
/// output, so that SDL's fixed-point and texel maths, and with them the pixels, are those of one
/// renderer drawing everything.
class DrawList {
public:
    struct Command {
        enum class Kind { Clear, Fill, Geometry, Copy, Turned };
        Kind kind = Kind::Geometry;
        /// Clear and Fill.
        Color4 color;
        /// Fill.
        SDL_FRect rect{};
        /// Fill and untextured geometry: false writes the colours as they are.
        bool blend = true;
        /// Geometry (null fills with the vertex colours) and Copy.
        std::shared_ptr<Texture> texture;
        /// Copy: the texture's pixels, their top left on the output, and the transparent parts of
        /// the texture's rows if known.
        SDL_Rect source{};
        SDL_Point at{};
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
    /// Plays the commands that reach rows [top, bottom) on a renderer; `textures[i]` is command i's
    /// texture on that renderer (a textured command without one is left out). With a target, copies
    /// and turned sprites are blended into it by hand and need no texture. Returns the number of SDL calls
    /// that failed.
    int play(SDL_Renderer* renderer, const std::vector<SDL_Texture*>& textures, float top, float bottom,
             std::vector<int>& scratch, Target target) const;
    /// Whether a command draws from its texture through SDL when played with or without a target.
    static bool needsTexture(const Command& command, bool withTarget);

private:
    std::vector<Command> _commands;
    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;
};

} // namespace kite
