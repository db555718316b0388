/*
 * Moves the game's lasting values between the settings store, the GameManager and the cloud.
 * Loading first copies the keys into the manager as they stand and then repairs what lies out of
 * range, so the checks at the end of load apply to the values read before them. Saving writes the
 * same keys back and builds the cloud copy from the same fields on the way. Merging runs cloud
 * values through the same range helpers as loading, then saves and announces the result. The key
 * tables pair up by index with players, hills and score lengths, and reading and writing must use
 * the same index.
 */
#include "game/GameManagerSettings.h"

#include "core/EconomyRules.h"
#include "core/Scores.h"
#include "engine/EventDispatcher.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "game/GameManager.h"
#include "game/MiscUtils.h"
#include "game/SavedGame.h"
#include "platform/GameEvents.h"
#include "platform/ICloudValues.h"
#include "platform/MyGameBridge.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {
constexpr const char* kDefaultShopItems =
    "0111100000000000000001010000010000000000000000000010000000111000000000000000"
    "0000000000000000000000000000000000000000000000000000";
// Sizes every per-player table below. With a larger kMaxPlayers they would still compile, but the
// extra entries would be 0 or nullptr, so each table has to grow along with it.
constexpr int kPlayers = GameManager::kMaxPlayers;
// These defaults serve twice in load: for a missing key, and for a stored id the catalogue does
// not know.
constexpr int kDefaultHeads[kPlayers] = {50, 58, 59, 60};
constexpr int kDefaultDresses[kPlayers] = {1, 2, 3, 4};
constexpr int kDefaultSkis[kPlayers] = {21, 23, 21, 29};
// The number in a key is the player's index plus one, and index 0 has no number: heads[1] is kept
// under "STORED_JUMPER_2_HEAD_KESTRAN".
const char* const kHeadKeys[kPlayers] = {"STORED_JUMPER_HEAD_KESTRAN", "STORED_JUMPER_2_HEAD_KESTRAN",
                                         "STORED_JUMPER_3_HEAD_KESTRAN", "STORED_JUMPER_4_HEAD_KESTRAN"};
const char* const kDressKeys[kPlayers] = {"STORED_JUMPER_DRESS_KESTRAN", "STORED_JUMPER_2_DRESS_KESTRAN",
                                          "STORED_JUMPER_3_DRESS_KESTRAN", "STORED_JUMPER_4_DRESS_KESTRAN"};
const char* const kSkisKeys[kPlayers] = {"STORED_JUMPER_SKIS_KESTRAN", "STORED_JUMPER_2_SKIS_KESTRAN",
                                         "STORED_JUMPER_3_SKIS_KESTRAN", "STORED_JUMPER_4_SKIS_KESTRAN"};
// The XL hill's best is "STORED_MAX_DISTANCE"; the other hills' are kept beside it.
const char* const kHillBestKeys[JUMP_SITE_COUNT] = {nullptr, "STORED_MAX_DISTANCE_M", "STORED_MAX_DISTANCE_S",
                                                    "STORED_MAX_DISTANCE_XS", "STORED_MAX_DISTANCE_L"};
const char* const kNameKeys[kPlayers] = {"STORED_PLAYER_NAME_1", "STORED_PLAYER_NAME_2",
                                         "STORED_PLAYER_NAME_3", "STORED_PLAYER_NAME_4"};
// Runs in step with kScoreKeys and with the score lists in save and mergeCloud: index 2 is length
// 5, "STORED_SCORES_5" and scores5 in all of them. The loops over them count to 4, so a new length
// needs a change in each place.
constexpr int kScoreLengths[] = {1, 2, 5, 10};
const char* const kScoreKeys[] = {"STORED_SCORES_1", "STORED_SCORES_2", "STORED_SCORES_5",
                                  "STORED_SCORES_10"};
// Cloud texts are cut to this length before they are read as a score history.
constexpr size_t kCloudScoreTextLimit = 512;
// 2000-01-01 00:00 UTC: no stored time or day lies before it.
constexpr long long kEarliestTime = 946684800;
constexpr long long kSecondsPerDay = 86400;
} // namespace

