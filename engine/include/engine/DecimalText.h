#pragma once
#include <string>

namespace kite {

/// Decimal numbers in the plain form a command line or a script holds ("0.25", "-3", "1e-3"): no
/// space, no leading '+', no hexadecimal, no "inf" or "nan". (The browser build's standard library
/// has no floating-point std::from_chars.)
class DecimalText {
public:
    /// The whole of `text` as a number; false if it is anything more or less, or out of range.
    static bool parse(const std::string& text, double& out);
    /// As `parse`, into a float; false out of the float's range.
    static bool parse(const std::string& text, float& out);
};

} // namespace kite
