#pragma once

// Undoes ApplicationControl::shutDown and ApplicationControl::terminate for the
// tests that follow in the same program: the request, and the application's
// exit, done or still posted, which keeps every event loop started after it
// from running until the main loop has run once more.
void resetShutdown();
