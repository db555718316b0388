#include "ApiReply.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace vorlo::server {

ApiReply ApiReply::error(int status, const std::string& message) {
    rapidjson::StringBuffer out;
    rapidjson::Writer<rapidjson::StringBuffer> w(out);
    w.StartObject();
    w.Key("error");
    w.String(message.c_str(), static_cast<rapidjson::SizeType>(message.size()));
    w.EndObject();
    return {status, out.GetString()};
}

} // namespace vorlo::server
