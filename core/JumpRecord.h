#pragma once
#include "engine/Types.h"

#include <cstdint>
#include <string>
#include <vector>

// What decides a jump, and nothing else: the hill, the game it belongs to, the player's state the
// jump reads, the seed of its own random stream and every touch with the step it fell in. Played
// through the same rules it gives the same jump, bit for bit.
//
// Stored as a small binary text (little-endian): "VRJR", the format version (u16), hill, mode,
// players and flags (u8 each), energy (i32), best distance (f32), last reward day and today (i32),
// the seed (u64, 48 bits used), the number of items (varint), the items, and a CRC-32 of all bytes
// before it (u32). An item is the steps since the previous item (varint), its kind (u8) and, for
// touches, the point's change from the previous point in sixteenths of a design point (two zigzag
// varints). Points are taken at that precision when they are recorded, so they come back exactly.
class JumpRecord {
public:
    enum class Kind : uint8_t { Down = 0, Move = 1, Up = 2, Tutorial = 3 };
    struct Item {
        uint32_t step = 0;
        Kind kind = Kind::Down;
        kite::Vec2 at;
        bool operator==(const Item&) const = default;
    };

    static constexpr uint16_t kVersion = 1;
    /// No real jump comes near these; a record beyond them is refused as damaged.
    static constexpr uint32_t kMaxItems = 100000;
    static constexpr uint32_t kMaxSteps = 1000000;
    static constexpr uint8_t kFlagFirstGame = 1;

    /// A point at the precision a record keeps (1/16 of a design point, within +-2^20 points).
    static kite::Vec2 quantize(kite::Vec2 at);

    /// The bytes of the record.
    std::string encode() const;
    /// Reads a record; false, with a message for the user, for anything damaged, cut short, of
    /// another version or not a record at all.
    static bool decode(const std::string& bytes, JumpRecord& out, std::string& error);

    uint16_t version = kVersion;
    uint8_t hill = 0;
    uint8_t mode = 0;
    uint8_t players = 1;
    uint8_t flags = 0;
    int32_t energy = 0;
    float maxDistance = 0;
    int32_t lastDay = 0;
    int32_t today = 0;
    uint64_t seed = 0;
    std::vector<Item> items;

    bool operator==(const JumpRecord&) const = default;
};
