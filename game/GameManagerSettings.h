#pragma once

class GameManager;
struct ICloudValues;

// The game manager's stored values: the settings keys with their defaults, reading them all into
// the manager, writing them all back (with the copy for the cloud store), and merging what the
// cloud store sends.
class GameManagerSettings {
public:
    /// The game's version, as stored and as the information pages show it.
    static constexpr const char* kVersion = "1.2.1";

    /// Reads every key into the manager; a missing key gives its default.
    static void load(GameManager& manager);
    /// Writes every value back, hands the cloud its copy and flushes the store.
    static void save(GameManager& manager);
    /// Last day and money always, experience and best distance only upwards (and not after a clock
    /// was turned back), items and score texts where the cloud has them; then a save.
    static void mergeCloud(GameManager& manager, const ICloudValues& cloud);

private:
    // Stored values an edited file or the cloud may hold that the game could not have written, each
    // brought back into its meaningful range.
    static int storedAmount(long long value);
    static int storedTime(long long seconds, long long now);
    static int storedDay(long long day, long long today);
};
