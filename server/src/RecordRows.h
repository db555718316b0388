#pragma once
#include "IntList.h"
#include "Records.h"

#include <map>
#include <optional>
#include <vector>

namespace vorlo::server {

// The columns each record is selected with, the same on SQLite and PostgreSQL, and the reading of
// such a row into the record. Rows is a cursor of either connection (SqliteConnection::Query,
// PostgresConnection::Result): step() moves to the next row, integer/real/text(column) read it.
namespace RecordRows {

constexpr const char* kTournaments = "SELECT id, title, body, type, start_time, end_time, url, sponsor_id, "
                                     "sort, banners, verify FROM tournaments ";
constexpr const char* kNews =
    "SELECT id, title, body, url, type, sponsor_id, start_time, end_time FROM news ";
constexpr const char* kBanners = "SELECT id, position, sponsors FROM banners ";
constexpr const char* kPlayers =
    "SELECT id, secret, nickname, firstname, lastname, email, country FROM players WHERE ";
constexpr const char* kResults = "SELECT jump_number, score, distance, country, helmet, replay FROM results ";
// The same rows with their records left out (read as empty): an upload only compares the rest.
constexpr const char* kResultsWithoutRecords =
    "SELECT jump_number, score, distance, country, helmet, '' FROM results ";

inline constexpr auto tournament = [](const auto& r) {
    return TournamentRecord{.id = r.integer(0),
                            .title = r.text(1),
                            .body = r.text(2),
                            .type = static_cast<int>(r.integer(3)),
                            .start = r.integer(4),
                            .end = r.integer(5),
                            .url = r.text(6),
                            .sponsorId = r.integer(7),
                            .sort = static_cast<int>(r.integer(8)),
                            .banners = splitInts(r.text(9)).value_or(std::vector<int>{}),
                            .verify = r.integer(10) != 0};
};

inline constexpr auto news = [](const auto& r) {
    return NewsRecord{.id = r.integer(0),
                      .title = r.text(1),
                      .body = r.text(2),
                      .url = r.text(3),
                      .type = static_cast<int>(r.integer(4)),
                      .sponsorId = r.integer(5),
                      .start = r.integer(6),
                      .end = r.integer(7)};
};

inline constexpr auto banner = [](const auto& r) {
    return BannerRecord{.id = r.integer(0),
                        .position = static_cast<int>(r.integer(1)),
                        .sponsors = splitInts(r.text(2)).value_or(std::vector<int>{})};
};

inline constexpr auto player = [](const auto& r) {
    return PlayerRecord{.id = r.integer(0),
                        .secret = r.text(1),
                        .nickname = r.text(2),
                        .firstname = r.text(3),
                        .lastname = r.text(4),
                        .email = r.text(5),
                        .country = r.text(6)};
};

inline constexpr auto result = [](const auto& r) {
    return JumpRecord{.jumpNumber = static_cast<int>(r.integer(0)),
                      .score = r.real(1),
                      .distance = r.real(2),
                      .country = r.text(3),
                      .helmet = static_cast<int>(r.integer(4)),
                      .replay = r.text(5)};
};

// Every remaining row, each read by read (one of the above).
template <typename Rows, typename Read> auto all(Rows& rows, Read read) {
    std::vector<decltype(read(rows))> out;
    while (rows.step()) {
        out.push_back(read(rows));
    }
    return out;
}

// The first remaining row, if there is one.
template <typename Rows, typename Read> auto first(Rows& rows, Read read) {
    return rows.step() ? std::optional(read(rows)) : std::nullopt;
}

// A player's results in a tournament, by jump number.
template <typename Rows> std::map<int, JumpRecord> resultsByNumber(Rows& rows) {
    std::map<int, JumpRecord> out;
    while (rows.step()) {
        JumpRecord j = result(rows);
        out[j.jumpNumber] = j;
    }
    return out;
}

} // namespace RecordRows

} // namespace vorlo::server
