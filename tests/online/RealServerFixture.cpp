/*
 * Starts and fills the server and sets its address before the game is built, because creating the
 * navigation layer already sends the first request.
 */
#include "RealServerFixture.h"

#include "engine/Clock.h"
#include "online/ServerConfig.h"

#include <chrono>
#include <thread>

void RealServerFixture::SetUp() {
    ASSERT_TRUE(server.start()) << server.log();
    prepareServer();
    ASSERT_TRUE(ServerConfig::setBaseUrl(server.baseUrl()));
    MenuFixture::SetUp();
    kite::Clock::setReal();
}

void RealServerFixture::TearDown() {
    MenuFixture::TearDown();
    ServerConfig::clear();
}

bool RealServerFixture::waitFor(const std::function<bool()>& done, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done() && std::chrono::steady_clock::now() < end) {
        run(1.0 / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Asked once more after the time limit, so a condition met in the last frame still counts.
    return done();
}
