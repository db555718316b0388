#pragma once
#include <string>

namespace vorlo::test {

struct HttpAnswer {
    int status = 0; // 0: no answer
    std::string head;
    std::string body;
};

// HTTP over a plain socket to 127.0.0.1, so that the bytes on the wire are exactly the ones given.
HttpAnswer rawRequest(int port, const std::string& bytes);
// A GET of target as written ("/api/standings?data=a+b/c=").
HttpAnswer httpGet(int port, const std::string& target);
// A form POST as the game's HTTP client sends it.
HttpAnswer httpPost(int port, const std::string& path, const std::string& body);

} // namespace vorlo::test
