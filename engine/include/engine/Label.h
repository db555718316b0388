#pragma once
#include "engine/FontBackend.h"
#include "engine/Node.h"

#include <memory>
#include <string>
#include <vector>

namespace kite {

class Texture;

/// A text in a TrueType font of the asset folder ("Dosis-Bold.otf"). Lines break at '\n' and, with a
/// wrap width, between words. The content size is the size of the laid-out text in points; without
/// an installed font backend it is zero. The text is drawn into its picture when first drawn.
class Label : public Node {
public:
    /// A label; `wrapWidth` 0 means no wrapping.
    static std::shared_ptr<Label> create(const std::string& text, const std::string& fontFile, float fontSize,
                                         float wrapWidth = 0, TextAlign align = TextAlign::Left);
    Label(const std::string& text, const std::string& fontFile, float fontSize, float wrapWidth,
          TextAlign align);
    ~Label() override;
    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    void setAlignment(TextAlign align);
    TextAlign getAlignment() const { return _align; }
    void setWrapWidth(float width);
    float getFontSize() const { return _fontSize; }
    const std::string& getFontFile() const { return _fontFile; }
    void draw(Canvas& canvas, const Affine& toWorld, float opacity, Color3 color) override;

private:
    void layout();
    std::string _text;
    std::vector<FontBackend::Line> _lines;
    int _pixelSize = 0;
    int _pixelWidth = 0;
    int _pixelHeight = 0;
    int _lineSkip = 0;
    std::string _fontFile;
    float _fontSize;
    float _wrapWidth;
    TextAlign _align;
    std::shared_ptr<Texture> _texture;
};

} // namespace kite
