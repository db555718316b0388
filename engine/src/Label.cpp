/*
 * Turns a text into measured lines and, once it is drawn, into a single texture. A change of text,
 * alignment or wrap width runs layout() at once, which drops the old texture, breaks and measures
 * the lines in pixels and sets the content size in points. draw() then has the font backend render
 * those lines and keeps the picture for later frames. An empty list of lines is the shared sign
 * that there is nothing to draw.
 */
#include "engine/Label.h"

#include "engine/Backends.h"
#include "engine/Canvas.h"
#include "engine/Director.h"
#include "engine/Files.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace kite {

namespace {
// Breaks at '\n', and between words where a line would grow wider than `wrapPixels` (0: never).
// A single word wider than the wrap width keeps a line of its own.
std::vector<std::string> breakLines(FontBackend& fonts, const std::string& path, int pixelSize,
                                    const std::string& text, int wrapPixels) {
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
        // Reading word by word drops leading blanks and folds runs of them into one space; text
        // that is not wrapped keeps its spacing.
        while (words >> word) {
            std::string candidate = line.empty() ? word : line + " " + word;
            if (line.empty() || fonts.width(path, pixelSize, candidate) <= wrapPixels) {
                line = candidate;
            } else {
                lines.push_back(line);
                line = word;
            }
        }
        // A blank paragraph has no words but still adds its empty line here, so it keeps its
        // height.
        lines.push_back(line);
    }
    // getline gives no last empty line after a closing '\n'; adding it makes "a\n" two lines.
    if (!text.empty() && text.back() == '\n') {
        lines.emplace_back();
    }
    return lines;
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
    // Everything is cleared first, so each early return below leaves an empty label instead of
    // stale lines.
    _texture.reset();
    _lines.clear();
    _pixelWidth = _pixelHeight = 0;
    setContentSize({});
    FontBackend* fonts = backends().fonts;
    if (fonts == nullptr || _text.empty()) {
        return;
    }
    float scale = Director::instance().getContentScaleFactor();
    _pixelSize = std::max(1, static_cast<int>(std::lround(_fontSize * scale)));
    const std::string path = Files::assetPath(_fontFile);
    FontBackend::Metrics metrics;
    if (!fonts->metrics(path, _pixelSize, metrics)) {
        return;
    }
    int wrapPixels = static_cast<int>(std::lround(_wrapWidth * scale));
    // A wrapped block is at least as wide as the wrap width, so centre and right alignment work
    // against that width and not against the longest line.
    int width = std::max(wrapPixels, 0);
    for (std::string& text : breakLines(*fonts, path, _pixelSize, _text, wrapPixels)) {
        const int lineWidth = fonts->width(path, _pixelSize, text);
        _lines.push_back({std::move(text), 0, lineWidth});
        width = std::max(width, lineWidth);
    }
    // The last line adds its full height, the others their skip: 3 lines with skip 20 and height
    // 18 give 58. Text that is not empty yields at least one line, so size() - 1 cannot wrap
    // around.
    int height = static_cast<int>(_lines.size() - 1) * metrics.lineSkip + metrics.height;
    if (width <= 0 || height <= 0) {
        _lines.clear();
        return;
    }
    // In a block 100 wide, a line of 60 starts at 0, 20 or 40 for left, centre or right.
    for (FontBackend::Line& line : _lines) {
        line.x = _align == TextAlign::Left     ? 0
                 : _align == TextAlign::Center ? (width - line.width) / 2
                                               : width - line.width;
    }
    _pixelWidth = width;
    _pixelHeight = height;
    _lineSkip = metrics.lineSkip;
    setContentSize({width / scale, height / scale});
}

void Label::draw(Canvas& canvas, const Affine& toWorld, float opacity, Color3 color) {
    if (_lines.empty() || backends().fonts == nullptr) {
        return;
    }
    // Only a label that is drawn needs its picture; one that changes every frame while nothing
    // draws costs no rasterising.
    if (_texture == nullptr) {
        _texture = backends().fonts->render(Files::assetPath(_fontFile), _pixelSize, _lines, _pixelWidth,
                                            _pixelHeight, _lineSkip);
        // Clearing the lines stops a failed render from being tried again on each frame; the next
        // layout() allows a new attempt.
        if (_texture == nullptr) {
            _lines.clear();
            return;
        }
    }
    Size size = getContentSize();
    const Rect source{0, 0, static_cast<float>(_pixelWidth), static_cast<float>(_pixelHeight)};
    canvas.addImage(_texture, toWorld, {0, 0, size.width, size.height}, source,
                    Canvas::modulate({}, color, opacity));
}

} // namespace kite
