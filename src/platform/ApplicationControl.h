#pragma once

// The application's request to end, which may come before its event loop runs
// (the year's database missing while the data module is created).
class ApplicationControl
{
public:
    // Asks the application to end with a non-zero code once control returns to its loop.
    static void terminate();
    static bool terminationRequested();
    static void reset();
};
