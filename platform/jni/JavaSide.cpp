/*
 * Turns a method name, a JNI signature and a list of arguments into one static Java call. Class
 * and method are looked up anew on each call, and every local reference made here is released
 * before returning.
 */
#include "platform/JavaSide.h"

#include "platform/BridgeLog.h"
#include "platform/jni/JniBridge.h"

#include <vector>

bool JavaSide::isEnabled() {
    return JniBridge::isEnabled();
}

void JavaSide::callStatic(const char* method, const char* signature, std::initializer_list<Arg> args) {
    JNIEnv* env = JniBridge::attachCurrentThread();
    if (!env) {
        return;
    }
    jclass bridge = env->FindClass(kBridgeClass);
    // A failed lookup leaves a Java exception pending, which has to be cleared before normal JNI
    // use can go on.
    jmethodID id = bridge ? env->GetStaticMethodID(bridge, method, signature) : nullptr;
    if (!id) {
        JniBridge::clearException(env);
        BridgeLog::debug("no Java method %s.%s%s", kBridgeClass, method, signature);
        if (bridge) {
            env->DeleteLocalRef(bridge);
        }
        return;
    }
    std::vector<jvalue> values;
    std::vector<jstring> strings;
    bool made = true;
    for (const Arg& arg : args) {
        jvalue value{};
        if (const char* const* text = std::get_if<const char*>(&arg)) {
            jstring string = JniBridge::newString(env, *text);
            // A null text is a valid Java null; a null string from real text means creation
            // failed, and the call is then skipped.
            made = made && (string || !*text);
            strings.push_back(string);
            value.l = string;
        } else {
            value.j = std::get<int64_t>(arg);
        }
        values.push_back(value);
    }
    if (made) {
        env->CallStaticVoidMethodA(bridge, id, values.data());
    }
    // Covers exceptions from creating the strings as well as from the call itself.
    if (JniBridge::clearException(env)) {
        BridgeLog::debug("%s() failed in Java", method);
    }
    // Threads attached from native code never return to Java, so nothing would free these.
    for (jstring string : strings) {
        if (string) {
            env->DeleteLocalRef(string);
        }
    }
    env->DeleteLocalRef(bridge);
}
