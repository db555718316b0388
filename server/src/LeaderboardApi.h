#pragma once
#include "ApiReply.h"
#include "Clock.h"
#include "Storage.h"

#include <string_view>

namespace vorlo::server {

// The game's two requests about its players' own records: reporting the best values reached, and one
// board's top and the asker's place. Both carry the player's secret in the body, never in an address.
class LeaderboardApi {
public:
    LeaderboardApi(Storage& storage, const Clock& clock) : storage_(storage), clock_(clock) {}

    // "data=" + Base64 of {"user_secret", "records": [{"board", "value"}, ...]}.
    ApiReply records(std::string_view body);
    // "data=" + Base64 of {"board", "user_secret"}; the secret may be left out.
    ApiReply leaderboard(std::string_view body);

    // Rows of a board's answer.
    static constexpr int kRows = 10;

private:
    Storage& storage_;
    const Clock& clock_;
};

} // namespace vorlo::server
