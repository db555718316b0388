#pragma once
#include "engine/Touch.h"
#include "engine/Types.h"

#include <string>
#include <vector>

namespace kite {

/// One scripted input of a headless run.
struct InputItem {
    enum class Kind { Down, Move, Up, Key, Text };
    int frame = 0;
    Kind kind = Kind::Up;
    /// Design points, origin bottom left (Down and Move).
    Vec2 point;
    Key key = Key::Unknown;
    std::string text;
};

/// The input script of headless runs: items `FRAME:down:X:Y`, `FRAME:move:X:Y`, `FRAME:up`,
/// `FRAME:key:NAME` and `FRAME:text:TEXT`, separated by white space. TEXT may carry %XX escapes
/// (%20 for a space).
class InputScript {
public:
    /// Parses a script into items ordered by frame (the script's order within a frame); false with
    /// a message naming the bad item.
    static bool parse(const std::string& script, std::vector<InputItem>& out, std::string& error);
    /// The key of a script name ("back", "space", "up", "f11" ...), or Key::Unknown.
    static Key keyByName(const std::string& name);
};

} // namespace kite
