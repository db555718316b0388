#pragma once
#include <stdexcept>
#include <string>

namespace vorlo::server {

struct Mail {
    std::string to;
    std::string subject;
    std::string body;
};

class MailError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Mailer {
public:
    virtual ~Mailer() = default;
    // Throws MailError when the mail could not be handed on.
    virtual void send(const Mail& mail) = 0;
};

} // namespace vorlo::server
