#pragma once

#include <QByteArray>
#include <QString>

#include "platform/AtomicFile.h"

// A file the program reads, taken only when it is a regular file (or a link
// to one). A pipe in a file's place would block the read until some other
// program writes into it, a device may never end it (/dev/zero), and opening
// a device may have effects of its own: the entry is looked at before it is
// opened, the file opened (without blocking) is looked at again before
// anything is read, and a pipe, a device, a socket or a folder is refused
// like a file that cannot be opened. Each reader then says what it says of a
// missing or unreadable file.
//
//     const RegularFile::Contents file = RegularFile::read(path);   // a Windows path text, mapped here
//     if (file.status == RegularFile::Status::Missing)
//         ...                                                        // the reader's "not found"
//     else if (!file.ok())
//         ... file.reason ...                                        // the reader's "cannot open"
class RegularFile
{
public:
    enum class Status { Read, Missing, NotRegular, Unreadable };

    struct Contents
    {
        Status status = Status::Missing;
        QByteArray bytes;
        // Why the file was not read, in Portuguese, as FileError::reason() words it.
        QString reason;

        bool ok() const { return status == Status::Read; }
    };

    static Contents read(const QString &path, AtomicFile::PathText text = AtomicFile::PathText::Windows);
};
