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
    // "board:value;" or "board:value:record;" (Base64 holds neither ':' nor ';').
    while (std::getline(text, piece, ';')) {
        int board = -1;
        int value = 0;
        int used = 0;
        // A damaged piece is dropped: a lost value comes back when the page of records is opened.
        if (std::sscanf(piece.c_str(), "%d:%d%n", &board, &value, &used) != 2 || board < 0 ||
            board >= kBoards) {
            continue;
        }
        const std::string rest = piece.substr(static_cast<size_t>(used));
        if (rest.empty() || rest[0] == ':') {
            _waiting[board] = {board, value, rest.empty() ? "" : rest.substr(1)};
        }
    }
}

void RecordReporter::note(int board, int value, const std::string& replay) {
    if (board < 0 || board >= kBoards) {
        return;
    }
    auto found = _waiting.find(board);
    if (found == _waiting.end() || value > found->second.value) {
        _waiting[board] = {board, value, replay};
        save();
    }
    send();
}

std::optional<int> RecordReporter::waiting(int board) const {
    auto found = _waiting.find(board);
    return found == _waiting.end() ? std::nullopt : std::optional<int>(found->second.value);
}

void RecordReporter::send() {
    if (_sending || _waiting.empty() || _user == nullptr || !_user->isRegistered() ||
        ServerConfig::baseUrl().empty()) {
        return;
    }
    std::vector<RecordValue> sent;
    for (const auto& entry : _waiting) {
        sent.push_back(entry.second);
    }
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

void RecordReporter::answered(long code, const std::vector<RecordValue>& sent) {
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
    for (const RecordValue& r : sent) {
        auto found = _waiting.find(r.board);
        // A better value noted while this report was on its way still waits.
        if (found != _waiting.end() && found->second.value == r.value) {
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
    for (const auto& [board, r] : _waiting) {
        text += std::to_string(board) + ":" + std::to_string(r.value) +
                (r.replay.empty() ? "" : ":" + r.replay) + ";";
    }
    kite::Settings::instance().setString(kKey, text);
}
