#pragma once
#include <string>
#include <vector>

// One row of a record board: the place from 0, the player's nickname and best value.
struct BoardRow {
    int place = 0;
    std::string username;
    int value = 0;
};

// The server's answer about one of the ten record boards (the statistics slots' order).
struct BoardAnswer {
    long code = -1;  // the HTTP status, -1 without a connection
    bool ok = false; // a whole board came
    int board = -1;
    std::vector<BoardRow> rows; // best first
    int total = 0;              // players on the board
    int place = -1;             // the asker's place from 0, -1 when not on it
    int value = 0;              // the asker's best value there
};
