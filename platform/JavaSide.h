#pragma once
#include <cstdint>
#include <initializer_list>
#include <variant>

// The Java half of the app: one bridge class whose static void methods offer the phone's services.
// Until the Java side has switched the bridge on, and always where the game runs without a Java VM,
// nothing is called.
class JavaSide {
public:
    /// The bridge class, as Java names it. The native entry points carry this path in their names.
    static constexpr const char* kBridgeClass = "app/vorlo/platform/VorloBridge";
    /// A text (UTF-8, null for a Java null) or a Java long.
    using Arg = std::variant<const char*, int64_t>;

    /// Whether the Java side has switched the bridge on.
    static bool isEnabled();
    /// Calls the static void method of that name and JNI signature with `args` in order, on the
    /// calling thread. A missing class or method, or a Java exception, drops the call (logged).
    static void callStatic(const char* method, const char* signature, std::initializer_list<Arg> args);
};
