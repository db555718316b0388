/*
 * Checks how the game manager loads, corrects, saves and merges its persistent values. Tests put
 * values into the global settings store before the first gm() call, because the manager reads them
 * when it starts; restart() gives a manager that has read back what was saved. The clock is
 * virtual, so days and regeneration times are exact. The cloud tests start from a fixed local
 * state and merge a second set of values into it, with a different rule for each kind of value.
 */
#include "GameFixture.h"
#include "core/Scores.h"
#include "platform/GameEvents.h"
#include "platform/ICloudValues.h"

#include <functional>
#include <limits>
#include <variant>

namespace {

using StoredSettings = GameFixture;

// One character per shop item, indexed by item id, with '1' for owned. The two literals join into
// a single text of 128 characters.
const std::string kDefaultItems =
    "01111000000000000000010100000100000000000000000000100000001110000000000000000000000000"
    "000000000000000000000000000000000000000000";

// Returns the owned ids in ascending order, so tests can compare them with a plain list.
std::vector<int> ownedIds(const GameManager* g) {
    std::vector<int> ids;
    for (int id = 0; id < GameManager::kShopItemCount; ++id) {
        if (g->get_shopItem(id)) {
            ids.push_back(id);
        }
    }
    return ids;
}

TEST_F(StoredSettings, FreshInstall) {
    GameManager* g = gm();
    EXPECT_EQ(g->get_lastVersion(), "NONE");
    EXPECT_TRUE(g->get_soundEnabled());
    EXPECT_TRUE(g->get_enableReplays());
    EXPECT_TRUE(g->get_firstGame());
    EXPECT_EQ(g->get_nrOfPlayers(), 1);
    EXPECT_EQ(g->get_nrOfRounds(), 2);
    EXPECT_EQ(g->get_wardrobePage(), 1);
    EXPECT_EQ(g->get_wardrobePlayer(), 0);
    EXPECT_EQ(g->get_lastDay(), 0);
    EXPECT_EQ(g->get_experience(), 0);
    EXPECT_EQ(g->get_money(), 100);
    EXPECT_EQ(g->get_energy(), 4000);
    EXPECT_EQ(g->get_lastEnergyAddedTime(), kNow);
    EXPECT_FLOAT_EQ(g->get_maxDistance(), 0);
    // Players 0 and 2 share skis 21, which is why the owned items below are eleven and not twelve.
    const int heads[] = {50, 58, 59, 60}, dresses[] = {1, 2, 3, 4}, skis[] = {21, 23, 21, 29};
    for (int p = 0; p < 4; ++p) {
        EXPECT_EQ(g->get_heads(p), heads[p]);
        EXPECT_EQ(g->get_dresses(p), dresses[p]);
        EXPECT_EQ(g->get_skis(p), skis[p]);
    }
    // A new player owns exactly what the four jumpers wear at the start.
    EXPECT_EQ(ownedIds(g), (std::vector<int>{1, 2, 3, 4, 21, 23, 29, 50, 58, 59, 60}));
    EXPECT_EQ(g->shopItemsToString(), kDefaultItems);
    EXPECT_EQ(kite::Audio::instance().getEffectsVolume(), 1.0f);
}

TEST_F(StoredSettings, SavedValuesComeBackAfterARestart) {
    GameManager* g = gm();
    // Must come before set_nrOfPlayers(3), since the gain would not count in a game for three. The
    // 123 coins on top of the initial 100 give the 223 expected after the restart.
    g->add_experience(1234); // pays 123 money and saves; only counts in one-player games
    g->set_soundEnabled(false);
    g->set_firstGame(false);
    g->set_nrOfPlayers(3);
    g->set_nrOfRounds(10);
    g->set_wardrobePage(4);
    g->set_wardrobePlayer(2);
    g->set_lastDay(kToday - 1);
    g->set_energy(1500);
    g->set_lastEnergyAddedTime(kNow - 60);
    g->set_maxDistance(231.25f);
    g->set_classicHill(JUMP_SITE_S);
    g->set_hillBest(JUMP_SITE_L, 150.5f);
    g->set_playerName(2, "KARI NORD");
    g->set_heads(1, 76);
    g->set_dresses(3, 8);
    g->set_skis(0, 27);
    g->set_shopItem(27, true);
    // Item 1 is owned by default, so finding it missing after the restart shows that the stored
    // text wins over the defaults.
    g->set_shopItem(1, false);
    g->get_scores()->getScoresMap(5)[kToday - 2] = 512.5f;
    g->get_scores()->getScoresMap(5)[kToday - 11] = 9; // too old to be stored
    g->saveSettings();
    EXPECT_FALSE(kite::Settings::instance().isDirty());

    g = restart();
    // The version is written on saving, so the first start reports NONE and the next one the
    // version that saved.
    EXPECT_EQ(g->get_lastVersion(), "1.2.1");
    EXPECT_FALSE(g->get_soundEnabled());
    EXPECT_EQ(kite::Audio::instance().getEffectsVolume(), 0.0f);
    EXPECT_FALSE(g->get_firstGame());
    EXPECT_EQ(g->get_nrOfPlayers(), 3);
    EXPECT_EQ(g->get_nrOfRounds(), 10);
    EXPECT_EQ(g->get_wardrobePage(), 4);
    EXPECT_EQ(g->get_wardrobePlayer(), 2);
    EXPECT_EQ(g->get_lastDay(), kToday - 1);
    EXPECT_EQ(g->get_experience(), 1234);
    EXPECT_EQ(g->get_money(), 223);
    EXPECT_EQ(g->get_energy(), 1500);
    EXPECT_EQ(g->get_lastEnergyAddedTime(), kNow - 60);
    EXPECT_FLOAT_EQ(g->get_maxDistance(), 231.25f);
    EXPECT_EQ(g->get_classicHill(), JUMP_SITE_S);
    EXPECT_FLOAT_EQ(g->get_hillBest(JUMP_SITE_L), 150.5f);
    EXPECT_FLOAT_EQ(g->get_hillBest(JUMP_SITE_M), 0);
    EXPECT_EQ(g->get_playerName(2), "KARI NORD");
    // An unset name stays empty in storage; the replacement "PLAYER 1" is made only for display.
    EXPECT_EQ(g->get_playerName(0), "");
    EXPECT_EQ(g->shownName(0), "PLAYER 1");
    EXPECT_EQ(g->get_heads(1), 76);
    EXPECT_EQ(g->get_dresses(3), 8);
    EXPECT_EQ(g->get_skis(0), 27);
    EXPECT_TRUE(g->get_shopItem(27));
    EXPECT_FALSE(g->get_shopItem(1));
    // Comparing the whole map also proves that the entry from eleven days ago was dropped.
    EXPECT_EQ(g->get_scores()->getScoresMap(5), (std::map<int, float>{{kToday - 2, 512.5f}}));
}

TEST_F(StoredSettings, SaveWritesTheStoreToDisk) {
    // add_money() saves by itself, so no saveSettings() call is needed here.
    gm()->add_money(5);
    // A second store opened on the same folder sees only what reached the disk, not the values
    // held in memory by the global instance.
    kite::Settings onDisk;
    onDisk.open(folder.string());
    EXPECT_EQ(onDisk.getInt("STORED_MONEY"), 105);
    EXPECT_EQ(onDisk.getString("STORED_LAST_VERSION"), "1.2.1");
    EXPECT_EQ(onDisk.getString("STORED_SHOP_ITEMS"), kDefaultItems);
    EXPECT_TRUE(onDisk.has("STORED_PROFILE_ID"));
}

// Only '1' means owned: in "0x1?1" the characters x and ? count as not owned, leaving 2 and 4.
// Characters missing at the end also mean not owned, and those after index 127 are ignored.
TEST_F(StoredSettings, ShopItemsText) {
    struct Case {
        std::string text;
        std::vector<int> owned;
    } cases[] = {
        {"1111111111", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"", {}},
        {"0x1?1", {2, 4}},
        {std::string(127, '0') + "1" + "1111", {127}},
    };
    for (const Case& c : cases) {
        // The cases share one manager, so each text has to clear the items of the case before it.
        // The empty text shows this most plainly, as it follows ten owned items.
        gm()->stringToShopItems(c.text);
        EXPECT_EQ(ownedIds(gm()), c.owned) << c.text;
        EXPECT_EQ(gm()->shopItemsToString().size(), 128u);
    }
}

// A stored value the game could not have written must not crash the start or index past a table.
TEST_F(StoredSettings, ImpossibleStoredValuesFallBackToDefaults) {
    // Everything is stored before gm() is called, because the values are checked while the manager
    // loads them. Most bad values give way to the default of that player or setting and are not
    // moved to the nearest limit: 7 players become 1, not 4.
    kite::Settings& store = kite::Settings::instance();
    store.setInt("STORED_JUMPER_DRESS_KESTRAN", 9);
    store.setInt("STORED_JUMPER_3_DRESS_KESTRAN", 50);
    // A valid dress among the bad ones has to survive, so one wrong value does not reset the
    // others.
    store.setInt("STORED_JUMPER_4_DRESS_KESTRAN", 6);
    store.setInt("STORED_NR_OF_PLAYERS", 7);
    store.setInt("STORED_NR_OF_ROUNDS", 0);
    store.setInt("STORED_WARDROBE_PLAYER_KESTRAN", -3);
    store.setInt("STORED_HILL", 5);
    store.setFloat("STORED_MAX_DISTANCE_M", -20);
    store.setString("STORED_PLAYER_NAME_3", "A NAME FAR TOO LONG\n");
    // Heads and skis of the wrong kind or of no item at all; player 3 keeps a head he may wear.
    store.setInt("STORED_JUMPER_HEAD_KESTRAN", 99);
    store.setInt("STORED_JUMPER_2_HEAD_KESTRAN", 21);
    store.setInt("STORED_JUMPER_3_HEAD_KESTRAN", 82);
    store.setInt("STORED_JUMPER_SKIS_KESTRAN", 5);
    store.setInt("STORED_JUMPER_2_SKIS_KESTRAN", -1);
    store.setInt("STORED_JUMPER_4_SKIS_KESTRAN", 28);
    GameManager* g = gm();
    EXPECT_EQ(g->get_heads(0), 50);
    EXPECT_EQ(g->get_heads(1), 58);
    EXPECT_EQ(g->get_heads(2), 82);
    EXPECT_EQ(g->get_skis(0), 21);
    EXPECT_EQ(g->get_skis(1), 23);
    EXPECT_EQ(g->get_skis(3), 28);
    EXPECT_EQ(g->get_dresses(0), 1);
    EXPECT_EQ(g->get_dresses(2), 3);
    EXPECT_EQ(g->get_dresses(3), 6);
    EXPECT_EQ(g->get_nrOfPlayers(), 1);
    EXPECT_EQ(g->get_nrOfRounds(), 2);
    EXPECT_EQ(g->get_wardrobePlayer(), 0);
    EXPECT_EQ(g->get_classicHill(), JUMP_SITE_XL);
    EXPECT_EQ(g->get_hillBest(JUMP_SITE_M), 0);
    // The name is cut to its first 12 characters, which also removes the line break at its end.
    EXPECT_EQ(g->get_playerName(2), "A NAME FAR T");
}

// An edited file with a right checksum can hold any number. Each is brought into its range at
// load, and the arithmetic on it then neither wraps nor stalls.
TEST_F(StoredSettings, OutOfRangeStoredValuesAreBroughtIntoRange) {
    // Each row stores one bad value, optionally plays a step that calculates with it, and compares
    // one number read from the manager. Rows with a null step check the loaded value itself.
    constexpr int kMax = EconomyRules::kMaxAmount;
    struct Case {
        const char* key;
        kite::Settings::Value stored;
        std::function<void(GameManager*)> play;
        std::function<int(GameManager*)> seen;
        int expected;
    };
    auto experience = [](GameManager* g) { return g->get_experience(); };
    auto money = [](GameManager* g) { return g->get_money(); };
    auto energy = [](GameManager* g) { return g->get_energy(); };
    auto lastDay = [](GameManager* g) { return g->get_lastDay(); };
    auto energyTime = [](GameManager* g) { return g->get_lastEnergyAddedTime(); };
    // Hundredths as a whole number let distances share the int column. 231.5 is exact in binary,
    // so the cast gives 23150 without rounding trouble.
    auto distance = [](GameManager* g) { return static_cast<int>(g->get_maxDistance() * 100); };
    // The returned function outlives this call, so it must capture the amount by value; a
    // reference would dangle.
    auto gain = [](int delta) { return [delta](GameManager* g) { g->add_experience(delta); }; };
    auto later = [](long seconds) {
        return [seconds](GameManager* g) {
            // Moves the clock only after the manager has loaded, so the seconds count as time
            // passed during play.
            kite::Clock::setVirtual(kNow + seconds);
            g->addEnergyIfNeeded();
        };
    };
    const int kMin = std::numeric_limits<int>::min();
    const int kIntMax = std::numeric_limits<int>::max();
    const std::vector<Case> cases = {
        // It wrapped to 1 on the next gain.
        {"STORED_EXPERIENCE", 2147483600, gain(1), experience, kMax},
        {"STORED_EXPERIENCE", kMin, nullptr, experience, 0},
        // It minted 214,748,464 coins on the next point.
        {"STORED_EXPERIENCE", kMin, gain(1), money, 100},
        {"STORED_EXPERIENCE", 1999999995, gain(100), money, 101},
        // It wrapped to 0 on the next coin.
        {"STORED_MONEY", kIntMax, [](GameManager* g) { g->add_money(1); }, money, kMax},
        {"STORED_MONEY", -5, nullptr, money, 0},
        // It blocked every jump for ever: now 400 s bring back 400.
        {"STORED_ENERGY", kMin, later(400), energy, 400},
        {"STORED_ENERGY", 99999, nullptr, energy, 4000},
        // It stopped regeneration (the difference overflowed); from 2000 on it fills up.
        {"STORED_LAST_ENERGY_ADDED_TIME", kMin, nullptr, energyTime, 946684800},
        {"STORED_LAST_ENERGY_ADDED_TIME", kIntMax, nullptr, energyTime, static_cast<int>(kNow + 86400)},
        {"STORED_LAST_ENERGY_ADDED_TIME", static_cast<int>(kNow - 100), nullptr, energyTime,
         static_cast<int>(kNow - 100)},
        // The day difference at the next touchdown overflowed.
        {"STORED_LAST_DAY", kMin, nullptr, lastDay, 0},
        {"STORED_LAST_DAY", 5000, nullptr, lastDay, 0},
        {"STORED_LAST_DAY", kIntMax, nullptr, lastDay, kToday + 1},
        {"STORED_LAST_DAY", kToday - 1, nullptr, lastDay, kToday - 1},
        {"STORED_MAX_DISTANCE", std::numeric_limits<float>::quiet_NaN(), nullptr, distance, 0},
        {"STORED_MAX_DISTANCE", -std::numeric_limits<float>::infinity(), nullptr, distance, 0},
        {"STORED_MAX_DISTANCE", 231.5f, nullptr, distance, 23150},
    };
    for (const Case& c : cases) {
        // The row number comes from the distance between the element and the start of the vector,
        // which works only because c is a reference and not a copy.
        SCOPED_TRACE(std::string(c.key) + " case " + std::to_string(&c - cases.data()));
        // The old manager must go before the store is filled, so that the gm() call below builds a
        // new one from this row's values.
        GameManager::end();
        kite::Clock::setVirtual(kNow);
        kite::Settings& store = kite::Settings::instance();
        for (const char* key : {"STORED_EXPERIENCE", "STORED_MONEY", "STORED_ENERGY",
                                "STORED_LAST_ENERGY_ADDED_TIME", "STORED_LAST_DAY", "STORED_MAX_DISTANCE"}) {
            // Clears what the row before has left in the store, since the play steps change and
            // save several of these values.
            store.setInt(key, 0);
        }
        // Neutral starting values: rows on experience expect 100 coins, and the energy row expects
        // 400 points after 400 s, which holds only if the regeneration time starts at kNow.
        store.setInt("STORED_MONEY", 100);
        store.setInt("STORED_LAST_ENERGY_ADDED_TIME", static_cast<int>(kNow));
        // The stored type must match the setting, so the variant is unpacked into the setter for
        // int or float. Another type would store nothing.
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, int>) {
                    store.setInt(c.key, v);
                } else if constexpr (std::is_same_v<T, float>) {
                    store.setFloat(c.key, v);
                }
            },
            c.stored);
        GameManager* g = gm();
        // A null step makes an empty std::function, and calling that would throw.
        if (c.play) {
            c.play(g);
        }
        EXPECT_EQ(c.seen(g), c.expected);
    }
}

