#include "platform/JavaSide.h"

// Built where there is no JNI: the Java side never switches the bridge on.
bool JavaSide::isEnabled() {
    return false;
}

void JavaSide::callStatic(const char*, const char*, std::initializer_list<Arg>) {}
