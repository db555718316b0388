/*
 * Holds the names of the sound files and turns a random draw into one of them. Plain pools are
 * arrays with equally likely clips; the cheering pool is laid out from a table of weights, so the
 * same kind of draw favours some clips. The caller supplies the draw, so the same number gives the
 * same clip. The names are string literals that last as long as the program, and nobody has to
 * free them.
 */
#include "game/SoundPools.h"

#include "core/RandomDraw.h"

namespace {
const char* const kAmbient[] = {"audio/22_ambient_long_01.mp3", "audio/22_ambient_long_02.mp3",
                                "audio/22_ambient_long_03.mp3", "audio/22_ambient_long_04.mp3"};

// These clips and those of kOk also fill the first twenty entries of the cheering pool, so
// changing one here changes the cheering too.
const char* const kAir[] = {"audio/22_ambient_air_01.mp3", "audio/22_ambient_air_02.mp3",
                            "audio/22_ambient_air_03.mp3"};

const char* const kOk[] = {"audio/22_ambient_jump_ok_01.mp3", "audio/22_ambient_jump_ok_02.mp3"};

const char* const kFail[] = {"audio/22_ambient_jump_fail_01.mp3", "audio/22_ambient_jump_fail_02.mp3",
                             "audio/22_ambient_jump_fail_03.mp3", "audio/22_ambient_jump_fail_04.mp3",
                             "audio/22_ambient_jump_fail_05.mp3", "audio/22_ambient_jump_fail_06.mp3",
                             "audio/22_ambient_jump_fail_07.mp3"};

const char* const kCheer01 = "audio/22_ambient_cheer_01.mp3";
const char* const kCheer02 = "audio/22_ambient_cheer_02.mp3";

struct WeightedClip {
    const char* file;
    // Becomes an unsigned count when the pool is built, so it must not be negative.
    int entries;
};

// The cheering pool, entry 0 first: every entry is equally likely, so a clip's weight is the number
// of its entries.
const WeightedClip kCheerWeights[] = {
    {kAir[0], 4}, // entries 0 to 3
    {kAir[1], 4},
    {kAir[2], 4},
    {kOk[0], 4},
    {kOk[1], 4}, // 16 to 19
    {"audio/22_ambient_kestran_01.mp3", 1},
    {"audio/22_ambient_kestran_02.mp3", 1},
    {"audio/22_ambient_slovenija_01.mp3", 1},
    {"audio/22_ambient_slovenija_02.mp3", 1},
    {"audio/22_ambient_kurenti_01.mp3", 1},
    {"audio/22_ambient_kurenti_02.mp3", 2},
    {"audio/22_ambient_kurenti_03.mp3", 2},
    {"audio/22_ambient_kurenti_04.mp3", 2},
    {"audio/22_ambient_golica_01.mp3", 1},
    {"audio/22_ambient_golica_02.mp3", 1},
    {"audio/22_ambient_golica_03.mp3", 1},
    {"audio/22_ambient_golica_04.mp3", 1},
    {"audio/22_ambient_fanclub_01.mp3", 1},
    {"audio/22_ambient_fanclub_02.mp3", 1},
    {"audio/22_ambient_raglja_01.mp3", 7}, // 37 to 43
};

// Repeats each file as often as its weight says. The weights add up to 44, so the last clip, with
// 7 entries, comes up in 7 of 44 draws. Built once during static initialisation, as is kAll, so
// static objects of other source files must not rely on either in their constructors.
const std::vector<const char*> kCheerPool = [] {
    std::vector<const char*> pool;
    for (const WeightedClip& clip : kCheerWeights) {
        pool.insert(pool.end(), static_cast<size_t>(clip.entries), clip.file);
    }
    return pool;
}();

// Names each file once, whatever its weight. The list is written out by hand: a clip added to a
// pool is not in allFiles until it is added here as well.
const std::vector<const char*> kAll = {
    kAmbient[0],
    kAmbient[1],
    kAmbient[2],
    kAmbient[3],
    "audio/22_start.mp3",
    "audio/22_init.mp3",
    "audio/22_jump.mp3",
    "audio/22_flying.mp3",
    "audio/22_landing.mp3",
    "audio/22_skiing.mp3",
    "audio/22_stopping.mp3",
    "audio/22_fanfare_record.mp3",
    "audio/22_tada.mp3",
    kAir[0],
    kAir[1],
    kAir[2],
    kOk[0],
    kOk[1],
    kFail[0],
    kFail[1],
    kFail[2],
    kFail[3],
    kFail[4],
    kFail[5],
    kFail[6],
    kCheer01,
    kCheer02,
    "audio/22_ambient_kestran_01.mp3",
    "audio/22_ambient_kestran_02.mp3",
    "audio/22_ambient_slovenija_01.mp3",
    "audio/22_ambient_slovenija_02.mp3",
    "audio/22_ambient_kurenti_01.mp3",
    "audio/22_ambient_kurenti_02.mp3",
    "audio/22_ambient_kurenti_03.mp3",
    "audio/22_ambient_kurenti_04.mp3",
    "audio/22_ambient_golica_01.mp3",
    "audio/22_ambient_golica_02.mp3",
    "audio/22_ambient_golica_03.mp3",
    "audio/22_ambient_golica_04.mp3",
    "audio/22_ambient_fanclub_01.mp3",
    "audio/22_ambient_fanclub_02.mp3",
    "audio/22_ambient_raglja_01.mp3",
    "audio/22_tutorial_countdown.m4a",
};

// N comes from the array itself, so a pool that gains or loses a clip needs no other change to its
// draw.
template <int N> const char* pick(const char* const (&pool)[N], double r) {
    return pool[randomPick(r, N)];
}

const char* pick(const std::vector<const char*>& pool, double r) {
    return pool[static_cast<size_t>(randomPick(r, static_cast<int>(pool.size())))];
}
} // namespace

const std::vector<const char*>& SoundPools::allFiles() {
    return kAll;
}

const char* SoundPools::ambient(double r) {
    return pick(kAmbient, r);
}

// A draw of 0.5 gives entry 22 of 44, the first slovenija clip: the five clips of weight 4 take
// entries 0 to 19 and the kestran clips 20 and 21.
const char* SoundPools::cheerPool(double r) {
    return pick(kCheerPool, r);
}

// A draw of exactly 0.5 gives 0, which is not above 0, and so takes 02.
const char* SoundPools::cheer(double r) {
    return 2 * r - 1 > 0 ? kCheer01 : kCheer02;
}

const char* SoundPools::air(double r) {
    return pick(kAir, r);
}

// With seven clips a draw of 0.9 gives 6.3, so index 6, the last one.
const char* SoundPools::fail(double r) {
    return pick(kFail, r);
}

// Here 0.5 already takes the second clip, and a draw of 1 would give 2 and fall back to the first.
const char* SoundPools::ok(double r) {
    return static_cast<int>(r * 2) == 1 ? kOk[1] : kOk[0];
}
