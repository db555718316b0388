/*
 * Turns a tournament jump's result into a JSON object and back, tolerating members that are absent
 * or of the wrong type.
 */
#include "online/Result.h"

#include "online/JsonText.h"

Result::Result(const rapidjson::Value& json) {
    // The members' default initializers have already run here, so each fallback is the value
    // declared in the class.
    status = JsonText::getInt(json, "status").value_or(status);
    distance = JsonText::getFloat(json, "distance").value_or(distance);
    score = JsonText::getFloat(json, "score").value_or(score);
    syncStatus = JsonText::getInt(json, "syncStatus").value_or(syncStatus);
    // A state the game never writes is taken for one still to send, as before refusals were kept.
    if (syncStatus < SYNC_NONE || syncStatus > SYNC_REFUSED_TOLD) {
        // A stored 7, for example, becomes SYNC_PENDING, so isSynced is false and the result still
        // counts as waiting.
        syncStatus = SYNC_PENDING;
    }
    helmetId = JsonText::getInt(json, "helmet").value_or(helmetId);
    replay = JsonText::getString(json, "replay").value_or(replay);
}

void Result::toJsonObject(rapidjson::Value& value, rapidjson::Document::AllocatorType& allocator) const {
    value.SetObject();
    value.AddMember("status", status, allocator);
    value.AddMember("distance", static_cast<double>(distance), allocator);
    value.AddMember("score", static_cast<double>(score), allocator);
    value.AddMember("syncStatus", syncStatus, allocator);
    value.AddMember("helmet", helmetId, allocator);
    if (!replay.empty()) {
        value.AddMember("replay", JsonText::string(replay, allocator), allocator);
    }
}