// The lower limit in the year 2000 must not lift the time above the present. With the clock at
// 1000 the stamp stays 1000, and 400 s later 400 points are back; a stamp in the year 2000 would
// lie far in the future.
TEST_F(StoredSettings, AClockBefore2000StillRegeneratesEnergy) {
    kite::Clock::setVirtual(1000);
    kite::Settings::instance().setInt("STORED_ENERGY", 0);
    GameManager* g = gm();
    EXPECT_EQ(g->get_lastEnergyAddedTime(), 1000);
    kite::Clock::setVirtual(1400);
    g->addEnergyIfNeeded();
    EXPECT_EQ(g->get_energy(), 400);
}

TEST_F(StoredSettings, MaxDistanceThatIsNotANumberIsNeitherKeptNorWritten) {
    GameManager* g = gm();
    g->set_maxDistance(210);
    // Neither NaN nor infinity may replace the record. Infinity needs its own check, as it would
    // win any comparison with 210.
    g->set_maxDistance(std::numeric_limits<float>::quiet_NaN());
    g->set_maxDistance(std::numeric_limits<float>::infinity());
    g->saveSettings();
    EXPECT_FLOAT_EQ(g->get_maxDistance(), 210);
    EXPECT_FLOAT_EQ(kite::Settings::instance().getFloat("STORED_MAX_DISTANCE"), 210);
}

