#pragma once

#include <QByteArray>
#include <QString>

// Puts the author into a PDF that QPdfWriter wrote: Qt 6.4 has no setter for
// it. The document gets an incremental update that rewrites the document
// information (with /Author) and the XMP metadata (with dc:creator), so that
// a PDF/A file keeps the two in agreement.
class PdfAuthorStamp
{
public:
    // Appends the update to the bytes; false, with the reason, when they are not understood.
    static bool apply(QByteArray &pdf, const QString &author, QString *reason);
};
