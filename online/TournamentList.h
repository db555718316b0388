#pragma once

class PageNavigator;
namespace kite {
class Node;
}

// The tournaments page's list: five tournaments a page, the selected one highlighted, the page
// arrows and the filter of closed tournaments under it.
class TournamentList {
public:
    static constexpr int kTag = 502;
    static constexpr int kPerPage = 5;

    /// Removes the old list and panel from `parent` and builds the list anew. The selection stays
    /// if the selected tournament is on the page shown; otherwise the page's first tournament is
    /// selected and made current.
    static void build(PageNavigator* layer, kite::Node* parent);
};
