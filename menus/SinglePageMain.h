#pragma once

class PageNavigator;

// The hub: the classic game, the tournaments, the wardrobe, the statistics, the credits and the
// sound switch (on the desktop with the volumes under it), with the sponsor picture and the news below.
class SinglePageMain {
public:
    static constexpr int kTagMenu = 30;
    static constexpr int kTagTournaments = 400;
    static constexpr int kTagClassic = 401;
    static constexpr int kTagSponsorButton = 402;
    static constexpr int kTagSponsor = 70;
    /// The desktop's VOLUME under the sound switch, which opens the volume panel.
    static constexpr int kTagVolume = 404;

    static void show(PageNavigator* layer);
};
