// Linked into every test program of the sanitizer build (scripts/test), so the
// programs behave the same under ctest, during test discovery and by hand:
// any report ends the program with an error and its stack, and leaks are
// checked, less those of the Firebird client that lsan.supp names.

// intercept_tls_get_addr=0: this compiler's runtime can take a thread-local
// block of a library loaded at run time for the layout of an old glibc and
// read a wild pointer from it; the leak checker then crashed at the end of
// passing tests ("Tracer caught signal 11"), in some builds and not others,
// depending only on where such blocks landed.
extern "C" const char *__asan_default_options()
{
    return "detect_leaks=1:check_initialization_order=1:strict_init_order=1:intercept_tls_get_addr=0";
}

extern "C" const char *__ubsan_default_options()
{
    return "halt_on_error=1:print_stacktrace=1";
}

extern "C" const char *__lsan_default_options()
{
    return "suppressions=" MERU_LSAN_SUPPRESSIONS;
}
