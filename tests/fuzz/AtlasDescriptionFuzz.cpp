// The sprite-sheet description: any text is refused with a reason or gives frames each from its
// own line, and a frame that fits the declared picture lies inside it.
#include "AtlasDescription.h"
#include "FuzzCheck.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    kite::AtlasDescription atlas;
    std::string error;
    if (!atlas.parse(text, error)) {
        fuzzCheck(!error.empty(), "a refused description says why");
        return 0;
    }
    int previous = 0;
    for (const kite::AtlasDescription::Frame& f : atlas.frames) {
        fuzzCheck(f.line > previous, "frames come from their own lines, in order");
        previous = f.line;
        if (kite::AtlasDescription::fits(f, atlas.width, atlas.height)) {
            fuzzCheck(f.x >= 0 && f.y >= 0 && f.w > 0 && f.h > 0, "a fitting frame is not empty");
            fuzzCheck(f.x < atlas.width && f.w <= atlas.width - f.x, "a fitting frame is inside the width");
            fuzzCheck(f.y < atlas.height && f.h <= atlas.height - f.y,
                      "a fitting frame is inside the height");
        }
    }
    return 0;
}