// The clamp works on the wide type, before the value is narrowed to int: -5 gives 0, and anything
// above kMaxAmount gives kMaxAmount.
int GameManagerSettings::storedAmount(long long value) {
    return static_cast<int>(std::clamp<long long>(value, 0, EconomyRules::kMaxAmount));
}

int GameManagerSettings::storedTime(long long seconds, long long now) {
    // A clock that itself stands before 2000 keeps its own time as the earliest.
    const long long earliest = std::min(kEarliestTime, now);
    // Up to a day ahead of the clock is accepted. Because earliest is never later than now, the
    // lower bound stays below the upper one, as std::clamp requires: with now at 1000 the bounds
    // are 1000 and 87400.
    return static_cast<int>(std::clamp(seconds, earliest, now + kSecondsPerDay));
}

// Days are counted from 1970, so the earliest accepted one is 946684800 / 86400 = 10957. With
// today at 20000, a stored 25000 becomes 20001, 20001 stays, and 5000 becomes 0 rather than 10957.
int GameManagerSettings::storedDay(long long day, long long today) {
    // 0 is the day of a fresh install, before any reward; an earlier or older day means the same.
    if (day < kEarliestTime / kSecondsPerDay) {
        return 0;
    }
    return static_cast<int>(std::min(day, today + 1));
}

// The manager's scores must exist before this runs, and its parts must be set if outfits are to be
// checked.
void GameManagerSettings::load(GameManager& m) {
    kite::Settings& store = kite::Settings::instance();
    m.lastVersion = store.getString("STORED_LAST_VERSION", "NONE");
    m.soundEnabled = store.getBool("STORED_ENABLE_SOUNDS", true);
    m.enableReplays = store.getBool("STORED_ENABLE_REPLAYS", true);
    m.volumes.set_effects(store.getFloat("STORED_EFFECTS_VOLUME", 1));
    m.volumes.set_music(store.getFloat("STORED_MUSIC_VOLUME", 1));
    m.firstGame = store.getBool("STORED_FIRST_GAME", true);
    m.nrOfPlayers = store.getInt("STORED_NR_OF_PLAYERS", 1);
    m.nrOfRounds = store.getInt("STORED_NR_OF_ROUNDS", 2);
    m.wardrobePage = store.getInt("STORED_WARDROBE_PAGE_KESTRAN", 1);
    m.wardrobePlayer = store.getInt("STORED_WARDROBE_PLAYER_KESTRAN", 0);
    m.lastDay = store.getInt("STORED_LAST_DAY", 0);
    m.experience = store.getInt("STORED_EXPERIENCE", 0);
    m.money = store.getInt("STORED_MONEY", 100);
    m.energy = store.getInt("STORED_ENERGY", GameManager::kFullEnergy);
    // A missing time counts as now, so a fresh install starts with no time elapsed since the last
    // energy.
    m.lastEnergyAddedTime = store.getInt("STORED_LAST_ENERGY_ADDED_TIME", MiscUtils::getCurrentTime());
    m.maxDistance = store.getFloat("STORED_MAX_DISTANCE", 0);
    m.set_classicHill(store.getInt("STORED_HILL", JUMP_SITE_XL));
    // Starts at 1 because entry 0 has no key: that hill's best is m.maxDistance, read above.
    for (int hill = 1; hill < JUMP_SITE_COUNT; ++hill) {
        const float best = store.getFloat(kHillBestKeys[hill], 0);
        // The comparison is false for NaN too, so a NaN or negative best becomes 0.
        m.set_hillBest(hill, best > 0 ? best : 0);
    }
    for (int p = 0; p < kPlayers; ++p) {
        m.heads[p] = store.getInt(kHeadKeys[p], kDefaultHeads[p]);
    }
    for (int p = 0; p < kPlayers; ++p) {
        m.dresses[p] = store.getInt(kDressKeys[p], kDefaultDresses[p]);
    }
    for (int p = 0; p < kPlayers; ++p) {
        m.skis[p] = store.getInt(kSkisKeys[p], kDefaultSkis[p]);
    }
    for (int p = 0; p < kPlayers; ++p) {
        m.set_playerName(p, store.getString(kNameKeys[p], ""));
    }
    for (int i = 0; i < 4; ++i) {
        m.scores->stringToScores(kScoreLengths[i], store.getString(kScoreKeys[i], ""));
    }
    m.stringToShopItems(store.getString("STORED_SHOP_ITEMS", kDefaultShopItems));
    const std::string game = store.getString("STORED_GAME_IN_PROGRESS", "");
    // Parsed into a local first, so a text that fails halfway leaves nothing of itself in the
    // manager.
    SavedGame saved;
    if (game.empty()) {
        m.savedGame.reset();
    } else if (SavedGame::fromText(game, saved)) {
        m.savedGame = saved;
    } else {
        kite::log("the saved game could not be read and is dropped");
        m.savedGame.reset();
        // Set only when there was a text and it could not be read; an empty text just means that
        // no game was in progress.
        m.savedGameDropped = true;
    }

    // Stored values index tables and pick outfits: one the game could not have written would crash
    // every start, so it falls back to its default.
    if (m.nrOfPlayers < 1 || m.nrOfPlayers > kPlayers) {
        m.nrOfPlayers = 1;
    }
    if (m.nrOfRounds < 1 || m.nrOfRounds > GameManager::kMaxRounds) {
        m.nrOfRounds = 2;
    }
    if (m.wardrobePlayer < 0 || m.wardrobePlayer >= kPlayers) {
        m.wardrobePlayer = 0;
    }
    // Only the wardrobe above knows its catalogue; the rules alone wear nothing.
    const GameParts* catalogue = m.parts;
    for (int p = 0; p < kPlayers && catalogue; ++p) {
        // Each piece is checked by itself, so an unknown id replaces only that piece: for player
        // index 1 an unknown suit becomes 2, while head and skis stay as stored.
        if (!catalogue->hasOutfit(m.dresses[p])) {
            m.dresses[p] = kDefaultDresses[p];
        }
        if (!catalogue->hasHead(m.heads[p])) {
            m.heads[p] = kDefaultHeads[p];
        }
        if (!catalogue->hasSkis(m.skis[p])) {
            m.skis[p] = kDefaultSkis[p];
        }
    }
    // Progress values feed sums and differences every frame: one out of range would wrap them.
    const long long now = MiscUtils::getCurrentTime();
    m.energy = std::clamp(m.energy, 0, GameManager::kFullEnergy);
    m.experience = storedAmount(m.experience);
    m.money = storedAmount(m.money);
    m.lastEnergyAddedTime = storedTime(m.lastEnergyAddedTime, now);
    m.lastDay = storedDay(m.lastDay, now / kSecondsPerDay);
    // A NaN would make every later "greater than" test false and an infinite best could never be
    // beaten, so both start again from 0.
    if (!std::isfinite(m.maxDistance)) {
        m.maxDistance = 0;
    }
}

