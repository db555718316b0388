#pragma once
#include "ApiReply.h"
#include "Records.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <string_view>
#include <vector>

namespace vorlo::server {

// Writing the API's JSON answers: compact, members in a fixed order.
namespace JsonOutput {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

void text(Writer& w, const char* key, std::string_view value);
void ints(Writer& w, const char* key, const std::vector<int>& values);
// id, title, body, type, start, end and url: the members the game's and the pages' tournament objects
// begin with.
void tournamentBasics(Writer& w, const TournamentRecord& t);
// The written text as an answer.
ApiReply reply(const rapidjson::StringBuffer& out, int status = 200);

} // namespace JsonOutput

} // namespace vorlo::server
