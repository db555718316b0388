/*
 * Formats one printf-style line and hands it to whichever log the platform has.
 */
#include "platform/BridgeLog.h"

#include <cstdarg>
#include <cstdio>

#ifdef __ANDROID__
#include <android/log.h>
#else
#include "engine/Log.h"
#endif

void BridgeLog::debug(const char* format, ...) {
    va_list args;
    va_start(args, format);
#ifdef __ANDROID__
    __android_log_vprint(ANDROID_LOG_DEBUG, "MyGameBridge", format, args);
#else
    // vsnprintf cuts a longer line to 1099 characters plus the terminator.
    char line[1100];
    std::vsnprintf(line, sizeof line, format, args);
    kite::log("MyGameBridge: %s", line);
#endif
    va_end(args);
}
