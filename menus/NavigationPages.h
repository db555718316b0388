#pragma once

// The pages of the navigation layer. The numbers are fixed: listeners compare them, and 1 and 6
// show no page.
enum navigationPages {
    pageNone = -1,
    pageMain = 0,
    pageNextJump = 2,
    pageNextGame = 3,
    pageWardrobe = 4,
    pageCredits = 5,
    pageStatistics = 7,
    pageWhatsNew = 8,
    pageTournaments = 9,
    pageEditProfile = 10,
    pageSplash = 11,
    pageClassic = 12,
    pageTournamentsInfo = 13,
    pageWebView = 14,
    pageService = 15,
};
