#pragma once

// The bridge's own debug lines: the phone's log at debug priority under the tag "MyGameBridge",
// the engine's debug log elsewhere.
class BridgeLog {
public:
    static void debug(const char* format, ...) __attribute__((format(printf, 1, 2)));
};
