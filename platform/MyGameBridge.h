#pragma once
#include "platform/GameCenterData.h"
#include "platform/ICloudDelegate.h"
#include "platform/ICloudValues.h"

#include <atomic>
#include <cstddef>

// The only way to the phone's services (sharing, leaderboards, cloud store, rating prompt, replay
// recording). The desktop build has no Java side, so every call that would reach it returns at
// once; the state the game keeps here (screenshot path, replay flag, cloud delegate, leaderboard
// slots) works as on the phone.
class MyGameBridge {
public:
    static constexpr size_t kScreenshotPathSize = 1024;

    /// The one bridge, created on first use.
    static MyGameBridge* shared();

    /// Rating-prompt set-up.
    void iRateInit(int daysUntilPrompt, int usesUntilPrompt, int remindPeriod, int eventsUntilPrompt);
    /// Reports a value to a leaderboard.
    void gameCenterReportScore(const char* leaderboardId, int value);
    void everyplayStartRecording();
    void everyplayStopRecording();
    /// Hands the progress values to the cloud store.
    void iCloudStoreValues(const ICloudValues& values);
    /// The cloud's values; `present` is false when the cloud has none.
    ICloudValues iCloudReadValues();
    void iCloudSynchronize();
    void toggleUsingICloud();
    bool isUsingICloud() const;
    void iRateEvent(bool significant);
    /// Hands a text and a picture file to the phone's share sheet.
    void shareSocial(const char* text, const char* imagePath);
    /// Signs in to the leaderboard service.
    void gameCenterAuthenticate();
    /// Opens the service's own view of a leaderboard.
    void gameCenterShowLeaderboards(const char* leaderboardId);
    /// Posts "EVENT_SHARE_SOCIAL_SUCCESS"; main thread only.
    void shareSocialSuccessfull();

    void set_replaysEnabled(bool on) { replaysEnabled = on; }
    bool get_replaysEnabled() const { return replaysEnabled; }
    void set_cloudDelegate(ICloudDelegate* delegate) { cloudDelegate = delegate; }
    ICloudDelegate* get_cloudDelegate() const { return cloudDelegate; }

    /// Where the share picture is written; always zero-terminated.
    char screenshotPath[kScreenshotPathSize] = {};
    GameCenterData data;
    /// Set when the phone reports a finished share (any thread); the navigation layer's one-second
    /// ticker takes it on the main thread.
    std::atomic<bool> shareSocialSuccessFlag{false};

private:
    MyGameBridge() = default;
    bool replaysEnabled = false;
    ICloudDelegate* cloudDelegate = nullptr;
};
