#pragma once
#include "StorageError.h"

#include <array>
#include <cstdint>
#include <string>

namespace vorlo::server {

// Each entry of a storage's migrations moves its schema one version up; one that has shipped is never
// edited, a new one is appended. Runs the steps after version on c, inside the caller's transaction;
// the caller then stores the new version, the number of steps.
template <typename Connection, size_t Steps>
void migrateSchema(Connection& c, int64_t version, const std::array<const char*, Steps>& steps) {
    if (version > static_cast<int64_t>(Steps)) {
        throw StorageError("the database was written by a newer vorlo-server (schema " +
                           std::to_string(version) + ")");
    }
    for (size_t v = static_cast<size_t>(version); v < Steps; ++v) {
        c.exec(steps[v]);
    }
}

} // namespace vorlo::server
