#pragma once
#include "platform/GameCenterData.h"
#include "platform/ICloudDelegate.h"
#include "platform/ICloudValues.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

// The only way to the phone's services (sharing, leaderboards, cloud store, rating prompt, replay
// recording). Sharing and the leaderboard calls go to the Java side, and return at once while it
// has not switched the bridge on (always, on the desktop); the cloud store, the rating prompt and
// replay recording do nothing on this platform. The state the game keeps here (screenshot path,
// replay flag, cloud delegate, leaderboard slots, share success) works the same everywhere.
class MyGameBridge {
public:
    static constexpr size_t kScreenshotPathSize = 1024;

    /// The one bridge, created on first use.
    static MyGameBridge* shared();

    /// Opens the phone's share sheet with a text and a picture file.
    void shareSocial(const char* text, const char* imagePath);
    /// Reports a value to a leaderboard.
    void gameCenterReportScore(const char* leaderboardId, int value);
    /// Signs the player in to the leaderboard service.
    void gameCenterAuthenticate();
    /// Opens the leaderboard service's page of one leaderboard.
    void gameCenterShowLeaderboards(const char* leaderboardId);

    /// Rating-prompt set-up.
    void iRateInit(int daysUntilPrompt, int usesUntilPrompt, int remindPeriod, int eventsUntilPrompt);
    void iRateEvent(bool significant);
    void everyplayStartRecording();
    void everyplayStopRecording();
    /// Hands the progress values to the cloud store.
    void iCloudStoreValues(const ICloudValues& values);
    /// The cloud's values; `present` is false when the cloud has none.
    ICloudValues iCloudReadValues();
    void iCloudSynchronize();
    void toggleUsingICloud();
    bool isUsingICloud() const;

    /// Any thread: the Java side reports a finished share.
    void markShareSocialSuccess() { shareSuccess.store(1); }
    /// Main thread: whether a share finished since the last call; clears the report.
    bool takeShareSocialSuccess() { return shareSuccess.exchange(0) != 0; }
    /// Posts "EVENT_SHARE_SOCIAL_SUCCESS".
    void shareSocialSuccessfull();

    void set_replaysEnabled(bool on) { replaysEnabled = on; }
    bool get_replaysEnabled() const { return replaysEnabled; }
    void set_cloudDelegate(ICloudDelegate* delegate) { cloudDelegate = delegate; }
    ICloudDelegate* get_cloudDelegate() const { return cloudDelegate; }

    /// Where the share picture is written; always zero-terminated.
    char screenshotPath[kScreenshotPathSize] = {};
    GameCenterData data;

private:
    MyGameBridge() = default;
    bool replaysEnabled = false;
    ICloudDelegate* cloudDelegate = nullptr;
    // The one thing a share's success carries across threads: set on a Java thread, taken on the
    // main thread.
    std::atomic<uint8_t> shareSuccess{0};
    static_assert(std::atomic<uint8_t>::is_always_lock_free);
};
