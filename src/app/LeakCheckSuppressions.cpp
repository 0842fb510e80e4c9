// Under the leak checker (the asan build): what the program cannot free itself.
//
// SDL opens libdbus when its video starts; libdbus keeps a buffer for the whole process that
// only dbus_shutdown frees, and SDL never calls it. When the video cannot start (a $DISPLAY
// that nothing answers) SDL drops its own reference and the buffer shows as a leak.

#if defined(__SANITIZE_ADDRESS__)

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

// A suppression used is no news: the program's stderr stays what it says.
extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}

#endif
