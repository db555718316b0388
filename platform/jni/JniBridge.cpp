/*
 * Keeps the Java VM pointer and the on/off switch that the rest of the bridge depends on, and
 * wraps the JNI steps for environments, strings and exceptions. Until init has run with a usable
 * VM, attachCurrentThread returns null.
 */
#include "platform/jni/JniBridge.h"

#include "platform/JavaText.h"

#include <atomic>

namespace {
std::atomic<bool> jniEnabled{false};
std::atomic<JavaVM*> jvm{nullptr};
} // namespace

void JniBridge::init(JNIEnv* env, bool enabled) {
    JavaVM* vm = nullptr;
    if (env->GetJavaVM(&vm) != JNI_OK) {
        vm = nullptr;
    }
    // The VM is stored before the switch, so a thread that sees the bridge enabled also finds the
    // VM.
    jvm.store(vm);
    jniEnabled.store(enabled && vm);
}

bool JniBridge::isEnabled() {
    return jniEnabled.load();
}

JNIEnv* JniBridge::attachCurrentThread() {
    JavaVM* vm = jvm.load();
    if (!jniEnabled.load() || !vm) {
        return nullptr;
    }
    // The two jni.h flavours differ in the type of the environment's out-parameter.
#ifdef __ANDROID__
    JNIEnv* env = nullptr;
    // On a thread that is already attached this just returns its environment.
    const jint status = vm->AttachCurrentThread(&env, nullptr);
#else
    void* env = nullptr;
    const jint status = vm->AttachCurrentThread(&env, nullptr);
#endif
    return status == JNI_OK ? static_cast<JNIEnv*>(env) : nullptr;
}

jstring JniBridge::newString(JNIEnv* env, const char* text) {
    if (!text) {
        return nullptr;
    }
    const std::u16string utf16 = JavaText::fromUtf8(text);
    // The length is passed explicitly because NewString does not look for a terminator.
    return env->NewString(reinterpret_cast<const jchar*>(utf16.data()), static_cast<jsize>(utf16.size()));
}

std::string JniBridge::readString(JNIEnv* env, jstring text) {
    if (!text) {
        return {};
    }
    // GetStringLength counts UTF-16 units, not characters, which is exactly the buffer size
    // needed.
    std::u16string utf16(static_cast<size_t>(env->GetStringLength(text)), u'\0');
    env->GetStringRegion(text, 0, static_cast<jsize>(utf16.size()), reinterpret_cast<jchar*>(utf16.data()));
    return JavaText::toUtf8(utf16);
}

bool JniBridge::clearException(JNIEnv* env) {
    if (!env->ExceptionCheck()) {
        return false;
    }
    env->ExceptionDescribe();
    env->ExceptionClear();
    return true;
}
