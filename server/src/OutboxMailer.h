#pragma once
#include "Mailer.h"

namespace vorlo::server {

// Without a mail relay each mail becomes one file in a folder, ready for an operator's own delivery
// (and readable by tests).
class OutboxMailer : public Mailer {
public:
    explicit OutboxMailer(std::string folder);
    void send(const Mail& mail) override;

private:
    std::string folder_;
};

} // namespace vorlo::server
