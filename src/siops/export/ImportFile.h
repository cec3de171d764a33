#pragma once

#include <QString>
#include <QStringList>

#include "platform/AtomicFile.h"

// One SIOPS import file (".IMPT"): lines in Windows-1252, each field followed
// by ";" and each line ended by CR LF, with no byte order mark. The collector
// imports every ".IMPT" it finds, so a file of this name from an earlier run
// is deleted before the new one is made, and the new one takes the name only
// when close() has written it whole: the lines go to a temporary file in the
// same folder. On a failure, or when the object goes away without close(), the
// temporary file is removed and the name holds no file at all. An earlier file
// that cannot be deleted stops the writing before any line. Failures raise a
// FileError naming the file, with the reason in Portuguese.
//
//     ImportFile file(nome);
//     file.writeLine({QStringLiteral("1"), code});
//     file.close();
class ImportFile
{
public:
    // nome is a Windows path text, mapped to this machine's file here.
    explicit ImportFile(const QString &name);

    void writeLine(const QStringList &fields);
    void close();

private:
    AtomicFile m_file;
};
