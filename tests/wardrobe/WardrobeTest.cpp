/*
 * Checks the wardrobe's fixed data: the catalogue of items and the outfit that each suit gives the
 * figure. The two lookups treat unknown ids differently: getItemForTyp returns the standard suit,
 * while outfits throws, so callers can ask hasOutfit first.
 */
#include "wardrobe/WardrobeItem.h"
#include "wardrobe/WardrobeManager.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

TEST(Catalogue, FiftyItemsWithIdsInTheirKindsRange) {
    const auto& items = wardrobeItems();
    ASSERT_EQ(items.size(), 50u);
    std::set<int> ids;
    for (const WardrobeItem& item : items) {
        // insert reports false in second when the id is already in the set, so a duplicate fails
        // here with its number.
        EXPECT_TRUE(ids.insert(item.id).second) << item.id;
        switch (item.kind) {
        case ITEM_TYPE_SUIT:
            EXPECT_TRUE(item.id >= 1 && item.id <= 8) << item.id;
            break;
        case ITEM_TYPE_SKIS:
            EXPECT_TRUE(item.id >= 21 && item.id <= 29) << item.id;
            break;
        case ITEM_TYPE_HEAD:
            EXPECT_TRUE(item.id >= 50 && item.id <= 82) << item.id;
            break;
        }
    }
    // The three ranges hold 8 + 9 + 33 = 50 ids. With 50 distinct ids, each inside its kind's
    // range, no id in a range is left unused; a new item needs a wider range and new totals here.
    EXPECT_EQ(ids.size(), 8u + 9u + 33u);
}

TEST(Catalogue, LookupByIdFallsBackToTheStandardSuit) {
    // 0, 83 and -1 belong to no item, 83 being one past the last head. The other rows pin the
    // price, name and texture key of real items.
    struct Case {
        int id;
        int price;
        const char* name;
        const char* key;
    } cases[] = {
        {0, 0, "Standard suit", "jumper_01"},   {83, 0, "Standard suit", "jumper_01"},
        {-1, 0, "Standard suit", "jumper_01"},  {5, 1000, "Pink delight", "jumper_pink"},
        {23, 25, "Blue skis", "skis_blue"},     {22, 500, "Black skis", "skis_black"},
        {27, 1000, "Pink skis", "skis_pink"},   {51, 1000, "SKYLARK", "head_skylark"},
        {50, 0, "ROOKIE", "head_rookie"},       {82, 500, "MUSCLES", "head_muscles"},
        {26, 25, "Orange skis", "skis_orange"}, {8, 100, "Retro orange", "jumper_07"},
    };
    for (const Case& c : cases) {
        const WardrobeItem& item = getItemForTyp(static_cast<itemId_Def>(c.id));
        EXPECT_EQ(item.price, c.price) << c.id;
        EXPECT_STREQ(item.name, c.name) << c.id;
        EXPECT_STREQ(item.textureKey, c.key) << c.id;
    }
}

// The wardrobe page has room for two lines of at most 22 characters.
TEST(Catalogue, DescriptionsFitTheirPlace) {
    for (const WardrobeItem& item : wardrobeItems()) {
        std::istringstream lines(item.description);
        std::string line;
        int count = 0;
        while (std::getline(lines, line)) {
            ++count;
            // The width limit is checked for heads only; the limit of two lines holds for every
            // kind. getline drops the line break, so it does not count towards the 22.
            if (item.kind == ITEM_TYPE_HEAD) {
                EXPECT_LE(line.size(), 22u) << item.name;
            }
        }
        // An empty description yields no line at all and fails here.
        EXPECT_GE(count, 1) << item.name;
        EXPECT_LE(count, 2) << item.name;
    }
    EXPECT_NE(std::string(getItemForTyp(ITEM_SUIT_PINK_DELIGHT).description).find('\n'), std::string::npos);
}

TEST(Outfits, EverySuitHasItsTint) {
    struct Case {
        int id;
        kite::Color3 tint;
        const char* label;
    } cases[] = {
        {1, {255, 255, 255}, "PLAYER_NUMBER"}, {2, {116, 200, 255}, "PLAYER_NUMBER"},
        {3, {213, 223, 35}, "PLAYER_NUMBER"},  {4, {135, 255, 72}, "PLAYER_NUMBER"},
        {5, {255, 135, 247}, "label_25"},      {6, {51, 51, 51}, "PLAYER_NUMBER"},
        {7, {236, 30, 121}, "PLAYER_NUMBER"},  {8, {247, 146, 30}, "PLAYER_NUMBER"},
    };
    WardrobeManager* wardrobe = WardrobeManager::getInstance();
    for (const Case& c : cases) {
        // Has to come before outfits, which throws for an id without an outfit.
        ASSERT_TRUE(wardrobe->hasOutfit(c.id));
        const Outfit outfit = wardrobe->outfits(static_cast<itemId_Def>(c.id));
        EXPECT_EQ(outfit.layerNames[0], "dress_generic");
        EXPECT_EQ(outfit.layerColors[0], c.tint) << c.id;
        for (int layer = 1; layer <= 4; ++layer) {
            EXPECT_EQ(outfit.layerNames[layer], "");
            EXPECT_EQ(outfit.layerColors[layer], (kite::Color3{0, 0, 0}));
        }
        // Layer 5 is the start number. PLAYER_NUMBER marks suits that show the wearer's own
        // number; the pink suit names a fixed label instead.
        EXPECT_EQ(outfit.layerNames[5], c.label);
        EXPECT_EQ(outfit.layerColors[5], (kite::Color3{255, 255, 255}));
    }
}

TEST(Outfits, OnlySuitsHaveOne) {
    WardrobeManager* wardrobe = WardrobeManager::getInstance();
    // 0 and 9 lie just outside the suits' 1 to 8, 21 and 50 are real skis and a real head, and 127
    // and -1 are in no range.
    for (int id : {0, 9, 21, 50, 127, -1}) {
        EXPECT_FALSE(wardrobe->hasOutfit(id)) << id;
        EXPECT_THROW(wardrobe->outfits(static_cast<itemId_Def>(id)), std::out_of_range) << id;
    }
    EXPECT_EQ(WardrobeManager::getInstance(), wardrobe);
}

} // namespace
