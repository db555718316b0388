/*
 * Writes a jump record as compact bytes, reads it back, and rounds points to the grid those bytes
 * can hold. Encoding appends fixed-width fields, varints and zigzag differences to one string,
 * then seals it with a CRC-32. Decoding checks magic, size, version and checksum before it parses
 * the fields, then range-checks what it reads. Both directions must walk the fields in the same
 * order and carry the same running step and point, because items store only differences.
 */
#include "core/JumpRecord.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

constexpr char kMagic[4] = {'V', 'R', 'J', 'R'};
constexpr float kUnitsPerPoint = 16;
// 2^20 points times 16 is 2^24 units, the range in which a float holds every whole number, so each
// grid point survives the trip exactly.
constexpr double kPointLimit = 1 << 20;

// Table-driven, one lookup per byte, with the table built on the first call. n lets decode leave
// out the stored checksum; it must not exceed the string's size.
uint32_t crc32(const std::string& bytes, size_t n) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) {
                c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            }
            t[i] = c;
        }
        return t;
    }();
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; ++i) {
        c = table[(c ^ static_cast<unsigned char>(bytes[i])) & 0xFF] ^ (c >> 8);
    }
    return c ^ 0xFFFFFFFFu;
}

class Writer {
public:
    void fixed(uint64_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            out += static_cast<char>((v >> (8 * i)) & 0xFF);
        }
    }
    // Seven bits per byte, lowest first; a set top bit means more follow. 300 becomes AC 02.
    void varint(uint64_t v) {
        while (v >= 0x80) {
            out += static_cast<char>((v & 0x7F) | 0x80);
            v >>= 7;
        }
        out += static_cast<char>(v);
    }
    // Folds the sign into bit 0 so small changes stay short either way: 0, -1, 1, -2 become 0, 1,
    // 2, 3.
    void zigzag(int64_t v) { varint((static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63)); }
    std::string out;
};

class Reader {
public:
    // Keeps a reference, so the string must outlive the reader.
    Reader(const std::string& bytes, size_t end) : data(bytes), limit(end) {}
    bool fixed(uint64_t& v, int bytes) {
        // pos never passes limit, so this subtraction cannot wrap.
        if (limit - pos < static_cast<size_t>(bytes)) {
            return false;
        }
        v = 0;
        for (int i = 0; i < bytes; ++i) {
            v |= static_cast<uint64_t>(static_cast<unsigned char>(data[pos++])) << (8 * i);
        }
        return true;
    }
    bool varint(uint64_t& v) {
        v = 0;
        // Ten groups cover 64 bits; a tenth byte that still announces another fails.
        for (int shift = 0; shift < 64; shift += 7) {
            if (pos >= limit) {
                return false;
            }
            const auto b = static_cast<unsigned char>(data[pos++]);
            v |= static_cast<uint64_t>(b & 0x7F) << shift;
            if (!(b & 0x80)) {
                return true;
            }
        }
        return false;
    }
    bool zigzag(int64_t& v) {
        uint64_t u = 0;
        if (!varint(u)) {
            return false;
        }
        // Undoes the folding: 3 gives 1 ^ -1 = -2.
        v = static_cast<int64_t>(u >> 1) ^ -static_cast<int64_t>(u & 1);
        return true;
    }
    bool atEnd() const { return pos == limit; }

private:
    const std::string& data;
    size_t limit;
    size_t pos = 0;
};

int64_t units(float v) {
    return static_cast<int64_t>(std::lround(static_cast<double>(v) * kUnitsPerPoint));
}

