// The settings file format: any bytes either decode into values that encode back to a file that
// decodes to the same values, or are refused with a reason and leave the output untouched.
//
// The first byte chooses how the rest is read: even, as a whole file; odd, as the header and the
// entry lines only, closed here with a right trailer, so that mutations get past the checksum to
// the entries.
#include "FuzzCheck.h"
#include "services/SettingsCodec.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <string>

namespace {
std::string withTrailer(std::string body) {
    const size_t lines = static_cast<size_t>(std::count(body.begin(), body.end(), '\n'));
    char trailer[64];
    std::snprintf(trailer, sizeof trailer, "end %zu %zu %08" PRIx32 "\n", lines > 0 ? lines - 1 : 0,
                  body.size(), kite::SettingsCodec::crc32(body));
    return body + trailer;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) {
        return 0;
    }
    std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::string text = (data[0] & 1) ? withTrailer(rest) : rest;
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
