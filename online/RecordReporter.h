#pragma once
#include "menus/RecordValue.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class User;

// The player's best values for the game server's ten record boards (the statistics slots), kept in
// the settings store until the server has taken them: a value reached offline, before the profile
// was registered or while a report was on its way goes out with the next report. Of each board only
// the best value waits.
class RecordReporter {
public:
    static constexpr int kBoards = 10;

    /// Loads what was waiting at the last save.
    RecordReporter();

    /// The registered profile that reports (not owned; null for none).
    void setUser(const User* user) { _user = user; }
    /// Keeps the value for the board unless a better one waits, then sends what waits. `replay` is
    /// the record (Base64) of the jump a longest-jump value comes from.
    void note(int board, int value, const std::string& replay = "");
    /// Sends everything that waits, once a server and a registered profile are there and no report
    /// is under way. A report the server took, or refused for good, waits no longer; a report with
    /// a value out of range goes again value by value, so that only that value is dropped.
    void send();
    /// The value waiting for that board, if any.
    std::optional<int> waiting(int board) const;

private:
    void answered(long code, const std::vector<RecordValue>& sent);
    void save() const;

    const User* _user = nullptr;
    std::map<int, RecordValue> _waiting;
    bool _sending = false;
    bool _oneByOne = false;
    // An answer that arrives after this reporter is gone is dropped.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};
