// Read by the address and leak sanitizers at start-up, in the sanitizer build only.

extern "C" {

// The VM handles SIGSEGV itself, on purpose, for null checks and safepoints.
const char* __asan_default_options() {
    return "handle_segv=0:allow_user_segv_handler=1";
}

// The VM keeps its start-up allocations until the process ends; they all go through its own
// allocator, which the game never calls.
const char* __lsan_default_suppressions() {
    return "leak:os::malloc\nleak:os::strdup\nleak:os::realloc\n";
}

} // extern "C"
