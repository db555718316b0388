/*
 * Checks how a script of frame:kind:arguments items becomes a list of input events sorted by
 * frame, and how key names map to keys. A script is taken whole or not at all: one bad item
 * empties the list and is quoted in the error.
 */
#include "engine/InputScript.h"

#include <gtest/gtest.h>

using namespace kite;

TEST(InputScriptTest, ParsesEveryKindInFrameOrder) {
    std::vector<InputItem> items;
    std::string error;
    // The item for frame 31 stands before those for frame 30, and the gaps mix spaces, tabs, line
    // ends and a vertical tab, so both sorting and splitting are exercised.
    ASSERT_TRUE(InputScript::parse(" \t31:up 30:down:240:160.5\r\n30:move:-5:1e1  40:key:BACK\v41:key:f11 "
                                   "50:text:JOHN%20SMITH%25 50:text:a:b",
                                   items, error))
        << error;
    ASSERT_EQ(items.size(), 7u);
    EXPECT_EQ(items[0].frame, 30);
    EXPECT_EQ(items[0].kind, InputItem::Kind::Down);
    EXPECT_EQ(items[0].point, (Vec2{240, 160.5f}));
    EXPECT_EQ(items[1].kind, InputItem::Kind::Move) << "same frame: the script's order";
    // Coordinates may be negative or in exponent form: 1e1 reads as 10.
    EXPECT_EQ(items[1].point, (Vec2{-5, 10}));
    EXPECT_EQ(items[2].frame, 31);
    EXPECT_EQ(items[2].kind, InputItem::Kind::Up);
    EXPECT_EQ(items[3].key, Key::Back);
    EXPECT_EQ(items[4].key, Key::F11);
    // %20 decodes to a space and %25 to a percent sign.
    EXPECT_EQ(items[5].text, "JOHN SMITH%");
    EXPECT_EQ(items[6].text, "a:b");
    for (const char* blank : {"", " \t\r\n\f"}) {
        // The list still holds the seven items from above on the first pass, so a blank script
        // must clear it.
        EXPECT_TRUE(InputScript::parse(blank, items, error));
        EXPECT_TRUE(items.empty());
    }
}

TEST(InputScriptTest, RejectsBadItemsNamingThem) {
    const char* bad[] = {
        "down:1:2",   "x:up",         "-1:up",          "3:down:1", "3:down:1:y", "3:down:1:2:3",
        "3:up:1:2",   "3:key:hyper",  "3:key",          "3:jump",   "3:text",     "3:text:50%",
        "3:text:%zz", "3:move:nan:1", "99999999999:up", "3",
    };
    for (const char* item : bad) {
        std::vector<InputItem> items;
        std::string error;
        // The valid item in front would be left in the list if parsing kept what it had read
        // before the error.
        EXPECT_FALSE(InputScript::parse(std::string("1:up ") + item, items, error)) << item;
        EXPECT_NE(error.find(item), std::string::npos) << error;
        EXPECT_TRUE(items.empty());
    }
}

TEST(InputScriptTest, KeyNames) {
    const std::pair<const char*, Key> names[] = {
        {"back", Key::Back},
        {"esc", Key::Back},
        {"quit", Key::Quit},
        {"space", Key::Space},
        {"up", Key::Up},
        {"down", Key::Down},
        {"left", Key::Left},
        {"right", Key::Right},
        {"return", Key::Return},
        {"enter", Key::Return},
        {"backspace", Key::Backspace},
        {"delete", Key::Delete},
        {"home", Key::Home},
        {"end", Key::End},
        {"tab", Key::Tab},
        {"F11", Key::F11},
        {"f12", Key::Unknown},
    };
    for (const auto& [name, key] : names) {
        EXPECT_EQ(InputScript::keyByName(name), key) << name;
    }
}