void GameManagerSettings::save(GameManager& m) {
    // Comes first so that the flush at the end also covers what the online services write to the
    // store.
    if (m.online) {
        m.online->save();
    }
    kite::Settings& store = kite::Settings::instance();
    // Writes the running version, not m.lastVersion, which goes on holding what load found.
    store.setString("STORED_LAST_VERSION", kVersion);
    store.setBool("STORED_ENABLE_SOUNDS", m.soundEnabled);
    store.setBool("STORED_ENABLE_REPLAYS", m.enableReplays);
    store.setFloat("STORED_EFFECTS_VOLUME", m.volumes.get_effects());
    store.setFloat("STORED_MUSIC_VOLUME", m.volumes.get_music());
    store.setBool("STORED_FIRST_GAME", m.firstGame);
    store.setInt("STORED_NR_OF_PLAYERS", m.nrOfPlayers);
    store.setInt("STORED_NR_OF_ROUNDS", m.nrOfRounds);
    store.setInt("STORED_WARDROBE_PAGE_KESTRAN", m.wardrobePage);
    store.setInt("STORED_WARDROBE_PLAYER_KESTRAN", m.wardrobePlayer);
    store.setInt("STORED_LAST_DAY", m.lastDay);
    store.setInt("STORED_EXPERIENCE", m.experience);
    store.setInt("STORED_MONEY", m.money);
    store.setInt("STORED_ENERGY", m.energy);
    store.setInt("STORED_LAST_ENERGY_ADDED_TIME", m.lastEnergyAddedTime);
    store.setFloat("STORED_MAX_DISTANCE", m.maxDistance);
    store.setInt("STORED_HILL", m.classicHill);
    for (int hill = 1; hill < JUMP_SITE_COUNT; ++hill) {
        store.setFloat(kHillBestKeys[hill], m.get_hillBest(hill));
    }
    for (int p = 0; p < kPlayers; ++p) {
        store.setInt(kHeadKeys[p], m.heads[p]);
    }
    for (int p = 0; p < kPlayers; ++p) {
        store.setInt(kDressKeys[p], m.dresses[p]);
    }
    for (int p = 0; p < kPlayers; ++p) {
        store.setInt(kSkisKeys[p], m.skis[p]);
    }
    for (int p = 0; p < kPlayers; ++p) {
        store.setString(kNameKeys[p], m.playerNames[p]);
    }
    ICloudValues cloud;
    // emplace gives each optional an empty string to point at. The pointers stay valid as long as
    // cloud lives and none of the four is assigned anew.
    std::string* cloudScores[] = {&cloud.scores1.emplace(), &cloud.scores2.emplace(),
                                  &cloud.scores5.emplace(), &cloud.scores10.emplace()};
    if (m.scores) {
        for (int i = 0; i < 4; ++i) {
            *cloudScores[i] = m.scores->scoresToString(kScoreLengths[i]);
            store.setString(kScoreKeys[i], *cloudScores[i]);
        }
    }
    cloud.shopItems = m.shopItemsToString();
    store.setString("STORED_SHOP_ITEMS", *cloud.shopItems);
    // No saved game is written as an empty text, which load reads back as none.
    store.setString("STORED_GAME_IN_PROGRESS", m.savedGame ? m.savedGame->toText() : "");

    cloud.present = true;
    // Energy, outfits, player names, the other hills' bests and the saved game are not copied here
    // and stay in the local store.
    cloud.lastDay = m.lastDay;
    cloud.experience = m.experience;
    cloud.money = m.money;
    cloud.maxDistance = m.maxDistance;
    // Has to happen before the bridge is given the values, or the profile's part would be left out
    // of them.
    if (m.online) {
        m.online->fillCloudProfile(cloud);
    }
    MyGameBridge* bridge = MyGameBridge::shared();
    bridge->iCloudStoreValues(cloud);
    bridge->iCloudSynchronize();
    store.flush();
}

