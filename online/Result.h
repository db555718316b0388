#pragma once
#include "online/StorableAbstract.h"

#include <string>

// The outcome of one tournament jump as the game keeps it until the server has it.
class Result final : public StorableAbstract {
public:
    enum ResultStatus { RESULT_STARTED = 0, RESULT_FAILED = 1, RESULT_LANDED = 2 };
    /// SYNC_REFUSED: the server will never take it (the player not told yet), SYNC_REFUSED_TOLD
    /// the same once the player was told; neither is sent again.
    enum ServerSyncStatus {
        SYNC_NONE = -1,
        SYNC_PENDING = 0,
        SYNC_DONE = 1,
        SYNC_REFUSED = 2,
        SYNC_REFUSED_TOLD = 3
    };

    Result() = default;
    /// Reads a result object; missing or mistyped members keep their defaults.
    explicit Result(const rapidjson::Value& json);
    /// Writes "status", "distance", "score", "syncStatus", "helmet" and, when there is one,
    /// "replay".
    void toJsonObject(rapidjson::Value& value, rapidjson::Document::AllocatorType& allocator) const override;

    /// True when nothing is waiting for the server.
    bool isSynced() const { return syncStatus != SYNC_PENDING; }

    int status = RESULT_STARTED;
    int syncStatus = SYNC_NONE;
    /// Cumulative tournament score after this jump.
    float score = 0;
    /// Distance of this jump in metres.
    float distance = 0;
    int helmetId = 0;
    /// The jump's record in Base64, for the server to play again; empty for a jump never ended.
    std::string replay;
};
