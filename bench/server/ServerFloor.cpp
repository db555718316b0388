// The HTTP front's floor for the server benchmark: the same front, limits, time-outs and threads as
// vorlo-server, answering every request with a constant body and doing nothing else.
#include "HttpFront.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

class ConstantBody : public vorlo::server::RequestHandler {
public:
    explicit ConstantBody(size_t size) : body_(size, 'x') {}
    vorlo::server::HttpResponse handle(const vorlo::server::HttpRequest&) override {
        return {200, "application/json", body_, {}};
    }

private:
    std::string body_;
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: server-floor PORT BODY_BYTES\n");
        return 2;
    }
    std::signal(SIGPIPE, SIG_IGN);
    ConstantBody handler(static_cast<size_t>(std::atoi(argv[2])));
    vorlo::server::RequestLog log(stdout, false);
    vorlo::server::HttpFront front(handler, vorlo::server::HttpFront::Settings{}, log);
    if (!front.bind("127.0.0.1", std::atoi(argv[1]))) {
        std::fprintf(stderr, "server-floor: cannot listen on port %s\n", argv[1]);
        return 1;
    }
    std::printf("server-floor listening on 127.0.0.1:%d\n", front.port());
    std::fflush(stdout);
    front.run();
    return 0;
}
