#include "engine/Label.h"

#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "render/FontCache.h"
#include "render/RenderContext.h"
#include "render/Texture.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

namespace kite {

namespace {
int textWidth(TTF_Font* font, const std::string& text) {
    int w = 0;
    int h = 0;
    if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) {
        return 0;
    }
    return w;
}

// Breaks at '\n', and between words where a line would grow wider than `wrapPixels` (0: never).
// A single word wider than the wrap width keeps a line of its own.
std::vector<std::string> breakLines(TTF_Font* font, const std::string& text, int wrapPixels) {
    std::vector<std::string> lines;
    std::istringstream paragraphs(text);
    std::string paragraph;
    while (std::getline(paragraphs, paragraph)) {
        if (wrapPixels <= 0) {
            lines.push_back(paragraph);
            continue;
        }
        std::istringstream words(paragraph);
        std::string word, line;
        while (words >> word) {
            std::string candidate = line.empty() ? word : line + " " + word;
            if (line.empty() || textWidth(font, candidate) <= wrapPixels) {
                line = candidate;
            } else {
                lines.push_back(line);
                line = word;
            }
        }
        lines.push_back(line);
    }
    if (!text.empty() && text.back() == '\n') {
        lines.emplace_back();
    }
    return lines;
}

// Lays white glyphs into the picture by coverage, so that overlapping line boxes neither darken
// the edges nor lose alpha; the label's colour tints them when drawn.
void stamp(SDL_Surface* into, SDL_Surface* line, int x, int y) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(line, SDL_PIXELFORMAT_RGBA32, 0);
    if (rgba == nullptr) {
        return;
    }
    for (int row = 0; row < rgba->h; ++row) {
        int ty = y + row;
        if (ty < 0 || ty >= into->h) {
            continue;
        }
        const uint8_t* src = static_cast<const uint8_t*>(rgba->pixels) + row * rgba->pitch;
        uint8_t* dst = static_cast<uint8_t*>(into->pixels) + ty * into->pitch;
        for (int col = 0; col < rgba->w; ++col) {
            int tx = x + col;
            if (tx < 0 || tx >= into->w) {
                continue;
            }
            uint8_t* px = dst + 4 * tx;
            px[0] = px[1] = px[2] = 255;
            px[3] = std::max(px[3], src[4 * col + 3]);
        }
    }
    SDL_FreeSurface(rgba);
}
} // namespace

std::shared_ptr<Label> Label::create(const std::string& text, const std::string& fontFile, float fontSize,
                                     float wrapWidth, TextAlign align) {
    return std::make_shared<Label>(text, fontFile, fontSize, wrapWidth, align);
}

Label::Label(const std::string& text, const std::string& fontFile, float fontSize, float wrapWidth,
             TextAlign align)
    : _text(text), _fontFile(fontFile), _fontSize(fontSize), _wrapWidth(wrapWidth), _align(align) {
    setAnchorPoint({0.5f, 0.5f});
    layout();
}

Label::~Label() = default;

void Label::setString(const std::string& text) {
    if (text != _text) {
        _text = text;
        layout();
    }
}

void Label::setAlignment(TextAlign align) {
    if (align != _align) {
        _align = align;
        layout();
    }
}

void Label::setWrapWidth(float width) {
    if (width != _wrapWidth) {
        _wrapWidth = width;
        layout();
    }
}

void Label::layout() {
    _texture.reset();
    setContentSize({});
    float scale = Director::instance().getContentScaleFactor();
    int pixelSize = std::max(1, static_cast<int>(std::lround(_fontSize * scale)));
    TTF_Font* font = FontCache::instance().get(Files::assetPath(_fontFile), pixelSize);
    if (font == nullptr || _text.empty()) {
        return;
    }
    int wrapPixels = static_cast<int>(std::lround(_wrapWidth * scale));
    std::vector<std::string> lines = breakLines(font, _text, wrapPixels);
    std::vector<int> widths;
    int width = std::max(wrapPixels, 0);
    for (const std::string& line : lines) {
        widths.push_back(textWidth(font, line));
        width = std::max(width, widths.back());
    }
    int skip = TTF_FontLineSkip(font);
    int height = static_cast<int>(lines.size() - 1) * skip + TTF_FontHeight(font);
    if (width <= 0 || height <= 0) {
        return;
    }
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (picture == nullptr) {
        log("Label: cannot make a %dx%d picture for \"%s\"", width, height, _text.c_str());
        return;
    }
    // Transparent white, so that linear filtering at glyph edges blends towards the text colour.
    SDL_FillRect(picture, nullptr, SDL_MapRGBA(picture->format, 255, 255, 255, 0));
    for (size_t i = 0; i < lines.size(); ++i) {
        if (widths[i] == 0) {
            continue;
        }
        SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, lines[i].c_str(), SDL_Color{255, 255, 255, 255});
        if (rendered == nullptr) {
            log("Label: cannot render \"%s\": %s", lines[i].c_str(), TTF_GetError());
            continue;
        }
        int x = _align == TextAlign::Left     ? 0
                : _align == TextAlign::Center ? (width - widths[i]) / 2
                                              : width - widths[i];
        stamp(picture, rendered, x, static_cast<int>(i) * skip);
        SDL_FreeSurface(rendered);
    }
    _texture = Texture::fromSurface(picture);
    setContentSize({width / scale, height / scale});
}

void Label::draw(RenderContext& ctx, const Affine& toWorld, float opacity, Color3 color) {
    if (_texture == nullptr) {
        return;
    }
    Size size = getContentSize();
    SDL_FRect source{0, 0, static_cast<float>(_texture->getWidth()),
                     static_cast<float>(_texture->getHeight())};
    ctx.addImage(_texture, toWorld, {0, 0, size.width, size.height}, source,
                 RenderContext::modulate({}, color, opacity));
}

} // namespace kite
