/*
 * Holds the wardrobe's item catalogue as one constant table and answers lookups against it.
 * wardrobeItems hands out the table itself, while getItemForTyp walks it from the top to turn an
 * id into its record. Both return references into a table that is never changed or resized, so
 * callers may keep them while the program runs. The table is filled during static initialisation,
 * so neither function may be called from a static initialiser in another source file, which could
 * run earlier.
 */
#include "wardrobe/WardrobeItem.h"

namespace {
// Shared by four suits, so a change here shows on the green, black, polka and orange ones alike.
// The line break belongs to the text, as descriptions are wrapped by hand.
constexpr const char* kForRecords = "For records\nin style.";

// Values are positional: kind, id, price, name, description, texture key. The last three are all
// plain strings, so swapping two of them still compiles. The key is only a stem: "skis_red" with
// the suffix "wardrobe" gives "skis_red_wardrobe.png". The standard suit has to stay in the first
// row, because getItemForTyp falls back on whatever stands there. Each id should appear once,
// since a later row with the same id would never be found by a lookup.
const std::vector<WardrobeItem> kItems = {
    {ITEM_TYPE_SUIT, ITEM_SUIT_STANDARD, 0, "Standard suit", "Standard jump suit.\nToo big.", "jumper_01"},
    {ITEM_TYPE_SUIT, ITEM_SUIT_BLUE_SNOW, 0, "Blue snow", "Look more blue\nin the air.", "jumper_02"},
    {ITEM_TYPE_SUIT, ITEM_SUIT_YELLOW_ENVY, 0, "Yellow envy", "Shiny new dress.", "jumper_03"},
    {ITEM_TYPE_SUIT, ITEM_SUIT_GREEN_DEMON, 0, "Green demon", kForRecords, "jumper_04"},
    {ITEM_TYPE_SUIT, ITEM_SUIT_PINK_DELIGHT, 1000, "Pink delight", "Pretty in pink,\nfast in the air.",
     "jumper_pink"},
    {ITEM_TYPE_SUIT, ITEM_SUIT_BLACK_MAMBA, 100, "Black mamba", kForRecords, "jumper_05"},
    {ITEM_TYPE_SUIT, ITEM_SUIT_FERRARI_POLKA, 100, "Ferrari polka", kForRecords, "jumper_06"},
    {ITEM_TYPE_SUIT, ITEM_SUIT_RETRO_ORANGE, 100, "Retro orange", kForRecords, "jumper_07"},
    {ITEM_TYPE_SKIS, ITEM_SKIS_GREEN, 0, "Green skis", "Learning to fly.", "skis_green"},
    {ITEM_TYPE_SKIS, ITEM_SKIS_BLUE, 25, "Blue skis", "Air Force Two.", "skis_blue"},
    {ITEM_TYPE_SKIS, ITEM_SKIS_RED, 25, "Red skis", "Thunderbirds.", "skis_red"},
    {ITEM_TYPE_SKIS, ITEM_SKIS_CYAN, 25, "Cyan skis", "Freebird X27", "skis_cyan"},
    {ITEM_TYPE_SKIS, ITEM_SKIS_YELLOW, 25, "Yellow skis", "The envy.", "skis_yellow"},
    {ITEM_TYPE_SKIS, ITEM_SKIS_ORANGE, 25, "Orange skis", "A new black.", "skis_orange"},
    {ITEM_TYPE_SKIS, ITEM_SKIS_GRAY, 100, "Gray skis", "Is it a plane?", "skis_gray"},
    {ITEM_TYPE_SKIS, ITEM_SKIS_BLACK, 500, "Black skis", "Record hunter.", "skis_black"},
    {ITEM_TYPE_SKIS, ITEM_SKIS_PINK, 1000, "Pink skis", "I believe\nI can fly!", "skis_pink"},
    {ITEM_TYPE_HEAD, ITEM_HEAD_NORTHWIND, 250, "NORTHWIND", "Cold wind,\nwarm heart.", "head_northwind"},
    {ITEM_TYPE_HEAD, ITEM_HEAD_WILDCAT, 250, "WILDCAT", "Lands on\nall fours.", "head_wildcat"},
    {ITEM_TYPE_HEAD, ITEM_HEAD_EVERGREEN, 250, "EVERGREEN", "Never out\nof season.", "head_evergreen"},
    {ITEM_TYPE_HEAD, ITEM_HEAD_GLIMMER, 250, "GLIMMER", "Shines brightest\nat the K-point.", "head_glimmer"},
    {ITEM_TYPE_HEAD, ITEM_HEAD_SPRINGER, 250, "SPRINGER", "All legs,\nno brakes.", "head_springer"},
    {ITEM_TYPE_HEAD, ITEM_HEAD_THUNDER, 250, "THUNDER", "Loud landing\nguaranteed.", "head_thunder"},
    {ITEM_TYPE_HEAD, ITEM_HEAD_SKYLARK, 1000, "SKYLARK", "Sings while\nflying.", "head_skylark"},
    {ITEM_TYPE_HEAD, ITEM_HEAD_METEOR, 250, "METEOR", "Comes down\nfast and far.", "head_meteor"},
    {ITEM_TYPE_HEAD, ITEM_HEAD_ROOKIE, 0, "ROOKIE", "First day\non the hill.", "head_rookie"},
    {ITEM_TYPE_HEAD, ITEM_HEAD_BANDIT, 100, "BANDIT", "Steals metres\nfrom the wind.", "head_bandit"},
    {ITEM_TYPE_HEAD, ITEM_HEAD_FALCON, 100, "FALCON", "Eyes on\nthe red line.", "head_falcon"},
    {ITEM_TYPE_HEAD, ITEM_HEAD_SPARROW, 100, "SPARROW", "Small bird,\nbig jumps.", "head_sparrow"},
    {ITEM_TYPE_HEAD, ITEM_HEAD_HAWK, 100, "HAWK", "Circles before\nlanding.", "head_hawk"},
    {ITEM_TYPE_HEAD, ITEM_HEAD_COMET, 100, "COMET", "Leaves a tail\nof snow.", "head_comet"},
    {ITEM_TYPE_HEAD, ITEM_HEAD_DRIFTER, 0, "DRIFTER", "Goes where\nthe wind goes.", "head_drifter"},
    {ITEM_TYPE_HEAD, ITEM_HEAD_PILOT, 0, "PILOT", "Cleared\nfor take-off.", "head_pilot"},
    {ITEM_TYPE_HEAD, ITEM_HEAD_DIVER, 0, "DIVER", "Head first,\nalways.", "head_diver"},
    {ITEM_TYPE_HEAD, ITEM_HEAD_NOMAD, 250, "NOMAD", "Every hill\nis home.", "head_nomad"},
    {ITEM_TYPE_HEAD, ITEM_HEAD_CROONER, 250, "CROONER", "Sings to\nthe judges.", "head_crooner"},
    {ITEM_TYPE_HEAD, ITEM_HEAD_ROCKETEER, 250, "ROCKETEER", "Three, two, one,\nlift-off!", "head_rocketeer"},
    {ITEM_TYPE_HEAD, ITEM_HEAD_TYCOON, 250, "TYCOON", "Owns the hill.", "head_tycoon"},
    {ITEM_TYPE_HEAD, ITEM_HEAD_SHOWMAN, 500, "SHOWMAN", "Waves to\nthe crowd.", "head_showman"},
    {ITEM_TYPE_HEAD, ITEM_HEAD_MAMMOTH, 500, "MAMMOTH", "Heavy, but\nflies anyway.", "head_mammoth"},
    {ITEM_TYPE_HEAD, ITEM_HEAD_MOUSTACHE, 500, "MOUSTACHE", "Aerodynamic\nfacial hair.", "head_moustache"},
    {ITEM_TYPE_HEAD, ITEM_HEAD_REAPER, 500, "REAPER", "Harvests\nrecords.", "head_reaper"},
    {ITEM_TYPE_HEAD, ITEM_HEAD_CAPTAIN, 500, "CAPTAIN", "Captain\nof the skies.", "head_captain"},
    {ITEM_TYPE_HEAD, ITEM_HEAD_LONGBEARD, 500, "LONGBEARD", "Wise old\nski flyer.", "head_longbeard"},
    {ITEM_TYPE_HEAD, ITEM_HEAD_GROOVE, 500, "GROOVE", "Flies to\nthe beat.", "head_groove"},
    {ITEM_TYPE_HEAD, ITEM_HEAD_DETECTIVE, 500, "DETECTIVE", "Finds the\nperfect line.", "head_detective"},
    {ITEM_TYPE_HEAD, ITEM_HEAD_TOPHAT, 500, "TOPHAT", "Style marks\nguaranteed.", "head_tophat"},
    {ITEM_TYPE_HEAD, ITEM_HEAD_JESTER, 500, "JESTER", "Jumps for\nlaughs.", "head_jester"},
    {ITEM_TYPE_HEAD, ITEM_HEAD_MASKED, 500, "MASKED", "Nobody knows\nwho he is.", "head_masked"},
    {ITEM_TYPE_HEAD, ITEM_HEAD_MUSCLES, 500, "MUSCLES", "Pushes off\nthe hardest.", "head_muscles"},
};
} // namespace

const std::vector<WardrobeItem>& wardrobeItems() {
    // Bind the result to a reference; a plain auto variable would copy all the records. The texts
    // in such a copy stay valid, because they point to string literals.
    return kItems;
}

const WardrobeItem& getItemForTyp(itemId_Def id) {
    // A linear search is enough for a table this short, and it leaves the row order free for
    // everything but the first row.
    for (const WardrobeItem& item : kItems) {
        if (item.id == id) {
            return item;
        }
    }
    // An unknown id comes back as the standard suit with price 0, so a caller that must notice
    // this has to compare the record's id with the one it asked for. front() also requires that
    // the table is never empty.
    return kItems.front();
}
