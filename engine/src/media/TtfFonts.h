#pragma once
#include "engine/FontBackend.h"
#include "media/LabelPictures.h"

namespace kite {

/// Text measured and drawn with SDL_ttf, the fonts kept open in the font cache and the pictures of
/// texts drawn before kept too.
class TtfFonts : public FontBackend {
public:
    bool metrics(const std::string& path, int pixelSize, Metrics& out) override;
    int width(const std::string& path, int pixelSize, const std::string& line) override;
    std::shared_ptr<Texture> render(const std::string& path, int pixelSize, const std::vector<Line>& lines,
                                    int width, int height, int lineSkip) override;

private:
    LabelPictures _pictures;
};

} // namespace kite
