#pragma once

// The five hills. Type 0, XL, is the default and the only one tournaments, day scores and
// leaderboards count; classic games may choose any.
enum jumpSiteType_Def : int {
    JUMP_SITE_XL = 0,
    JUMP_SITE_M = 1,
    JUMP_SITE_S = 2,
    JUMP_SITE_XS = 3,
    JUMP_SITE_L = 4,
    JUMP_SITE_COUNT = 5,
};

/// The hills' short names by type, as players and file names know them.
inline constexpr const char* kJumpSiteNames[JUMP_SITE_COUNT] = {"XL", "M", "S", "XS", "L"};
