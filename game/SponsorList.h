#pragma once
#include "game/Banner.h"

#include <string>
#include <vector>

// Which sponsor logos the hill's boards may show, and how one is drawn from them.
class SponsorList {
public:
    static constexpr int kFallbackId = 106;

    /// Logo ids for the board at `position` (0 the ramp, 1 the arena): the first server banner of
    /// that position if it names sponsors, else the default weighted list; replaced by the
    /// banners of the tournament played when it has any, and by all 23 logos when the secret menu
    /// is unlocked. Never empty.
    static std::vector<int> forBoard(const std::vector<Banner>& banners, int position,
                                     const std::vector<int>& tournamentBanners, bool secretMenuUnlocked);
    /// The entry picked with draw r; ids below 100 are raised by 100.
    static int pick(const std::vector<int>& list, double r);
    /// "sponsor_%i.png" of the id, or of 106 when the sprite cache has no such frame.
    static std::string frameName(int id);
};
