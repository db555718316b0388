#pragma once
#include "Clock.h"

#include <cstdio>
#include <string>
#include <vector>

namespace vorlo::server {

// "vorlo-server admin ...": tournaments, news, banners, player look-up and service codes, straight on
// the database. Returns the process exit code; results go to out, errors to err.
int runAdmin(const std::vector<std::string>& args, const Clock& clock, std::FILE* out, std::FILE* err);

} // namespace vorlo::server
