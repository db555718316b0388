#pragma once
#include <cstdint>

namespace vorlo::server {

// The server's idea of now, in whole seconds since the epoch; tests set their own.
class Clock {
public:
    virtual ~Clock() = default;
    virtual int64_t now() const = 0;
};

} // namespace vorlo::server
