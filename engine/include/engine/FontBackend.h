#pragma once
#include <memory>
#include <string>
#include <vector>

namespace kite {

class Texture;

/// Measures and draws text in font files (paths of the asset folder) at a size in pixels.
class FontBackend {
public:
    /// Line spacing and the height of one line, in pixels.
    struct Metrics {
        int lineSkip = 0;
        int height = 0;
    };
    /// One laid-out line: its text, where it starts and how wide it is, in pixels.
    struct Line {
        std::string text;
        int x = 0;
        int width = 0;
    };
    virtual ~FontBackend() = default;
    /// The metrics of that font at that size; false if the font cannot be opened (logged once).
    virtual bool metrics(const std::string& path, int pixelSize, Metrics& out) = 0;
    /// Width in pixels of one line (0 when empty or not measurable).
    virtual int width(const std::string& path, int pixelSize, const std::string& line) = 0;
    /// A `width` x `height` picture of the lines in white on transparent white, line i starting
    /// `i * lineSkip` pixels from the top; null (logged) on failure.
    virtual std::shared_ptr<Texture> render(const std::string& path, int pixelSize,
                                            const std::vector<Line>& lines, int width, int height,
                                            int lineSkip) = 0;
};

} // namespace kite
