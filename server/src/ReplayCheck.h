#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace vorlo::server {

// A counted jump played again from its record, by the same rules the game plays it with.
class ReplayCheck {
public:
    struct Played {
        double distance = 0;
        double points = 0;
    };

    /// Plays the record (Base64) of jump `jump` of `tournament` uploaded with `secret`: on the
    /// tournament's hill, from the seed the secret gives that jump, to its end. The reason it is
    /// refused, or nothing with what it flew in `out`.
    static std::optional<std::string> play(const std::string& base64, const std::string& secret,
                                           int64_t tournament, int jump, Played& out);
    /// Plays the record (Base64) of a jump whose seed was the game's to choose (a classic game's),
    /// on the XL hill, to its end: the reason it is refused, or nothing with what it flew in `out`.
    static std::optional<std::string> playFreeJump(const std::string& base64, Played& out);
};

} // namespace vorlo::server
