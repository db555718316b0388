#pragma once
#include "engine/LoopbackServer.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

// The loopback test server answering each path (without its query) with a reply the test sets,
// 404 otherwise, and keeping every request it received.
class ScriptedServer {
public:
    ScriptedServer()
        : _server([this](const LoopbackServer::Request& r) {
              std::lock_guard<std::mutex> lock(_mutex);
              _requests.push_back(r);
              auto it = _replies.find(r.path.substr(0, r.path.find('?')));
              return it == _replies.end() ? LoopbackServer::Reply{404, "no such path", 0} : it->second;
          }) {}
    /// The base URL of the server, ending in "/".
    std::string baseUrl() const { return _server.url("/"); }
    void reply(const std::string& path, int status, const std::string& body, int delayMs = 0) {
        std::lock_guard<std::mutex> lock(_mutex);
        _replies[path] = {status, body, delayMs};
    }
    std::vector<LoopbackServer::Request> requests() const {
        std::lock_guard<std::mutex> lock(_mutex);
        return _requests;
    }
    size_t count() const { return requests().size(); }

private:
    mutable std::mutex _mutex;
    std::map<std::string, LoopbackServer::Reply> _replies;
    std::vector<LoopbackServer::Request> _requests;
    LoopbackServer _server;
};
