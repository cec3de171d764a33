#pragma once

#include <QString>
#include <QStringList>

#include "platform/AtomicFile.h"

// One SIOPS import file (".IMPT"): lines in Windows-1252, each field followed
// by ";" and each line ended by CR LF, with no byte order mark. The collector
// imports every ".IMPT" it finds, so a file of this name from an earlier run
// is deleted before the new one is made, and the new one takes the name only
// when fecha() has written it whole: the lines go to a temporary file in the
// same folder. On a failure, or when the object goes away without fecha(), the
// temporary file is removed and the name holds no file at all. An earlier file
// that cannot be deleted stops the writing before any line. Failures raise a
// FileError naming the file, with the reason in Portuguese.
//
//     ArquivoImpt arquivo(nome);
//     arquivo.escreveLinha({QStringLiteral("1"), codigo});
//     arquivo.fecha();
class ArquivoImpt
{
public:
    // nome is a Windows path text, mapped to this machine's file here.
    explicit ArquivoImpt(const QString &nome);

    void escreveLinha(const QStringList &campos);
    void fecha();

private:
    AtomicFile m_file;
};
