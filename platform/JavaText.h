#pragma once
#include <string>
#include <string_view>

// Texts between the game (UTF-8) and Java (UTF-16). The JVM's own UTF-8 calls speak a modified
// UTF-8 that cuts a text at its first character outside the 16-bit range and mangles stray bytes,
// so the bridge converts both ways itself. Malformed input becomes U+FFFD, never lost text after it.
class JavaText {
public:
    /// UTF-8 to UTF-16; each byte that does not start a well-formed sequence becomes U+FFFD.
    static std::u16string fromUtf8(std::string_view text);
    /// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD.
    static std::string toUtf8(std::u16string_view text);
};
