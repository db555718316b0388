#pragma once
#include "ApiReply.h"
#include "Clock.h"
#include "Storage.h"

#include <string>
#include <string_view>

namespace vorlo::server {

// The five requests the game makes, from the raw body or query to the answer.
class GameApi {
public:
    GameApi(Storage& storage, const Clock& clock) : storage_(storage), clock_(clock) {}

    ApiReply whatIsNew();
    ApiReply jump(std::string_view body);
    ApiReply signUp(std::string_view body);
    // address: the asker's network address, for the rate limit.
    ApiReply service(std::string_view body, const std::string& address);
    ApiReply standings(std::string_view rawQuery);

    // Rows of the game's standings answer.
    static constexpr int kStandingsRows = 10;
    // Service-code attempts one address may make in an hour.
    static constexpr int kServiceAttemptsPerHour = 10;

private:
    ApiReply standingsReply(const TournamentRecord& t, int64_t playerId);

    Storage& storage_;
    const Clock& clock_;
};

} // namespace vorlo::server
