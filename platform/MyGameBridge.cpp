#include "platform/MyGameBridge.h"

#include "app/GameEvents.h"
#include "engine/EventDispatcher.h"

MyGameBridge* MyGameBridge::shared() {
    static MyGameBridge* bridge = new MyGameBridge();
    return bridge;
}

// Without a Java side these have nowhere to go and return at once.
void MyGameBridge::iRateInit(int, int, int, int) {}

void MyGameBridge::gameCenterReportScore(const char*, int) {}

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

void MyGameBridge::iRateEvent(bool) {}

void MyGameBridge::shareSocial(const char*, const char*) {}

void MyGameBridge::gameCenterAuthenticate() {}

void MyGameBridge::gameCenterShowLeaderboards(const char*) {}

void MyGameBridge::shareSocialSuccessfull() {
    kite::EventDispatcher::instance().post(GameEvents::EVENT_SHARE_SOCIAL_SUCCESS);
}
