#pragma once
#include "menus/BoardAnswer.h"

#include <string>

class PageNavigator;
namespace kite {
class Node;
}

// The statistics page's view of one of the game server's record boards: its top rows with place,
// nickname and value, the player's own row marked (and added below the top when it is not in it),
// or a plain word of why there is no board to show. A tap anywhere closes it.
class RecordBoardPanel {
public:
    static constexpr int kTag = 601;
    static constexpr int kDrawOrder = 400;

    /// Opens the panel of that board (a statistics slot) over the page, asking the server for it.
    static void show(PageNavigator* layer, int board, const std::string& title);
    /// Fills an open panel with an answer; an answer about another board changes nothing.
    static void fill(kite::Node* panel, int board, const BoardAnswer& answer, bool registered);
    /// A board's value as the panel shows it: metres, experience points or points.
    static std::string valueText(int board, int value);
};
