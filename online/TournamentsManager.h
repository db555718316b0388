#pragma once
#include "online/Tournament.h"

// The player's tournaments for the whole run. Until the online game is built it knows no
// tournaments, so there is nothing to save and no current tournament.
class TournamentsManager {
public:
    /// Writes the tournaments under "STORED_TOURNAMENTS"; with no tournaments it writes nothing.
    void saveToSettingsFile();
    /// The tournament that tournament jumps count for, or null.
    Tournament* currentTournament() const { return _current; }

private:
    Tournament* _current = nullptr;
};
