/*
 * Helpers that add members to a JSON object through a shared writer and wrap the finished buffer
 * as an ApiReply.
 */
#include "JsonOutput.h"

namespace vorlo::server::JsonOutput {

void text(Writer& w, const char* key, std::string_view value) {
    w.Key(key);
    w.String(value.data(), static_cast<rapidjson::SizeType>(value.size()));
}

void ints(Writer& w, const char* key, const std::vector<int>& values) {
    w.Key(key);
    w.StartArray();
    for (int v : values) {
        w.Int(v);
    }
    w.EndArray();
}

// Neither opens nor closes the object: the caller does both and can add its own members after
// these.
void tournamentBasics(Writer& w, const TournamentRecord& t) {
    w.Key("id");
    w.Int64(t.id);
    text(w, "title", t.title);
    text(w, "body", t.body);
    w.Key("type");
    w.Int(t.type);
    w.Key("start");
    w.Int64(t.start);
    w.Key("end");
    w.Int64(t.end);
    text(w, "url", t.url);
}

ApiReply reply(const rapidjson::StringBuffer& out, int status) {
    // Copies the buffer, so the answer does not depend on its lifetime.
    return {status, std::string(out.GetString(), out.GetSize())};
}

} // namespace vorlo::server::JsonOutput
