// The native methods of the Java bridge class (JavaSide::kBridgeClass). Their names follow the JNI
// naming rule for that class; they may be called on any Java thread.
#include "platform/GCScore.h"
#include "platform/MyGameBridge.h"
#include "platform/jni/JniBridge.h"

#include <jni.h>

extern "C" {

JNIEXPORT void JNICALL Java_app_vorlo_platform_VorloBridge_init(JNIEnv* env, jclass, jboolean enabled) {
    JniBridge::init(env, enabled == JNI_TRUE);
}

JNIEXPORT void JNICALL Java_app_vorlo_platform_VorloBridge_gameCenterLeaderboardDataFetched(
    JNIEnv*, jclass, jstring leaderboardId, jstring formattedValue, jint rank, jlong value) {
    JNIEnv* env = JniBridge::attachCurrentThread();
    if (!env) {
        return;
    }
    GCScore score;
    score.isSet = true;
    score.rank = rank;
    score.value = value;
    GCScore::copyText(score.leaderboardId, JniBridge::readString(env, leaderboardId).c_str());
    GCScore::copyText(score.formattedValue, JniBridge::readString(env, formattedValue).c_str());
    MyGameBridge::shared()->data.queueGCScore(score);
}

JNIEXPORT void JNICALL Java_app_vorlo_platform_VorloBridge_shareSocialSuccessful(JNIEnv*, jclass) {
    if (JniBridge::attachCurrentThread()) {
        MyGameBridge::shared()->markShareSocialSuccess();
    }
}

} // extern "C"
