// Linked into every program of a sanitizer build. LeakSanitizer asks for this list at start-up; it names
// leaks that live in system libraries the program only uses, where nothing of ours can free the memory.
extern "C" const char* __lsan_default_suppressions()
{
    // The D-Bus connection that Qt's X11 platform opens keeps a buffer until the process ends.
    return "leak:libdbus-1.so\n";
}
