#include "online/RecordReporter.h"

#include "engine/Settings.h"
#include "online/ServerConfig.h"
#include "online/User.h"
#include "online/WebApiBrain.h"

#include <cstdio>
#include <sstream>
#include <string>

namespace {
constexpr const char* kKey = "STORED_RECORDS_WAITING";
// The server's answer to a value no game can reach.
constexpr long kOutOfRange = 422;
} // namespace

RecordReporter::RecordReporter() {
    std::istringstream text(kite::Settings::instance().getString(kKey, ""));
    std::string piece;
    while (std::getline(text, piece, ';')) {
        int board = -1;
        int value = 0;
        char end = 0;
        // A damaged piece is dropped: a lost value comes back when the page of records is opened.
        if (std::sscanf(piece.c_str(), "%d:%d%c", &board, &value, &end) == 2 && board >= 0 &&
            board < kBoards) {
            _waiting[board] = value;
        }
    }
}

void RecordReporter::note(int board, int value) {
    if (board < 0 || board >= kBoards) {
        return;
    }
    auto found = _waiting.find(board);
    if (found == _waiting.end() || value > found->second) {
        _waiting[board] = value;
        save();
    }
    send();
}

std::optional<int> RecordReporter::waiting(int board) const {
    auto found = _waiting.find(board);
    return found == _waiting.end() ? std::nullopt : std::optional<int>(found->second);
}

void RecordReporter::send() {
    if (_sending || _waiting.empty() || _user == nullptr || !_user->isRegistered() ||
        ServerConfig::baseUrl().empty()) {
        return;
    }
    std::vector<std::pair<int, int>> sent(_waiting.begin(), _waiting.end());
    if (_oneByOne) {
        sent.resize(1);
    }
    _sending = true;
    std::weak_ptr<int> alive = _alive;
    WebApiBrain::getInstance()->reportRecords(*_user, sent, [this, alive, sent](long code) {
        if (!alive.expired()) {
            answered(code, sent);
        }
    });
}

void RecordReporter::answered(long code, const std::vector<std::pair<int, int>>& sent) {
    _sending = false;
    if (code == kOutOfRange && sent.size() > 1) {
        // The server takes a report whole or not at all: one value it cannot take (a damaged store)
        // must not cost the others. They go one at a time until nothing waits.
        _oneByOne = true;
        send();
        return;
    }
    if (code != 200 && !WebApiBrain::refusedForGood(code)) {
        return;
    }
    for (const auto& [board, value] : sent) {
        auto found = _waiting.find(board);
        // A better value noted while this report was on its way still waits.
        if (found != _waiting.end() && found->second == value) {
            _waiting.erase(found);
        }
    }
    save();
    if (_waiting.empty()) {
        _oneByOne = false;
    }
    // What was noted meanwhile goes now.
    send();
}

void RecordReporter::save() const {
    std::string text;
    for (const auto& [board, value] : _waiting) {
        text += std::to_string(board) + ":" + std::to_string(value) + ";";
    }
    kite::Settings::instance().setString(kKey, text);
}
