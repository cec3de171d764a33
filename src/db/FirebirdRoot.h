#pragma once

#include <utility>
#include <vector>

#include <QByteArray>
#include <QString>

namespace db {

// The Firebird root folder the client library of this process runs with: a
// private copy of the installed configuration in which the embedded engine
// runs in SuperClassic mode, with a page cache of its own of 2048 pages for
// each attachment. Other processes can then open the same database files at
// the same time (a second instance of the program, a test's helper), and
// attachments of this process working on one file in parallel threads do not
// contend for one shared cache. Every process that opens a file must run the
// engine in the same mode, so the program, its tests and its benchmarks all
// prepare the root before their first call into the client library (the
// program at start-up, to tell the user when it cannot; any other program at
// the latest when it first needs the library), and no attachment is made
// without it.
class FirebirdRoot
{
public:
    // "Firebird" in the installation's folder of this user.
    static QString userFolder();

    // Lines of firebird.conf that a root sets in place of the installed ones,
    // after the comment lines that give the reason.
    struct Settings
    {
        QByteArray reason;
        std::vector<std::pair<QByteArray, QByteArray>> lines;
    };
    // The program's: SuperClassic mode and the cache of each attachment.
    static Settings programSettings();

    // Creates the root in folder, or brings its files up to date with the
    // installed ones: firebird.conf with the program's settings, the other
    // configuration files, and real copies of the character-set files of intl/,
    // which the engine loads from the root (a symbolic link does not serve).
    // A file that differs, or is no regular file, is replaced whole, so
    // processes doing the same at once are safe. Throws AppError with the
    // reason in Portuguese.
    static void write(const QString &folder);
    // The same with other settings (a Firebird server's own root).
    static void write(const QString &folder, const Settings &settings);

    // write(), then points this process's client library at folder (FIREBIRD).
    // Must run before the first call into the library, on the main thread:
    // from any other it throws AppError and sets nothing.
    static void prepare(const QString &folder);
    static bool prepared();
    // Prepares the root of this user unless the process has prepared one; when
    // it cannot, throws AppError with the reason, now and at every later call.
    // Another thread prepares nothing: it throws AppError unless the root is in place.
    static void require();

    // The installed root (the folder of firebird.conf and intl/), found beside
    // the client library this process loaded; empty when there is none.
    static QString installed();
};

}
