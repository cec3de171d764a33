#pragma once

#include <QString>

// Puts the author into a PDF that QPdfWriter wrote: Qt 6.4 has no setter for
// it. The file gets an incremental update that rewrites the document
// information (with /Author) and the XMP metadata (with dc:creator), so that
// a PDF/A file keeps the two in agreement.
class PdfAuthorStamp
{
public:
    // False, with the reason, when the file cannot be read, understood or written.
    static bool apply(const QString &path, const QString &author, QString *reason);
};