void GameManagerSettings::mergeCloud(GameManager& m, const ICloudValues& cloud) {
    // The cloud holds a copy of stored values and is read like them: a negative experience must
    // not win the unsigned comparison below.
    const int experience = storedAmount(cloud.experience);
    m.lastDay = storedDay(cloud.lastDay, MiscUtils::getCurrentTime() / kSecondsPerDay);
    // Equal values change nothing. Both sides are compared as unsigned, where -1 would count as
    // 4294967295, hence the clamp of the cloud's value beforehand.
    if (static_cast<unsigned>(experience) > static_cast<unsigned>(m.experience) &&
        !m.get_cheatingDetected()) {
        m.experience = experience;
    }
    // Replaces the local amount even when the cloud's is lower: 500 here and 200 there gives 200.
    m.money = storedAmount(cloud.money);
    if (std::isfinite(cloud.maxDistance) && cloud.maxDistance > m.maxDistance && !m.get_cheatingDetected()) {
        m.maxDistance = cloud.maxDistance;
    }
    // An absent optional leaves the local items or scores as they are; a present one is read even
    // if its text is empty.
    if (cloud.shopItems) {
        m.stringToShopItems(*cloud.shopItems);
    }
    const std::optional<std::string>* texts[] = {&cloud.scores1, &cloud.scores2, &cloud.scores5,
                                                 &cloud.scores10};
    for (int i = 0; i < 4; ++i) {
        if (*texts[i]) {
            m.scores->stringToScores(kScoreLengths[i], (*texts[i])->substr(0, kCloudScoreTextLimit));
        }
    }
    // Saved before the event is posted, so listeners run after the merged values have been handed
    // to the save.
    m.saveSettings();
    kite::EventDispatcher::instance().post(GameEvents::EVENT_ICLOUD_VALUES_UPDATED);
}
