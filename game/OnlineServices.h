#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct ICloudValues;
class RecordReporter;
class TournamentsManager;
class User;

// The online services as the game manager uses them: the tournament a counted jump is played in,
// the record boards and the player's profile, and what the HUD says of them. They live above the game; the
// application hands the manager an implementation (GameParts). The objects themselves are passed on, unused
// here, to the pages and the HUD that show them.
class OnlineServices {
public:
    virtual ~OnlineServices() = default;

    virtual TournamentsManager* get_tournamentsManager() const = 0;
    virtual User* get_user() const = 0;
    virtual RecordReporter* get_recordReporter() const = 0;

    /// The seed of the next counted jump of the tournament played, while it has jumps left.
    virtual std::optional<uint64_t> countedJumpSeed() const = 0;
    /// The id of the tournament played, if one is.
    virtual std::optional<int> currentTournamentId() const = 0;
    /// The tournament played as the HUD names it: its title and which of its jumps is played
    /// (1-based) of how many.
    struct TournamentRound {
        std::string title;
        int jump;
        int jumps;
    };
    virtual std::optional<TournamentRound> currentRound() const = 0;
    /// The sponsor ids of the tournament played (none without one).
    virtual std::vector<int> tournamentBanners() const = 0;
    /// The profile's nickname.
    virtual std::string nickname() const = 0;
    /// A value for a record board; `replay` is the record of the jump it comes from, or "".
    virtual void noteRecord(int board, int value, const std::string& replay) = 0;
    /// Writes the tournaments and the profile to the settings store.
    virtual void save() = 0;
    /// The profile's part of the values kept in the cloud.
    virtual void fillCloudProfile(ICloudValues& cloud) const = 0;
};
