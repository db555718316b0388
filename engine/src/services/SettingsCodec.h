#pragma once
#include "engine/Settings.h"

#include <string>
#include <string_view>

namespace kite {

/// The text form of the settings store.
///
/// A header line, one line per key ("<type> <key> <value>", key and value escaped so that a line
/// never holds a raw line break), then a trailer with the number of entries, the byte length and a
/// CRC-32 of everything before it. A file cut short, padded or altered anywhere fails the trailer.
class SettingsCodec {
public:
    /// The whole file for these values.
    static std::string encode(const Settings::Values& values);
    /// Parses a whole file; false (with `why` set and `out` untouched) for anything not complete.
    static bool decode(std::string_view text, Settings::Values& out, std::string& why);
    /// CRC-32 (IEEE polynomial) of the bytes.
    static uint32_t crc32(std::string_view bytes);
};

} // namespace kite
