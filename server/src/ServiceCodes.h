#pragma once
#include "Storage.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vorlo::server {

// Service codes restore a profile on a new device. A code is 16 characters of a 32-letter alphabet
// (80 bits from the system's random source), shown in groups of four; only its hash is stored.
namespace ServiceCodes {

constexpr long kLifetimeSeconds = 24 * 60 * 60;

std::string generate();
// The code as typed, without spaces and hyphens, in capitals.
std::string normalize(std::string_view typed);
// Hex SHA-256 of a normalized code.
std::string hash(std::string_view normalized);
// A fresh code for the player, stored as its hash, valid once until now + kLifetimeSeconds.
std::string issue(Storage& storage, int64_t playerId, int64_t now);

} // namespace ServiceCodes

} // namespace vorlo::server
