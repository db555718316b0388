#include "platform/MyGameBridge.h"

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