// Gives the tests a local state in which the cloud is lower in experience and money but higher in
// distance and day, so that each merge rule shows in the result.
class CloudMerge : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        g = gm();
        g->add_experience(500);
        // The experience gained above has paid coins, so the present amount is taken off again to
        // end at exactly 70.
        g->add_money(-g->get_money() + 70);
        g->set_maxDistance(200);
        g->set_lastDay(kToday - 3);
    }
    ICloudValues cloud() const {
        ICloudValues c;
        c.present = true;
        c.lastDay = kToday - 1;
        c.experience = 400;
        c.money = 30;
        c.maxDistance = 210;
        return c;
    }
    GameManager* g = nullptr;
};

// Money follows the cloud down from 70 to 30 and later up to 1000. Experience keeps the local 500
// against 400 and rises only when the cloud brings 900.
TEST_F(CloudMerge, MoneyAndDayAlwaysExperienceAndDistanceOnlyUpwards) {
    EventLog log({GameEvents::EVENT_ICLOUD_VALUES_UPDATED});
    g->applyCloudValues(cloud());
    EXPECT_EQ(g->get_lastDay(), kToday - 1);
    EXPECT_EQ(g->get_experience(), 500);
    EXPECT_EQ(g->get_money(), 30);
    EXPECT_FLOAT_EQ(g->get_maxDistance(), 210);
    EXPECT_EQ(log.count(GameEvents::EVENT_ICLOUD_VALUES_UPDATED), 1u);
    // The merged money is already in the store without a separate save call.
    EXPECT_EQ(kite::Settings::instance().getInt("STORED_MONEY"), 30);

    ICloudValues higher = cloud();
    higher.experience = 900;
    higher.money = 1000;
    g->applyCloudValues(higher);
    EXPECT_EQ(g->get_experience(), 900);
    EXPECT_EQ(g->get_money(), 1000);
}

