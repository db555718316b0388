#pragma once
#include <string>
#include <utility>
#include <vector>

namespace kite {

/// The text of an atlas description (see SpriteFrameCache): a first line
/// `atlas 1 <picture file> <width> <height>`, then `frame <name> <x> <y> <w> <h>` lines. Lines
/// starting with '#' and empty lines are ignored.
class AtlasDescription {
public:
    struct Frame {
        std::string name;
        int x = 0, y = 0, w = 0, h = 0;
        /// Line number in the text, from 1.
        int line = 0;
    };

    /// Reads a whole description; false with `error` if the first line is missing or wrong. Frame
    /// lines that do not read are skipped, each listed in `badLines`.
    bool parse(const std::string& text, std::string& error);
    /// Whether the frame is a non-empty rectangle inside a picture of that size; sums are taken in
    /// a type no pixel numbers can overflow.
    static bool fits(const Frame& frame, int width, int height);

    std::string picture;
    int width = 0;
    int height = 0;
    std::vector<Frame> frames;
    /// Line number and text of every frame line that did not read.
    std::vector<std::pair<int, std::string>> badLines;
};

} // namespace kite
