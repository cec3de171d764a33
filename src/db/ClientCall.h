#pragma once

namespace db {

// What comes before each call into the Firebird client. The engine of
// Firebird 3.0.11, opening and closing the shared files of a database
// (attaching, detaching the last attachment), retries an fstat while errno
// says EINTR, without looking at what the fstat returned. A wait of the
// calling thread that a signal cut short (the event loop's, a termination
// signal's) leaves errno at EINTR, and the call would then spin for ever. So
// each call starts with errno cleared, on whichever thread makes it.
class ClientCall
{
public:
    static void prepare();
};

}
