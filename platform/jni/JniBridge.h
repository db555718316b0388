#pragma once
#include <jni.h>

#include <string>

// Process-wide JNI state. The Java side's init sets it on one of its threads and every thread reads
// it, so it is atomic. An environment belongs to its thread and is never shared: each call attaches
// the calling thread and uses the environment that gives.
class JniBridge {
public:
    /// Switches the bridge on or off and keeps the VM of `env`; stays off if the VM cannot be had.
    static void init(JNIEnv* env, bool enabled);
    static bool isEnabled();
    /// The calling thread's environment after attaching it to the VM; null while switched off.
    static JNIEnv* attachCurrentThread();
    /// A new local Java string holding a UTF-8 text; null for a null text, and null with an
    /// exception pending if the VM is out of memory.
    static jstring newString(JNIEnv* env, const char* text);
    /// A Java string's text in UTF-8; "" for a Java null.
    static std::string readString(JNIEnv* env, jstring text);
    /// Describes and clears a pending Java exception; true if there was one.
    static bool clearException(JNIEnv* env);
};
