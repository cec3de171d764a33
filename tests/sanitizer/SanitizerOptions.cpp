// Linked into every test program of the sanitizer build (scripts/test), so the
// programs behave the same under ctest, during test discovery and by hand:
// any report ends the program with an error and its stack, and leaks are
// checked, less those of the Firebird client that lsan.supp names.

extern "C" const char *__asan_default_options()
{
    return "detect_leaks=1:check_initialization_order=1:strict_init_order=1";
}

extern "C" const char *__ubsan_default_options()
{
    return "halt_on_error=1:print_stacktrace=1";
}

extern "C" const char *__lsan_default_options()
{
    return "suppressions=" MERU_LSAN_SUPPRESSIONS;
}
