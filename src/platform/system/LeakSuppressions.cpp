// Blocks that third-party libraries keep for the life of the process, which
// the leak checker cannot follow: fontconfig's font caches, and a small block
// of the system bus library that SDL's window and sound bring in. Nothing of
// ours leaks there. Every program links this file, whichever of the
// platform's objects it uses.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n"
           "leak:libdbus-1.so\n";
}
