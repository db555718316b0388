/*
 * Passes sharing and leaderboard requests to static Java methods, and returns before logging or
 * calling anything while the Java side is switched off. Each JNI signature must match its argument
 * list in number, order and type, because the compiler compares neither. A finished share comes
 * back through a flag in the header, separate from the event posted here.
 */
#include "platform/MyGameBridge.h"

#include "engine/EventDispatcher.h"
#include "engine/Log.h"
#include "platform/BridgeLog.h"
#include "platform/GameEvents.h"
#include "platform/JavaSide.h"

MyGameBridge* MyGameBridge::shared() {
    // Initialisation of a local static runs once even if two threads arrive together, which
    // matters because Java threads also call this. The object is not deleted, so the pointer stays
    // valid until the process ends.
    static MyGameBridge* bridge = new MyGameBridge();
    return bridge;
}

void MyGameBridge::shareSocial(const char* text, const char* imagePath) {
    if (!JavaSide::isEnabled()) {
        return;
    }
    kite::log("TEXT: %s", text);
    kite::log("IMAGE PATH: %s", imagePath);
    JavaSide::callStatic("shareSocial", "(Ljava/lang/String;Ljava/lang/String;)V", {text, imagePath});
}

void MyGameBridge::gameCenterReportScore(const char* leaderboardId, int value) {
    if (!JavaSide::isEnabled()) {
        return;
    }
    // JavaSide::Arg holds a text or an int64_t, and J in the signature is a Java long, so the int
    // is widened first.
    const int64_t wide = value;
    BridgeLog::debug("gameCenterReportScore() %s %lld", leaderboardId, static_cast<long long>(wide));
    JavaSide::callStatic("gameCenterReportScore", "(Ljava/lang/String;J)V", {leaderboardId, wide});
}

void MyGameBridge::gameCenterAuthenticate() {
    if (!JavaSide::isEnabled()) {
        return;
    }
    BridgeLog::debug("gameCenterAuthenticate()");
    JavaSide::callStatic("gameCenterAuthenticate", "()V", {});
}

void MyGameBridge::gameCenterShowLeaderboards(const char* leaderboardId) {
    if (!JavaSide::isEnabled()) {
        return;
    }
    BridgeLog::debug("gameCenterShowLeaderboards()");
    JavaSide::callStatic("gameCenterShowLeaderboards", "(Ljava/lang/String;)V", {leaderboardId});
}

void MyGameBridge::shareSocialSuccessfull() {
    kite::EventDispatcher::instance().post(GameEvents::EVENT_SHARE_SOCIAL_SUCCESS);
}

// This platform has no rating prompt, replay recorder or cloud store: these return at once.
void MyGameBridge::iRateInit(int, int, int, int) {}

void MyGameBridge::iRateEvent(bool) {}

void MyGameBridge::everyplayStartRecording() {}

void MyGameBridge::everyplayStopRecording() {}

void MyGameBridge::iCloudStoreValues(const ICloudValues&) {}

ICloudValues MyGameBridge::iCloudReadValues() {
    return ICloudValues{};
}

void MyGameBridge::iCloudSynchronize() {}

void MyGameBridge::toggleUsingICloud() {}

bool MyGameBridge::isUsingICloud() const {
    return false;
}
