// The address sanitizer's run-time defaults, linked into every program of a sanitizer build. ASAN_OPTIONS still
// overrides each of them.

// intercept_tls_get_addr=0: clang 16's runtime sizes a loaded library's dynamic thread-local block by guessing at the C
// library's layout. When the block starts 16 bytes into a page (about one block in 256) it takes the allocator's own
// chunk header for a size and a start near address zero, and the leak check at exit dies scanning that range
// ("Tracer caught signal 11", "LeakSanitizer has encountered a fatal error"). For every other block the guess finds
// no size with Debian 12's C library, so no block was ever scanned and the leak check loses nothing.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }

// In a window, SDL opens the session bus (to keep the screen saver off while a video plays, and for text input), and
// libdbus keeps what the connection allocated until dbus_shutdown(). SDL does not call that on quit, since other
// libraries of the program may still hold the bus; what is left is the bus's own, freed by the exit. A program that
// needs a longer list gives its own, which takes this one's place, so it names libdbus too.
extern "C" __attribute__((weak)) const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
