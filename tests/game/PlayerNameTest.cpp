// Names typed for hot-seat players, as they are kept and shown.
#include "game/PlayerName.h"

#include <gtest/gtest.h>

TEST(PlayerName, CleanKeepsTwelveCharactersOfOneLine) {
    struct Case {
        const char* typed;
        const char* kept;
    };
    const Case cases[] = {
        {"ANNA", "ANNA"},
        {"  OLA  ", "OLA"},
        {"ANNA-LENA FROM OSLO", "ANNA-LENA FR"},
        {"LINE\nBREAK\t", "LINEBREAK"},
        // Twelve characters, not bytes: two-byte letters count once.
        {"\xC3\x85S\xC3\x85S\xC3\x85S\xC3\x85S\xC3\x85S\xC3\x85SXX",
         "\xC3\x85S\xC3\x85S\xC3\x85S\xC3\x85S\xC3\x85S\xC3\x85S"},
        // Broken sequences are dropped, not cut into the text.
        {"A\xC3", "A"},
        {"\xFF\xFE"
         "B\x80"
         "C",
         "BC"},
        {"", ""},
        {"   ", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(PlayerName::clean(c.typed), c.kept);
    }
}

TEST(PlayerName, AnEmptyNameIsShownAsThePlayersNumber) {
    EXPECT_EQ(PlayerName::shown("", 0), "PLAYER 1");
    EXPECT_EQ(PlayerName::shown("", 3), "PLAYER 4");
    EXPECT_EQ(PlayerName::shown("KARI", 2), "KARI");
}
