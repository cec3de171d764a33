#pragma once

#include <QString>
#include <QStringList>

#include "platform/AtomicFile.h"

// One SIOPS import file (".IMPT"): lines in Windows-1252, each field followed
// by ";" and each line ended by CR LF, with no byte order mark. The collector
// imports every ".IMPT" it finds, so a file is never left cut short under its
// name: the lines go to a temporary file in the same folder, which takes the
// name only when fecha() has written it whole. Until then a file of that name
// from an earlier run stays as it was; on a failure, or when the object goes
// away without fecha(), the temporary file is removed. Failures raise a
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