// With cheating detected, the larger experience and distance are refused, while the smaller amount
// of money is still taken over.
TEST_F(CloudMerge, NothingGoesUpAfterAClockWasTurnedBack) {
    g->set_cheatingDetected(true);
    ICloudValues c = cloud();
    c.experience = 9000;
    g->applyCloudValues(c);
    EXPECT_EQ(g->get_experience(), 500);
    EXPECT_FLOAT_EQ(g->get_maxDistance(), 200);
    EXPECT_EQ(g->get_money(), 30);
}

TEST_F(CloudMerge, ItemsAndScoreTextsReplaceTheLocalOnes) {
    g->get_scores()->getScoresMap(1)[kToday] = 5;
    g->get_scores()->getScoresMap(2)[kToday] = 6;
    ICloudValues c = cloud();
    c.shopItems = "0000011";
    // Cut at 512 characters: the second piece starts beyond them.
    std::string text = std::to_string(kToday - 1) + ":42.000000;";
    // Semicolons fill the text up to exactly 512 characters, and the empty pieces between them are
    // skipped. If the text were not cut, the score 43 for today would appear in the map.
    c.scores1 = text + std::string(512 - text.size(), ';') + std::to_string(kToday) + ":43;";
    g->applyCloudValues(c);
    EXPECT_EQ(ownedIds(g), (std::vector<int>{5, 6}));
    // The local score of 5 for today is gone, so the cloud text replaces this map and is not
    // merged into it.
    EXPECT_EQ(g->get_scores()->getScoresMap(1), (std::map<int, float>{{kToday - 1, 42}}));
    // The cloud had no text for two rounds; that history stays.
    EXPECT_FLOAT_EQ(g->get_scores()->getScore(2, kToday), 6);
}

