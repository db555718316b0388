/*
 * Records a frame's drawing as commands and plays them back for a range of rows. The `add` methods
 * store each command with its top and bottom, so that `play` can skip what lies outside the range.
 * Given a target's pixel rows, `play` draws the kinds accepted by `drawnByHand` straight into them
 * and sends the others to SDL, keeping the recorded order between the two. Playing leaves the list
 * unchanged, so one recording can serve several row ranges until `reset`.
 */
#include "render/DrawList.h"

#include "render/ScaledCopy.h"
#include "render/SolidFill.h"
#include "render/Texture.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace kite {

// Clearing a vector keeps its capacity, so the next recording reuses the memory.
void DrawList::reset() {
    _commands.clear();
    _vertices.clear();
    _indices.clear();
}

void DrawList::addClear(Color4 color) {
    Command c;
    c.kind = Command::Kind::Clear;
    c.color = color;
    // Infinite bounds make the clear reach every range of rows.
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

// The copy is not scaled, so the source's height also gives the bottom row. The command shares
// ownership of the texture and spans, keeping them alive until `reset`.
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

// Needs a target with pixel rows when played: `play` draws nothing for this kind through SDL.
void DrawList::addScaled(const std::shared_ptr<Texture>& texture, SDL_Rect source, SDL_Rect area,
                         Color4 color, bool flipX, bool flipY) {
    Command c;
    c.kind = Command::Kind::Scaled;
    c.texture = texture;
    c.source = source;
    c.area = area;
    c.color = color;
    c.flipX = flipX;
    c.flipY = flipY;
    c.top = static_cast<float>(area.y);
    c.bottom = static_cast<float>(area.y + area.h);
    _commands.push_back(c);
}

void DrawList::addTurned(const TurnedImage::Shape& shape, SDL_FPoint corner) {
    Command c;
    c.kind = Command::Kind::Turned;
    c.shape = shape;
    c.corner = corner;
    const SDL_FPoint& a = shape.first;
    const SDL_FPoint& b = shape.second;
    // The corners are `corner`, `corner + a`, `corner + b` and `corner + a + b`, and either edge
    // may point up. With corner.y 20, a.y -4 and b.y 8 the offsets are 0, -4, 8 and 4, so the
    // command spans 16 to 28.
    c.top = corner.y + std::min({0.0f, a.y, b.y, a.y + b.y});
    c.bottom = corner.y + std::max({0.0f, a.y, b.y, a.y + b.y});
    _commands.push_back(c);
}

// The vertices and indices of all geometry share two arrays, and a command keeps its offsets and
// counts. The indices are stored unchanged, still relative to the command's own first vertex, so
// readers must add `firstVertex` to the vertex pointer and not to the indices.
void DrawList::addGeometry(const std::shared_ptr<Texture>& texture, const std::vector<SDL_Vertex>& vertices,
                           const std::vector<int>& indices, bool blend) {
    Command c;
    c.texture = texture;
    c.blend = blend;
    c.firstVertex = static_cast<int>(_vertices.size());
    c.vertexCount = static_cast<int>(vertices.size());
    c.firstIndex = static_cast<int>(_indices.size());
    c.indexCount = static_cast<int>(indices.size());
    // Starting inside out lets the first vertex set both bounds; with no vertices the command
    // reaches no finite range and is skipped.
    c.top = std::numeric_limits<float>::infinity();
    c.bottom = -std::numeric_limits<float>::infinity();
    for (const SDL_Vertex& v : vertices) {
        c.top = std::min(c.top, v.position.y);
        c.bottom = std::max(c.bottom, v.position.y);
    }
    c.solid = texture == nullptr && !blend && isSolid(vertices, indices);
    _vertices.insert(_vertices.end(), vertices.begin(), vertices.end());
    _indices.insert(_indices.end(), indices.begin(), indices.end());
    _commands.push_back(c);
}

// Decides whether `SolidFill` may draw the triangles: one colour throughout, and no two
// consecutive triangles that together form an upright rectangle.
bool DrawList::isSolid(const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices) {
    const SDL_Color c = vertices.empty() ? SDL_Color{} : vertices[0].color;
    for (const SDL_Vertex& v : vertices) {
        if (v.color.r != c.r || v.color.g != c.g || v.color.b != c.b || v.color.a != c.a) {
            return false;
        }
    }
    // SDL's software renderer fills two neighbouring triangles that make an upright rectangle as a
    // rectangle, rounded otherwise; those are left to it.
    for (size_t k = 0; k + 5 < indices.size(); k += 3) {
        // Collects the distinct x and y values of six consecutive indices; a third value of either
        // ends the search. Triangles (0,0) (10,0) (10,5) and (0,0) (10,5) (0,5) give x 0, 10 and y
        // 0, 5, so the whole geometry goes to SDL. The step is one triangle, so that a pair
        // starting at an odd triangle is found too.
        float xs[2];
        float ys[2];
        int nx = 0;
        int ny = 0;
        bool upright = true;
        for (size_t j = k; j < k + 6 && upright; ++j) {
            const SDL_FPoint& p = vertices[indices[j]].position;
            if (std::find(xs, xs + nx, p.x) == xs + nx) {
                upright = nx < 2;
                if (upright) {
                    xs[nx++] = p.x;
                }
            }
            if (std::find(ys, ys + ny, p.y) == ys + ny) {
                upright = upright && ny < 2;
                if (upright) {
                    ys[ny++] = p.y;
                }
            }
        }
        if (upright) {
            return false;
        }
    }
    return true;
}

// For rows 10 to 20, a command ending at 9 still counts and one ending at 8.5 does not.
bool DrawList::reaches(const Command& command, float top, float bottom) {
    // A pixel row counts when its centre lies inside; a row more on each side costs nothing, as SDL
    // cuts everything to the renderer's own rows anyway.
    return command.bottom >= top - 1 && command.top <= bottom + 1;
}

// `needsTexture` and `play` both rely on this answer, so a kind added here must also be handled in
// `drawByHand`.
bool DrawList::drawnByHand(const Command& command) {
    switch (command.kind) {
    case Command::Kind::Clear:
    case Command::Kind::Copy:
    case Command::Kind::Turned:
    case Command::Kind::Scaled:
        return true;
    case Command::Kind::Fill:
        return !command.blend;
    case Command::Kind::Geometry:
        return command.solid;
    }
    return false;
}

// Commands keep the coordinates of the whole picture; `firstRow` tells the drawing functions which
// picture row the target's first row is. The clear fills all the rows given and needs no such
// offset.
void DrawList::drawByHand(const Command& c, Target target) const {
    SDL_Surface& rows = *target.rows;
    switch (c.kind) {
    case Command::Kind::Clear:
        SolidFill::all(rows, SolidFill::pixelOf(rows, {c.color.r, c.color.g, c.color.b, c.color.a}));
        break;
    case Command::Kind::Fill:
        SolidFill::rect(c.rect, rows, target.firstRow,
                        SolidFill::pixelOf(rows, {c.color.r, c.color.g, c.color.b, c.color.a}));
        break;
    case Command::Kind::Copy:
        // A picture whose decoding failed (logged) draws nothing.
        if (SDL_Surface* pixels = c.texture->getSurface()) {
            SurfaceCopy::blend(*pixels, c.source, rows, c.at, target.firstRow, c.spans.get());
        }
        break;
    case Command::Kind::Turned:
        TurnedImage::draw(c.shape, c.corner, rows, target.firstRow, true);
        break;
    case Command::Kind::Scaled:
        if (SDL_Surface* pixels = c.texture->getSurface()) {
            ScaledCopy::draw(*pixels, c.source, c.area, c.color, c.flipX, c.flipY, rows, target.firstRow);
        }
        break;
    case Command::Kind::Geometry: {
        const SDL_Vertex* vertices = _vertices.data() + c.firstVertex;
        const int* indices = _indices.data() + c.firstIndex;
        // One pixel value serves every triangle because `isSolid` found all the vertex colours
        // equal.
        const uint32_t pixel = SolidFill::pixelOf(rows, vertices[indices[0]].color);
        for (int k = 0; k + 2 < c.indexCount; k += 3) {
            SolidFill::triangle(vertices[indices[k]].position, vertices[indices[k + 1]].position,
                                vertices[indices[k + 2]].position, rows, target.firstRow, pixel);
        }
        break;
    }
    }
}

// Hand drawing reads the texture's surface instead, so with a target a copy or scaled picture
// needs no SDL texture, while textured geometry still does.
bool DrawList::needsTexture(const Command& command, bool withTarget) {
    return command.texture != nullptr && !(withTarget && drawnByHand(command));
}

// Returns how many SDL drawing calls failed. `textures` is indexed by command, not packed: entry i
// belongs to command i and is null where there is none. An `end` past the list is cut to its size.
int DrawList::play(SDL_Renderer* renderer, const std::vector<SDL_Texture*>& textures, float top, float bottom,
                   std::vector<int>& scratch, Target target, size_t first, size_t end) const {
    int failures = 0;
    // Whether SDL holds drawing it has not done yet, which lies below what is drawn by hand.
    bool queued = false;
    end = std::min(end, _commands.size());
    for (size_t i = first; i < end; ++i) {
        const Command& c = _commands[i];
        if (!reaches(c, top, bottom)) {
            continue;
        }
        if (target.rows != nullptr && drawnByHand(c)) {
            // SDL batches its drawing while hand drawing writes at once. Without the flush, a
            // blended fill recorded before an opaque one would land on top of it.
            if (queued) {
                failures += SDL_RenderFlush(renderer) != 0;
                queued = false;
            }
            drawByHand(c, target);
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
        case Command::Kind::Copy:
            // Without a texture the copy is left out and not counted as a failure.
            if (textures[i] != nullptr) {
                const SDL_Rect to{c.at.x, c.at.y, c.source.w, c.source.h};
                failures += SDL_RenderCopy(renderer, textures[i], &c.source, &to) != 0;
            }
            break;
        case Command::Kind::Turned:
        case Command::Kind::Scaled:
            // Only ever drawn by hand.
            break;
        case Command::Kind::Geometry: {
            if (c.texture != nullptr && textures[i] == nullptr) {
                break;
            }
            // Only the triangles that reach these rows. Two triangles that SDL may take for one
            // rectangle share their vertices and their rows, so they stay together.
            const SDL_Vertex* vertices = _vertices.data() + c.firstVertex;
            const int* indices = _indices.data() + c.firstIndex;
            // `scratch` is the caller's buffer, emptied for each geometry so that its memory is
            // reused.
            scratch.clear();
            for (int k = 0; k + 2 < c.indexCount; k += 3) {
                const float y0 = vertices[indices[k]].position.y;
                const float y1 = vertices[indices[k + 1]].position.y;
                const float y2 = vertices[indices[k + 2]].position.y;
                Command piece;
                piece.top = std::min({y0, y1, y2});
                piece.bottom = std::max({y0, y1, y2});
                if (reaches(piece, top, bottom)) {
                    // The kept indices still refer to the command's full vertex range, so that
                    // range is passed whole to SDL.
                    scratch.insert(scratch.end(), {indices[k], indices[k + 1], indices[k + 2]});
                }
            }
            if (scratch.empty()) {
                break;
            }
            // With a texture SDL uses the texture's own blend mode, so the renderer's matters only
            // for plain triangles.
            if (c.texture == nullptr) {
                SDL_SetRenderDrawBlendMode(renderer, c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
            }
            failures += SDL_RenderGeometry(renderer, textures[i], vertices, c.vertexCount, scratch.data(),
                                           static_cast<int>(scratch.size())) != 0;
            break;
        }
        }
        // Also set when the case above drew nothing, which costs at most a needless flush.
        queued = true;
    }
    // With a target, drawing done wholly by hand leaves SDL nothing to flush; without one the
    // flush is unconditional.
    if (queued || target.rows == nullptr) {
        failures += SDL_RenderFlush(renderer) != 0;
    }
    return failures;
}

} // namespace kite
