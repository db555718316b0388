#pragma once
#include <stdexcept>

namespace vorlo::server {

// A database that cannot be opened, read or written.
class StorageError : public std::runtime_error {
public:
    enum class Kind {
        Other,
        // The connection to the database went away (a restart): a new one may well work.
        ConnectionLost,
        // No room left on the database's disk: nothing was written, a later try may work.
        Full,
    };

    explicit StorageError(const std::string& message, Kind kind = Kind::Other)
        : std::runtime_error(message), kind_(kind) {}
    Kind kind() const { return kind_; }

private:
    Kind kind_;
};

} // namespace vorlo::server
