#pragma once
#include "Mailer.h"

namespace vorlo::server {

// Hands each mail to an SMTP relay through libcurl: url like "smtp://relay:25" or "smtps://relay:465"
// (user name in the URL if needed; the password from the environment, never the command line).
class SmtpMailer : public Mailer {
public:
    SmtpMailer(std::string url, std::string from, std::string password);
    void send(const Mail& mail) override;

private:
    std::string url_;
    std::string from_;
    std::string password_;
};

} // namespace vorlo::server
