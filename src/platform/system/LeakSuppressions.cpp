// Blocks that third-party libraries keep for the life of the process, which
// the leak checker cannot follow: fontconfig's font caches, and a small block
// of the system bus library that SDL's window and sound bring in. Nothing of
// ours leaks there. Every program links this file, whichever of the
// platform's objects it uses.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n"
           "leak:libdbus-1.so\n";
}

#ifdef GX_ASAN_DEFAULTS
// The runtime guesses where a library's dynamic thread-local block starts
// from a header that this C library no longer writes; when a block happens
// to start 16 bytes into a page, the guess is garbage and the leak check at
// exit crashes scanning it. Blocks the loader allocates are still scanned as
// its own allocations. ASAN_OPTIONS still overrides this.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
#endif
