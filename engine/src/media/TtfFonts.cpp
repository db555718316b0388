#include "media/TtfFonts.h"

#include "engine/Log.h"
#include "render/FontCache.h"
#include "render/Texture.h"

#include <algorithm>
#include <cstdint>
#include <string>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace kite {

namespace {
// Lays white glyphs into the picture by coverage, so that overlapping line boxes neither darken
// the edges nor lose alpha; the label's colour tints them when drawn. Only the line's alpha is
// read, straight from its pixels when they have four bytes and an alpha channel.
void stamp(SDL_Surface* into, SDL_Surface* line, int x, int y) {
    SDL_Surface* converted = nullptr;
    if (line->format->BytesPerPixel != 4 || line->format->Amask == 0) {
        converted = SDL_ConvertSurfaceFormat(line, SDL_PIXELFORMAT_RGBA32, 0);
        if (converted == nullptr) {
            return;
        }
        line = converted;
    }
    const uint32_t alphaMask = line->format->Amask;
    const int alphaShift = line->format->Ashift;
    // The columns of the line inside the picture.
    const int first = std::max(0, -x);
    const int end = std::min(line->w, into->w - x);
    for (int row = 0; row < line->h; ++row) {
        int ty = y + row;
        if (ty < 0 || ty >= into->h || first >= end) {
            continue;
        }
        const auto* src =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(line->pixels) + row * line->pitch);
        auto* dst = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(into->pixels) + ty * into->pitch);
        int col = first;
#ifdef __SSE2__
        // With the alpha in the top byte of both, the larger of two alphas is that of the bytes.
        if (alphaMask == 0xff000000u) {
            const __m128i alphas = _mm_set1_epi32(static_cast<int>(0xff000000u));
            const __m128i white = _mm_set1_epi32(0x00ffffff);
            for (; col + 4 <= end; col += 4) {
                const __m128i s =
                    _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + col)), alphas);
                auto* p = reinterpret_cast<__m128i*>(dst + x + col);
                const __m128i d = _mm_and_si128(_mm_loadu_si128(p), alphas);
                _mm_storeu_si128(p, _mm_or_si128(_mm_max_epu8(s, d), white));
            }
        }
#endif
        for (; col < end; ++col) {
            auto* px = reinterpret_cast<uint8_t*>(dst + x + col);
            px[0] = px[1] = px[2] = 255;
            px[3] = std::max(px[3], static_cast<uint8_t>((src[col] & alphaMask) >> alphaShift));
        }
    }
    SDL_FreeSurface(converted);
}

// Everything a text's picture is made of, each text led by its length so that no two differ only in
// where one ends.
std::string keyOf(const std::string& path, int pixelSize, const std::vector<FontBackend::Line>& lines,
                  int width, int height, int lineSkip) {
    std::string key = path;
    for (int v : {pixelSize, width, height, lineSkip}) {
        key += ' ' + std::to_string(v);
    }
    for (const FontBackend::Line& line : lines) {
        key += ' ' + std::to_string(line.x) + ' ' + std::to_string(line.width) + ' ' +
               std::to_string(line.text.size()) + ':' + line.text;
    }
    return key;
}
} // namespace

bool TtfFonts::metrics(const std::string& path, int pixelSize, Metrics& out) {
    TTF_Font* font = FontCache::instance().get(path, pixelSize);
    if (font == nullptr) {
        return false;
    }
    out.lineSkip = TTF_FontLineSkip(font);
    out.height = TTF_FontHeight(font);
    return true;
}

int TtfFonts::width(const std::string& path, int pixelSize, const std::string& line) {
    TTF_Font* font = FontCache::instance().get(path, pixelSize);
    int w = 0;
    int h = 0;
    // No font, an empty line and a failed measurement all count as width 0.
    if (font == nullptr || line.empty() || TTF_SizeUTF8(font, line.c_str(), &w, &h) != 0) {
        return 0;
    }
    return w;
}

std::shared_ptr<Texture> TtfFonts::render(const std::string& path, int pixelSize,
                                          const std::vector<Line>& lines, int width, int height,
                                          int lineSkip) {
    const std::string key = keyOf(path, pixelSize, lines, width, height, lineSkip);
    if (std::shared_ptr<Texture> kept = _pictures.find(key)) {
        return kept;
    }
    TTF_Font* font = FontCache::instance().get(path, pixelSize);
    if (font == nullptr) {
        return nullptr;
    }
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (picture == nullptr) {
        log("Label: cannot make a %dx%d picture for \"%s\"", width, height,
            lines.empty() ? "" : lines.front().text.c_str());
        return nullptr;
    }
    // Transparent white, so that linear filtering at glyph edges blends towards the text colour.
    SDL_FillRect(picture, nullptr, SDL_MapRGBA(picture->format, 255, 255, 255, 0));
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].width == 0) {
            continue;
        }
        SDL_Surface* rendered =
            TTF_RenderUTF8_Blended(font, lines[i].text.c_str(), SDL_Color{255, 255, 255, 255});
        if (rendered == nullptr) {
            log("Label: cannot render \"%s\": %s", lines[i].text.c_str(), TTF_GetError());
            continue;
        }
        stamp(picture, rendered, lines[i].x, static_cast<int>(i) * lineSkip);
        SDL_FreeSurface(rendered);
    }
    std::shared_ptr<Texture> made = Texture::fromSurface(picture);
    _pictures.add(key, made);
    return made;
}

} // namespace kite
