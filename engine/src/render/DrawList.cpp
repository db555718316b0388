/*
 * Records drawing commands in order and plays them back onto a renderer, limited to a range of
 * rows. Each add method stores the top and bottom its command covers, and play uses them to skip
 * what lies outside the range. Geometry from different commands shares one vertex and one index
 * array, with each command keeping its own section. Playing leaves the list unchanged, so the same
 * list can be played again for other rows; copies and turned images can be drawn straight into
 * memory when a target is given.
 */
#include "render/DrawList.h"

#include "render/Texture.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace kite {

void DrawList::reset() {
    _commands.clear();
    _vertices.clear();
    _indices.clear();
}

void DrawList::addClear(Color4 color) {
    Command c;
    c.kind = Command::Kind::Clear;
    c.color = color;
    // A clear covers the whole surface, so its endless range makes it reach whichever rows are
    // played.
    c.top = -std::numeric_limits<float>::infinity();
    c.bottom = std::numeric_limits<float>::infinity();
    _commands.push_back(c);
}

void DrawList::addFill(SDL_FRect rect, Color4 color, bool blend) {
    Command c;
    c.kind = Command::Kind::Fill;
    c.color = color;
    c.rect = rect;
    c.blend = blend;
    c.top = rect.y;
    c.bottom = rect.y + rect.h;
    _commands.push_back(c);
}

void DrawList::addCopy(const std::shared_ptr<Texture>& texture, SDL_Rect source, SDL_Point at,
                       std::shared_ptr<const std::vector<SurfaceCopy::Span>> spans) {
    Command c;
    c.kind = Command::Kind::Copy;
    c.texture = texture;
    c.source = source;
    c.at = at;
    c.spans = std::move(spans);
    c.top = static_cast<float>(at.y);
    c.bottom = static_cast<float>(at.y + source.h);
    _commands.push_back(c);
}

void DrawList::addTurned(const TurnedImage::Shape& shape, SDL_FPoint corner) {
    Command c;
    c.kind = Command::Kind::Turned;
    c.shape = shape;
    c.corner = corner;
    const SDL_FPoint& a = shape.first;
    const SDL_FPoint& b = shape.second;
    // The four corners lie at 0, a, b and a + b from the given corner. With a.y 10 and b.y -4 the
    // offsets are 0, 10, -4 and 6, so the range runs from 4 above the corner to 10 below it.
    c.top = corner.y + std::min({0.0f, a.y, b.y, a.y + b.y});
    c.bottom = corner.y + std::max({0.0f, a.y, b.y, a.y + b.y});
    _commands.push_back(c);
}

void DrawList::addGeometry(const std::shared_ptr<Texture>& texture, const std::vector<SDL_Vertex>& vertices,
                           const std::vector<int>& indices, bool blend) {
    Command c;
    c.texture = texture;
    c.blend = blend;
    // The indices are stored unchanged and count from this command's first vertex, not from the
    // start of the shared array; play adds the offset to the pointer instead.
    c.firstVertex = static_cast<int>(_vertices.size());
    c.vertexCount = static_cast<int>(vertices.size());
    c.firstIndex = static_cast<int>(_indices.size());
    c.indexCount = static_cast<int>(indices.size());
    // The range starts inside out, so the first vertex sets both ends. With no vertices it stays
    // that way and reaches no finite rows.
    c.top = std::numeric_limits<float>::infinity();
    c.bottom = -std::numeric_limits<float>::infinity();
    for (const SDL_Vertex& v : vertices) {
        c.top = std::min(c.top, v.position.y);
        c.bottom = std::max(c.bottom, v.position.y);
    }
    _vertices.insert(_vertices.end(), vertices.begin(), vertices.end());
    _indices.insert(_indices.end(), indices.begin(), indices.end());
    _commands.push_back(c);
}

// For rows 100 to 200, a command that ends at 99 is still played and one that ends at 98 is
// skipped.
bool DrawList::reaches(const Command& command, float top, float bottom) {
    // A pixel row counts when its centre lies inside; a row more on each side costs nothing, as SDL
    // cuts everything to the renderer's own rows anyway.
    return command.bottom >= top - 1 && command.top <= bottom + 1;
}

