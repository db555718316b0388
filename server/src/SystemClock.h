/*
 * The Clock that serve() and the admin command run with.
 */
#pragma once
#include "Clock.h"

namespace vorlo::server {

class SystemClock : public Clock {
public:
    int64_t now() const override;
};

} // namespace vorlo::server
