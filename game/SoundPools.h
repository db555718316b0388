#pragma once
#include <vector>

// The sound files of the game and the random pools the crowd and air sounds are drawn from. Each
// choice takes a draw r in [0, 1) and picks index r * n truncated; an index that comes out as n
// takes the pool's first file.
class SoundPools {
public:
    /// Every effect the game plays, for preloading.
    static const std::vector<const char*>& allFiles();
    static const char* ambient(double r);
    /// One of the 44 entries of the cheering pool, each entry equally likely.
    static const char* cheerPool(double r);
    /// The cheer that plays along with the pool's clip: 01 when 2r - 1 > 0, else 02.
    static const char* cheer(double r);
    static const char* air(double r);
    static const char* fail(double r);
    /// Landing crowd 02 when 2r truncates to 1, else 01.
    static const char* ok(double r);
};