// Tells whether play will read an SDL texture for the command. With target rows, copies and turned
// images are drawn from pixels in memory and need none.
bool DrawList::needsTexture(const Command& command, bool withTarget) {
    const bool byHand = command.kind == Command::Kind::Copy || command.kind == Command::Kind::Turned;
    return command.texture != nullptr && !(withTarget && byHand);
}

// Plays the commands in the order they were added and returns how many SDL calls failed; a failure
// does not stop the rest. The textures are matched by command index, so the vector needs a slot
// for each command, null where there is no texture.
int DrawList::play(SDL_Renderer* renderer, const std::vector<SDL_Texture*>& textures, float top, float bottom,
                   std::vector<int>& scratch, Target target) const {
    int failures = 0;
    for (size_t i = 0; i < _commands.size(); ++i) {
        const Command& c = _commands[i];
        if (!reaches(c, top, bottom)) {
            continue;
        }
        switch (c.kind) {
        case Command::Kind::Clear:
            SDL_SetRenderDrawColor(renderer, c.color.r, c.color.g, c.color.b, c.color.a);
            failures += SDL_RenderClear(renderer) != 0;
            break;
        case Command::Kind::Fill:
            SDL_SetRenderDrawBlendMode(renderer, c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer, c.color.r, c.color.g, c.color.b, c.color.a);
            failures += SDL_RenderFillRectF(renderer, &c.rect) != 0;
            break;
        case Command::Kind::Copy: {
            if (target.rows != nullptr) {
                // A picture whose decoding failed (logged) draws nothing.
                if (SDL_Surface* pixels = c.texture->getSurface()) {
                    // What SDL has queued lies below.
                    failures += SDL_RenderFlush(renderer) != 0;
                    SurfaceCopy::blend(*pixels, c.source, *target.rows, c.at, target.firstRow, c.spans.get());
                }
            } else if (textures[i] != nullptr) {
                const SDL_Rect to{c.at.x, c.at.y, c.source.w, c.source.h};
                failures += SDL_RenderCopy(renderer, textures[i], &c.source, &to) != 0;
            }
            break;
        }
        case Command::Kind::Turned:
            if (target.rows != nullptr) {
                // SDL only queues its drawing, while the image is written to memory at once.
                // Without the flush, older commands would land on top of it.
                failures += SDL_RenderFlush(renderer) != 0;
                TurnedImage::draw(c.shape, c.corner, *target.rows, target.firstRow, true);
            }
            break;
        case Command::Kind::Geometry: {
            // The texture is wanted but could not be had. Passing null on would draw the triangles
            // as plain colour, so they are left out.
            if (c.texture != nullptr && textures[i] == nullptr) {
                break;
            }
            // Only the triangles that reach these rows. Two triangles that SDL may take for one
            // rectangle share their vertices and their rows, so they stay together.
            const SDL_Vertex* vertices = _vertices.data() + c.firstVertex;
            const int* indices = _indices.data() + c.firstIndex;
            // The caller's vector is reused between commands, which saves an allocation for each;
            // its old content is dropped here.
            scratch.clear();
            // Takes whole triangles only: with 8 indices it handles 0 to 5 and ignores the last
            // two.
            for (int k = 0; k + 2 < c.indexCount; k += 3) {
                const float y0 = vertices[indices[k]].position.y;
                const float y1 = vertices[indices[k + 1]].position.y;
                const float y2 = vertices[indices[k + 2]].position.y;
                Command piece;
                piece.top = std::min({y0, y1, y2});
                piece.bottom = std::max({y0, y1, y2});
                if (reaches(piece, top, bottom)) {
                    scratch.insert(scratch.end(), {indices[k], indices[k + 1], indices[k + 2]});
                }
            }
            // Stops here because SDL_RenderGeometry, given a null index pointer, would take the
            // vertices in sequence, and an empty vector may hand out just that.
            if (scratch.empty()) {
                break;
            }
            // The renderer's blend mode applies only to untextured triangles; textured ones follow
            // the mode set on their texture.
            if (c.texture == nullptr) {
                SDL_SetRenderDrawBlendMode(renderer, c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
            }
            failures += SDL_RenderGeometry(renderer, textures[i], vertices, c.vertexCount, scratch.data(),
                                           static_cast<int>(scratch.size())) != 0;
            break;
        }
        }
    }
    // Carries out what is still queued, so the rows are complete on return and a late error is
    // still counted.
    failures += SDL_RenderFlush(renderer) != 0;
    return failures;
}

} // namespace kite
