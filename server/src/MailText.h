#pragma once
#include "Mailer.h"

#include <string>

namespace vorlo::server {

// The mail as an RFC 5322 message with CRLF line ends.
std::string mailText(const Mail& mail, const std::string& from);

} // namespace vorlo::server
