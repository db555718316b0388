#pragma once
#include <optional>
#include <string>
#include <vector>

// The tournament the game was opened on (`--tournament ID`; the browser page passes its ?t=ID): the
// splash leads to the tournaments (or, first, the sign-up) instead of the main page, and the list
// shows that tournament chosen once it holds it. Used once.
class StartTournament {
public:
    /// Takes `--tournament ID` out of `args`; false with a message for a missing or bad id.
    static bool take(std::vector<char*>& args, std::string& error);
    /// The id still to be shown, if any.
    static std::optional<int> pending();
    /// Marks it shown.
    static void done();
};