// The cloud keeps a copy of the stored values and is read like them.
TEST_F(CloudMerge, OutOfRangeCloudValuesAreBroughtIntoRange) {
    ICloudValues c = cloud();
    // As an unsigned number -5 is greater than any experience: it must not win.
    c.experience = -5;
    c.money = -20;
    c.lastDay = std::numeric_limits<int>::max();
    c.maxDistance = std::numeric_limits<float>::infinity();
    g->applyCloudValues(c);
    EXPECT_EQ(g->get_experience(), 500);
    EXPECT_EQ(g->get_money(), 0);
    // A day far in the future is limited to tomorrow, as it is when loading from the store.
    EXPECT_EQ(g->get_lastDay(), kToday + 1);
    // The infinite distance is refused and not cut to a limit, so the local 200 stays.
    EXPECT_FLOAT_EQ(g->get_maxDistance(), 200);

    // Very large whole numbers are limited to the maximum and then accepted, unlike the distance,
    // where NaN again leaves 200 in place.
    c.experience = std::numeric_limits<int>::max();
    c.money = std::numeric_limits<int>::max();
    c.maxDistance = std::numeric_limits<float>::quiet_NaN();
    g->applyCloudValues(c);
    EXPECT_EQ(g->get_experience(), EconomyRules::kMaxAmount);
    EXPECT_EQ(g->get_money(), EconomyRules::kMaxAmount);
    EXPECT_FLOAT_EQ(g->get_maxDistance(), 200);
}

TEST_F(CloudMerge, AnEmptyCloudChangesNothing) {
    EventLog log({GameEvents::EVENT_ICLOUD_VALUES_UPDATED});
    // This call gets no values passed in. With nothing in the cloud, it must neither reset money
    // and day nor post the update event.
    g->iCloudValuesUpdated();
    EXPECT_EQ(g->get_money(), 70);
    EXPECT_EQ(g->get_lastDay(), kToday - 3);
    EXPECT_TRUE(log.posted.empty());
}

} // namespace
