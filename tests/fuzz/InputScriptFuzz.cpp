// The input script of headless runs: any text is either refused with a message and no items, or
// gives items in frame order with frames from 0, finite points and known keys.
#include "FuzzCheck.h"
#include "engine/InputScript.h"

#include <cmath>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string script(reinterpret_cast<const char*>(data), size);
    std::vector<kite::InputItem> items{kite::InputItem{}};
    std::string error;
    if (!kite::InputScript::parse(script, items, error)) {
        fuzzCheck(!error.empty() && items.empty(), "a refused script says why and gives nothing");
        return 0;
    }
    for (size_t i = 0; i < items.size(); ++i) {
        const kite::InputItem& item = items[i];
        fuzzCheck(item.frame >= 0, "frames start at 0");
        fuzzCheck(i == 0 || items[i - 1].frame <= item.frame, "items come in frame order");
        fuzzCheck(std::isfinite(item.point.x) && std::isfinite(item.point.y), "points are finite");
        fuzzCheck(item.kind != kite::InputItem::Kind::Key || item.key != kite::Key::Unknown,
                  "keys are known");
    }
    return 0;
}
