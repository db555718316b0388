// The settings file format: any bytes either decode into values that encode back to a file that
// decodes to the same values, or are refused with a reason and leave the output untouched.
#include "FuzzCheck.h"
#include "services/SettingsCodec.h"

#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    kite::Settings::Values values{{"untouched", 1}};
    std::string why;
    if (!kite::SettingsCodec::decode(text, values, why)) {
        fuzzCheck(!why.empty(), "a refused file has a reason");
        fuzzCheck(values.size() == 1 && values.count("untouched") == 1, "a refused file changes nothing");
        return 0;
    }
    const std::string encoded = kite::SettingsCodec::encode(values);
    kite::Settings::Values again;
    fuzzCheck(kite::SettingsCodec::decode(encoded, again, why), "an encoded file decodes");
    // Compared as text: a stored NaN is a value too, and NaN != NaN.
    fuzzCheck(kite::SettingsCodec::encode(again) == encoded, "values survive a round trip");
    return 0;
}
