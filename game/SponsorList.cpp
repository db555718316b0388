/*
 * Gathers the logo ids a board may show, draws one and turns it into a frame name. In forBoard
 * each later source replaces the list as a whole.
 */
#include "game/SponsorList.h"

#include "core/RandomDraw.h"
#include "engine/SpriteFrameCache.h"

#include <cstdio>
#include <numeric>

namespace {
// Ids repeat to weigh them: 106 is three times as likely as 101.
const std::vector<int> kDefault = {101, 102, 103, 103, 104, 104, 105, 106, 106, 106};

std::string frameOf(int id) {
    char name[32];
    std::snprintf(name, sizeof name, "sponsor_%i.png", id);
    return name;
}
} // namespace

std::vector<int> SponsorList::forBoard(const std::vector<Banner>& banners, int position,
                                       const std::vector<int>& tournamentBanners, bool secretMenuUnlocked) {
    std::vector<int> list = kDefault;
    for (const Banner& banner : banners) {
        if (banner.position() == position) {
            if (!banner.sponsors().empty()) {
                list = banner.sponsors();
            }
            // The first banner of the position settles it, even if it names no sponsors and the
            // default stays.
            break;
        }
    }
    if (!tournamentBanners.empty()) {
        list = tournamentBanners;
    }
    if (secretMenuUnlocked) {
        list.resize(23);
        // Gives 101 to 123 once each, so earlier weights are gone.
        std::iota(list.begin(), list.end(), 101);
    }
    return list;
}

// The list must not be empty. Id 3 becomes 103, while 103 stays.
int SponsorList::pick(const std::vector<int>& list, double r) {
    int id = list[randomPick(r, static_cast<int>(list.size()))];
    return id < 100 ? id + 100 : id;
}

std::string SponsorList::frameName(int id) {
    std::string name = frameOf(id);
    return kite::SpriteFrameCache::instance().has(name) ? name : frameOf(kFallbackId);
}
