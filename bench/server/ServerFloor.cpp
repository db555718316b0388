// The HTTP library's floor for the server benchmark: the same library, limits, time-outs and threads as
// vorlo-server, answering every GET and POST with a constant body and doing nothing else.
#include "HttpFront.h"

#include <httplib.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: server-floor PORT BODY_BYTES\n");
        return 2;
    }
    std::signal(SIGPIPE, SIG_IGN);
    httplib::Server server;
    vorlo::server::HttpFront::applySettings(server, vorlo::server::HttpFront::Settings{});
    const std::string body(static_cast<size_t>(std::atoi(argv[2])), 'x');
    auto answer = [&body](const httplib::Request&, httplib::Response& res) {
        res.set_content(body, "application/json");
    };
    server.Get(".*", answer);
    server.Post(".*", answer);
    if (!server.bind_to_port("127.0.0.1", std::atoi(argv[1]))) {
        std::fprintf(stderr, "server-floor: cannot listen on port %s\n", argv[1]);
        return 1;
    }
    std::printf("server-floor listening on 127.0.0.1:%s\n", argv[1]);
    std::fflush(stdout);
    server.listen_after_bind();
    return 0;
}
