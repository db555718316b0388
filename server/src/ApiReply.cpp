/*
 * Builds the body of a failed request: a JSON object whose error member holds the message.
 */
#include "ApiReply.h"

#include "JsonOutput.h"

namespace vorlo::server {

ApiReply ApiReply::error(int status, const std::string& message) {
    rapidjson::StringBuffer out;
    JsonOutput::Writer w(out);
    w.StartObject();
    JsonOutput::text(w, "error", message);
    w.EndObject();
    return JsonOutput::reply(out, status);
}

} // namespace vorlo::server
