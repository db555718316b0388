#pragma once
#include <cstddef>
#include <string>

class PageNavigator;
class Tournament;
namespace kite {
class Node;
}

// The tournaments page's panel: the selected tournament's title, dates, description, sponsor, the
// player's position and the standings, and the buttons to practise or jump for real.
class TournamentPanel {
public:
    static constexpr int kTag = 501;
    /// Standings rows the panel has room for.
    static constexpr size_t kShownRows = 4;

    /// Replaces the panel in `parent` with one for the selected tournament (none without one).
    static void build(PageNavigator* layer, kite::Node* parent);
    /// The player's position line.
    static std::string positionLine(const Tournament& tournament);
    /// The jump button's label and whether it is enabled.
    static std::string jumpButtonText(const Tournament& tournament, bool& enabled);
};