uint32_t floatBits(float v) {
    uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

float bitsFloat(uint32_t bits) {
    float v = 0;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

} // namespace

kite::Vec2 JumpRecord::quantize(kite::Vec2 at) {
    auto one = [](float v) {
        // NaN and infinities become 0, since they have no place on the grid. Example: 1.3 * 16 =
        // 20.8 rounds to 21, giving 1.3125.
        const double held = std::isfinite(v) ? std::fmax(-kPointLimit, std::fmin(kPointLimit, v)) : 0.0;
        return static_cast<float>(std::nearbyint(held * kUnitsPerPoint) / kUnitsPerPoint);
    };
    return {one(at.x), one(at.y)};
}

// Needs items in step order, as the unsigned gap would wrap otherwise, and points that have been
// through quantize, or they come back rounded.
std::string JumpRecord::encode() const {
    Writer w;
    w.out.append(kMagic, sizeof kMagic);
    w.fixed(version, 2);
    w.fixed(hill, 1);
    w.fixed(mode, 1);
    w.fixed(players, 1);
    w.fixed(flags, 1);
    w.fixed(static_cast<uint32_t>(energy), 4);
    w.fixed(floatBits(maxDistance), 4);
    w.fixed(static_cast<uint32_t>(lastDay), 4);
    w.fixed(static_cast<uint32_t>(today), 4);
    w.fixed(seed, 8);
    w.varint(items.size());
    uint32_t step = 0;
    int64_t x = 0;
    int64_t y = 0;
    for (const Item& item : items) {
        // Steps 10, 10, 13 are stored as 10, 0, 3.
        w.varint(item.step - step);
        step = item.step;
        w.fixed(static_cast<uint8_t>(item.kind), 1);
        // A tutorial item has no point and leaves x and y alone, so the next touch is measured
        // from the last real one.
        if (item.kind != Kind::Tutorial) {
            const int64_t nx = units(item.at.x);
            const int64_t ny = units(item.at.y);
            w.zigzag(nx - x);
            w.zigzag(ny - y);
            x = nx;
            y = ny;
        }
    }
    // The sum is computed before fixed appends anything, so it does not cover itself.
    w.fixed(crc32(w.out, w.out.size()), 4);
    return w.out;
}

bool JumpRecord::decode(const std::string& bytes, JumpRecord& out, std::string& error) {
    constexpr size_t kHeader = sizeof kMagic + 2 + 4 + 4 * 4 + 8;
    if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
        error = "not a jump record";
        return false;
    }
    // The shortest record is 39 bytes: 34 of header, a one-byte count of 0 and the checksum. Past
    // this check the fixed header reads cannot fail, so their results are ignored.
    if (bytes.size() < kHeader + 1 + 4) {
        error = "the jump record is cut short";
        return false;
    }
    const size_t body = bytes.size() - 4;
    Reader r(bytes, bytes.size());
    uint64_t v = 0;
    r.fixed(v, 4);
    r.fixed(v, 2);
    // Tested ahead of the checksum, so a record of another version gets this message whatever
    // follows its version field.
    if (v != kVersion) {
        error = "the jump record has format version " + std::to_string(v) + "; this game reads version " +
                std::to_string(kVersion);
        return false;
    }
    uint32_t sum = 0;
    for (int i = 3; i >= 0; --i) {
        sum = (sum << 8) | static_cast<unsigned char>(bytes[body + i]);
    }
    if (sum != crc32(bytes, body)) {
        error = "the jump record is damaged (its checksum does not match)";
        return false;
    }

    JumpRecord rec;
    // Ends at the checksum, so no item can be read out of those four bytes.
    Reader in(bytes, body);
    in.fixed(v, 4);
    in.fixed(v, 2);
    uint64_t field[9] = {};
    // Must match the order and sizes that encode writes after the version.
    const int widths[9] = {1, 1, 1, 1, 4, 4, 4, 4, 8};
    for (int i = 0; i < 9; ++i) {
        in.fixed(field[i], widths[i]);
    }
    rec.hill = static_cast<uint8_t>(field[0]);
    rec.mode = static_cast<uint8_t>(field[1]);
    rec.players = static_cast<uint8_t>(field[2]);
    rec.flags = static_cast<uint8_t>(field[3]);
    rec.energy = static_cast<int32_t>(static_cast<uint32_t>(field[4]));
    rec.maxDistance = bitsFloat(static_cast<uint32_t>(field[5]));
    rec.lastDay = static_cast<int32_t>(static_cast<uint32_t>(field[6]));
    rec.today = static_cast<int32_t>(static_cast<uint32_t>(field[7]));
    rec.seed = field[8];
    // A matching checksum says nothing about ranges, and RecordedRules casts hill straight to the
    // enum.
    if (rec.hill > 4 || rec.mode > 2 || rec.players < 1 || rec.players > 4 || (rec.flags & ~kFlagFirstGame) ||
        rec.seed >> 48 || !std::isfinite(rec.maxDistance)) {
        error = "the jump record holds values no game writes";
        return false;
    }
    uint64_t count = 0;
    // Bounded before reserve, so a bad count cannot ask for a huge allocation.
    if (!in.varint(count) || count > kMaxItems) {
        error = "the jump record's list of touches is damaged";
        return false;
    }
    uint64_t step = 0;
    int64_t x = 0;
    int64_t y = 0;
    rec.items.reserve(static_cast<size_t>(count));
    for (uint64_t i = 0; i < count; ++i) {
        uint64_t gap = 0;
        uint64_t kind = 0;
        // step stays within kMaxSteps, so comparing with the remainder avoids overflow from a huge
        // gap.
        if (!in.varint(gap) || !in.fixed(kind, 1) || kind > 3 || gap > kMaxSteps - step) {
            error = "the jump record's touch " + std::to_string(i + 1) + " is damaged";
            return false;
        }
        step += gap;
        Item item;
        item.step = static_cast<uint32_t>(step);
        item.kind = static_cast<Kind>(kind);
        if (item.kind != Kind::Tutorial) {
            int64_t dx = 0;
            int64_t dy = 0;
            // 2^25 units, the distance between opposite edges; half of it bounds a point. The
            // differences are tested first, so x + dx cannot overflow.
            const int64_t limit = static_cast<int64_t>(2 * kPointLimit * kUnitsPerPoint);
            if (!in.zigzag(dx) || !in.zigzag(dy) || dx > limit || dx < -limit || dy > limit || dy < -limit ||
                std::llabs(x + dx) > limit / 2 || std::llabs(y + dy) > limit / 2) {
                error = "the jump record's touch " + std::to_string(i + 1) + " is damaged";
                return false;
            }
            x += dx;
            y += dy;
            item.at = {static_cast<float>(x / static_cast<double>(kUnitsPerPoint)),
                       static_cast<float>(y / static_cast<double>(kUnitsPerPoint))};
        }
        rec.items.push_back(item);
    }
    if (!in.atEnd()) {
        error = "the jump record has bytes after its touches";
        return false;
    }
    // The caller's record is replaced only here; every failure leaves it as it was.
    out = std::move(rec);
    error.clear();
    return true;
}
