#pragma once
#include "ServerHarness.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace vorlo::test {

// Each API case runs once on SQLite and once on PostgreSQL ("sqlite" / "postgresql").
class ApiFixture : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override;
    // The web pages' folder the server is started with; none by default.
    virtual std::string webRoot() { return ""; }

    ServerHarness& server() { return *server_; }

public:
    // "data=" + the Base64 of json, as the game sends it.
    static std::string data(const std::string& json);
    // One result object with the game's members in the game's order; score and distance are the
    // game's 32-bit floats.
    static std::string result(const std::string& secret, int64_t tournament, int jump, float score,
                              float distance, const std::string& country = "SLOVENIA", int helmet = 50);
    // The points of a jump: 1.2 (d - 200) + 120 + kept marks, in the game's float arithmetic.
    static float points(float distance, float keptMarks);
    // A secret shaped like the game's ("ABCDEFGHIJK-LMNOPRSQWY-Z0123456n").
    static std::string secret(int n);

protected:
    // An open three-jump tournament (an hour old, a week to go); with `verify` its counted jumps must
    // come with records that play their results.
    int64_t addTournament(int type = 3, bool verify = false);
    HttpAnswer signUp(const std::string& secret, const std::string& nickname,
                      const std::string& email = "jumper@example.com", const std::string& first = "Ana");
    HttpAnswer upload(const std::string& arrayJson) { return server().post("/api/jump", data(arrayJson)); }
    HttpAnswer standings(int64_t tournament, const std::string& secret);

private:
    std::unique_ptr<ServerHarness> server_;
};

} // namespace vorlo::test
