#pragma once
#include <stdexcept>

namespace vorlo::server {

// A database that cannot be opened, read or written.
class StorageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace vorlo::server
