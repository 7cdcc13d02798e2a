// Linked into the sanitizer build of the game only. Leaks that third-party libraries make once at
// start and never free (the D-Bus connection SDL opens, Mesa's GLX set-up) are not ours to fix;
// without these lines every normal quit of that build would end in a leak report and exit 1.
// Full unwinding at each allocation is what lets a report name those libraries at all.

extern "C" const char* __asan_default_options() {
    return "fast_unwind_on_malloc=0";
}

extern "C" const char* __lsan_default_options() {
    return "fast_unwind_on_malloc=0";
}

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n"
           "leak:libGLX_mesa.so\n";
}
