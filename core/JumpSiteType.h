#pragma once

// The five hills. Type 0 is the one the game plays on; no setting stores a hill type.
enum jumpSiteType_Def : int {
    JUMP_SITE_XL = 0,
    JUMP_SITE_M = 1,
    JUMP_SITE_S = 2,
    JUMP_SITE_XS = 3,
    JUMP_SITE_L = 4,
    JUMP_SITE_COUNT = 5,
};
