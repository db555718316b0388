#pragma once
#include "GameServer.h"
#include "menus/MenuFixture.h"

#include <functional>

// The game as the launcher builds it, talking to a real vorlo-server on a loopback port with a fresh
// SQLite file, on the real clock (the server keeps the tournaments' windows by it).
class RealServerFixture : public MenuFixture {
protected:
    void SetUp() override;
    void TearDown() override;
    /// What the server holds before the game first asks it (tournaments, say); nothing by default.
    virtual void prepareServer() {}

    /// Runs frames in real time until `done` holds (at most `seconds`); whether it holds.
    bool waitFor(const std::function<bool()>& done, double seconds = 10);

    GameServer server;
};
