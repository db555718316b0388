/*
 * Turns a sponsor id into a sprite frame name, provided the frame cache has that frame.
 */
#include "online/SponsorPicture.h"

#include "engine/SpriteFrameCache.h"

#include <charconv>
#include <cstdio>

std::string SponsorPicture::frameFor(const std::string& sponsorId, const char* format) {
    int id = 0;
    const char* end = sponsorId.data() + sponsorId.size();
    // The whole text must be a number that fits an int: "12a" gives no frame, while "007" is read
    // as 7.
    const auto [at, error] = std::from_chars(sponsorId.data(), end, id);
    if (sponsorId.empty() || error != std::errc() || at != end) {
        return "";
    }
    char name[64];
    std::snprintf(name, sizeof name, format, id);
    return kite::SpriteFrameCache::instance().has(name) ? name : "";
}
