#pragma once

#include <QString>

// The output folder text of the generation screens ([SIOPS] CAMINHO, which
// they share). It is used as typed as the start of every file name, so a text
// without a final separator names files in its parent folder, each beginning
// with its last part.
class OutputFolder
{
public:
    // Up to and including the last separator or drive colon ("C:\SIOPS\arq"
    // gives "C:\SIOPS\", "C:arq" gives "C:"); empty when there is neither.
    static QString folderPart(const QString &text);
    // Whether the folder part is an existing folder; an empty one never is.
    static bool isValid(const QString &text);
};
