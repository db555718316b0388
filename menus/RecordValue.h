#pragma once
#include <string>

/// A best value for one of the game server's record boards; the longest jump's comes with the record
/// of that jump (Base64), which the server plays again before it ranks the value.
struct RecordValue {
    int board = 0;
    int value = 0;
    std::string replay;
};
