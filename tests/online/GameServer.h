#pragma once
#include <string>
#include <sys/types.h>
#include <vector>

// The real vorlo-server of this build, started for a test on a free loopback port with a fresh
// SQLite file in its own folder; stopped (and the folder removed) when the object goes.
class GameServer {
public:
    GameServer();
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    /// Starts the server: on a free port the first time, then on the port it had. False if it did
    /// not come up within a few seconds.
    bool start();
    /// Stops the server (SIGTERM) and waits for it.
    void stop();
    /// "http://127.0.0.1:PORT/".
    std::string baseUrl() const;
    /// Runs `vorlo-server admin --db ... ARGS`; its standard output, or empty on failure.
    std::string admin(const std::vector<std::string>& args) const;
    /// The server's log so far.
    std::string log() const;
    /// The folder the server keeps its files in.
    const std::string& folder() const { return _folder; }

private:
    std::string _folder;
    std::string _binary;
    int _port = 0;
    pid_t _pid = -1;
};
