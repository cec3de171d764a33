#pragma once

#include <chrono>

#include <QByteArray>

// The temporary files of the process that are still being written, so that a
// forced exit (ForcedExit) can remove them: a file of one of these names is
// never a finished file. Making, renaming and removing such a file goes
// through here, under one lock that removeAllForExit() takes too, so the
// removal never meets one of them half done. Names are local file names as the
// system takes them.
class TemporaryFiles
{
public:
    // Creates the file name (it must not exist yet) for writing and notes it:
    // the descriptor, or -1 with errno set.
    static int create(const QByteArray &name);
    // Gives the file its final name and forgets it: 0, or -1 with errno set.
    static int rename(const QByteArray &name, const QByteArray &target);
    // Removes the file and forgets it.
    static void remove(const QByteArray &name);

    // Removes every file noted, and keeps any other from being made, renamed
    // or removed until the process ends; gives up (false) when the lock is
    // not free within wait, as when the thread holding it waits on a file
    // system that does not answer.
    static bool removeAllForExit(std::chrono::milliseconds wait);
};
