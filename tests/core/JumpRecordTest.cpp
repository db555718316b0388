/*
 * Checks that a jump record survives encoding and decoding, stays small, snaps its points to a
 * fixed grid and refuses damaged bytes. One sample record feeds the round trip, the size check and
 * the damage table. Each damage is made from a good encoding and must be refused with a message
 * naming its own cause, so the order of the decoder's checks matters too.
 */
#include "core/JumpRecord.h"

#include <gtest/gtest.h>

namespace {

JumpRecord sample() {
    JumpRecord r;
    r.hill = 3;
    r.mode = 2;
    r.players = 1;
    r.flags = JumpRecord::kFlagFirstGame;
    r.energy = 3800;
    r.maxDistance = 123.25f;
    r.lastDay = 20000;
    r.today = 20001;
    r.seed = 0xABCDEF123456;
    // The points are multiples of 1/16, such as -12.0625 = -193/16, so quantizing cannot change
    // them and the round trip can be compared exactly.
    r.items = {{0, JumpRecord::Kind::Tutorial, {}},       {0, JumpRecord::Kind::Down, {240, 160}},
               {1, JumpRecord::Kind::Up, {240, 160}},     {341, JumpRecord::Kind::Down, {239.5f, -12.0625f}},
               {350, JumpRecord::Kind::Move, {480, 320}}, {600, JumpRecord::Kind::Up, {0, 0}}};
    return r;
}

TEST(JumpRecord, ReadsBackWhatItWrote) {
    const JumpRecord r = sample();
    const std::string bytes = r.encode();
    JumpRecord back;
    std::string error;
    ASSERT_TRUE(JumpRecord::decode(bytes, back, error)) << error;
    EXPECT_EQ(back, r);
    EXPECT_TRUE(error.empty());
}

TEST(JumpRecord, ANormalJumpIsSmall) {
    // A steered flight: a move in each of 300 steps.
    JumpRecord r = sample();
    for (uint32_t s = 0; s < 300; ++s) {
        r.items.push_back({400 + s, JumpRecord::Kind::Move, {240.0f + (s % 7), 160.0f + (s % 13) * 0.5f}});
    }
    // 306 items in under 2048 bytes leaves less than 7 bytes for each, header included.
    EXPECT_LT(r.encode().size(), 2048u);
}

TEST(JumpRecord, QuantizesToSixteenthsAndHoldsWildPoints) {
    // 1.03 * 16 = 16.48 rounds to 16, which is 1.0; -2.97 * 16 = -47.52 rounds to -48, which is
    // -3.0.
    EXPECT_EQ(JumpRecord::quantize({1.03f, -2.97f}), (kite::Vec2{1.0f, -3.0f}));
    EXPECT_EQ(JumpRecord::quantize({NAN, INFINITY}), (kite::Vec2{0, 0}));
    EXPECT_EQ(JumpRecord::quantize({1e30f, -1e30f}), (kite::Vec2{1048576.0f, -1048576.0f}));
}

struct Damage {
    const char* what;
    std::string (*make)(std::string);
    const char* message;
};

std::string withChecksum(std::string body) {
    // Rewrites the checksum after a change, so that only the field checks can catch it.
    JumpRecord r;
    std::string error;
    // The last four bytes are dropped as the old checksum, so the input must hold at least four.
    body.resize(body.size() - 4);
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : body) {
        // Bitwise CRC-32 in its reflected form, appended below with the low byte first.
        c ^= b;
        for (int k = 0; k < 8; ++k) {
            c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        }
    }
    c ^= 0xFFFFFFFFu;
    for (int i = 0; i < 4; ++i) {
        body += static_cast<char>((c >> (8 * i)) & 0xFF);
    }
    return body;
}

// Damages that skip withChecksum must be caught by the checksum or by a check made before it; the
// others reach the field checks with a matching checksum.
const Damage kDamages[] = {
    {"empty", [](std::string) { return std::string(); }, "not a jump record"},
    {"foreign", [](std::string) { return std::string("\x89PNG\r\n\x1a\n and more bytes than a header"); },
     "not a jump record"},
    {"cut short", [](std::string b) { return b.substr(0, 12); }, "cut short"},
    {"cut in the touches", [](std::string b) { return withChecksum(b.substr(0, b.size() - 9)); }, "touch"},
    {"flipped bit",
     [](std::string b) {
         b[20] ^= 4;
         return b;
     },
     "checksum"},
    {"newer version",
     [](std::string b) {
         b[4] = 2;
         return withChecksum(b);
     },
     "version 2"},
    {"hill out of range",
     [](std::string b) {
         b[6] = 9;
         return withChecksum(b);
     },
     "values"},
    {"no players",
     [](std::string b) {
         b[8] = 0;
         return withChecksum(b);
     },
     "values"},
    {"trailing bytes",
     [](std::string b) {
         b.insert(b.size() - 4, "xy");
         return withChecksum(b);
     },
     "after"},
    {"huge touch count",
     [](std::string b) {
         // As a base-128 number, ff ff ff 7f reads as 268435455, far more touches than the bytes
         // could hold.
         b[34] = '\xff';
         b.insert(35, "\xff\xff\x7f");
         return withChecksum(b);
     },
     "touches"},
};

TEST(JumpRecord, RefusesDamagedTruncatedAndForeignBytes) {
    const std::string good = sample().encode();
    for (const Damage& d : kDamages) {
        SCOPED_TRACE(d.what);
        JumpRecord out;
        std::string error;
        EXPECT_FALSE(JumpRecord::decode(d.make(good), out, error));
        EXPECT_NE(error.find(d.message), std::string::npos) << error;
        EXPECT_TRUE(out.items.empty());
    }
}

} // namespace
