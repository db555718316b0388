#pragma once
#include "ApiReply.h"
#include "Clock.h"
#include "Mailer.h"
#include "Storage.h"

#include <optional>
#include <string>
#include <string_view>

namespace vorlo::server {

// The JSON the web pages read, and the lost-profile form.
class WebApi {
public:
    WebApi(Storage& storage, const Clock& clock, Mailer& mailer)
        : storage_(storage), clock_(clock), mailer_(mailer) {}

    ApiReply tournaments();
    // t and u as they came in the query, already decoded.
    ApiReply tournament(const std::string& t, const std::string& u);

    // A file to save: its bytes and a name for it, or an error reply (status other than 200).
    struct Download {
        ApiReply reply;
        std::string filename;
    };
    // The record of player u's best counted jump in tournament t: the jump that gained the most
    // points among those with a stored record.
    Download replay(const std::string& t, const std::string& u);
    // body: "email=..." form-encoded. Answers the same whether or not the address is known.
    ApiReply lostProfile(std::string_view body, const std::string& address);

    static constexpr int kStandingsRows = 100;
    static constexpr int kLostProfileRequestsPerHour = 5;
    // Mails to one e-mail address in an hour, from all clients together; more requests are answered
    // alike and send nothing.
    static constexpr int kLostProfileMailsPerAddressPerHour = 2;

private:
    std::optional<TournamentRecord> tournamentOf(const std::string& t, ApiReply& error);

    Storage& storage_;
    const Clock& clock_;
    Mailer& mailer_;
};

} // namespace vorlo::server
