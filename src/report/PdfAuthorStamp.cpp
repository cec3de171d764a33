/*
 * Adds an author to a finished PDF by appending an incremental update instead of rewriting the
 * file. readTrailer() reads the last trailer, and objectBody() finds the document information and,
 * through the catalog's /Metadata reference, the XMP stream. New versions of those one or two
 * objects are appended with a cross-reference section for them and a trailer whose /Prev points at
 * the previous cross-reference table.
 */
#include "report/PdfAuthorStamp.h"

#include <QRegularExpression>

namespace {
struct Trailer
{
    int size = 0;
    int info = 0;
    int root = 0;
    QByteArray id;
    qint64 startXref = -1;
};

// Only the last trailer is read; the /ID array is kept as text so the new trailer can repeat it,
// and the result is false unless size, info, root and startxref are all found.
bool readTrailer(const QByteArray &pdf, Trailer &trailer)
{
    const qsizetype at = pdf.lastIndexOf("trailer");
    if (at < 0)
        return false;
    const QString text = QString::fromLatin1(pdf.mid(at));
    const auto number = [&text](const QString &pattern) {
        const QRegularExpressionMatch m = QRegularExpression(pattern).match(text);
        return m.hasMatch() ? m.captured(1) : QString();
    };
    trailer.size = number(QStringLiteral("/Size\\s+(\\d+)")).toInt();
    trailer.info = number(QStringLiteral("/Info\\s+(\\d+)\\s+0\\s+R")).toInt();
    trailer.root = number(QStringLiteral("/Root\\s+(\\d+)\\s+0\\s+R")).toInt();
    trailer.id = number(QStringLiteral("(/ID\\s*\\[[^\\]]*\\])")).toLatin1();
    trailer.startXref = number(QStringLiteral("startxref\\s+(\\d+)")).toLongLong();
    return trailer.size > 0 && trailer.info > 0 && trailer.root > 0 && trailer.startXref > 0;
}

// The bytes of "n 0 obj ... endobj", without the two markers.
QByteArray objectBody(const QByteArray &pdf, int number)
{
    // The newline in front keeps object 1 from matching inside 11 0 obj, and lastIndexOf takes the
    // latest definition, as an earlier update may have redefined the object.
    const QByteArray head = '\n' + QByteArray::number(number) + " 0 obj";
    const qsizetype begin = pdf.lastIndexOf(head);
    if (begin < 0)
        return {};
    const qsizetype bodyStart = begin + head.size();
    const qsizetype end = pdf.indexOf("endobj", bodyStart);
    return end < 0 ? QByteArray() : pdf.mid(bodyStart, end - bodyStart);
}

QByteArray utf16Hex(const QString &text)
{
    // Text strings are written as UTF-16BE hex behind the byte-order mark; for example "Al" gives
    // <FEFF0041006C>.
    QByteArray bytes("\xFE\xFF", 2);
    for (QChar c : text) {
        bytes.append(char(c.unicode() >> 8));
        bytes.append(char(c.unicode() & 0xFF));
    }
    return '<' + bytes.toHex().toUpper() + '>';
}

QByteArray infoWithAuthor(const QByteArray &body, const QString &author)
{
    // The new /Author goes before the dictionary's last >>, after its earlier entries.
    const qsizetype close = body.lastIndexOf(">>");
    if (close < 0)
        return {};
    return body.left(close) + "/Author " + utf16Hex(author) + "\n>>\n";
}

QByteArray xmpWithCreator(const QByteArray &body, const QString &author)
{
    const qsizetype streamAt = body.indexOf("stream\n");
    const qsizetype endAt = body.lastIndexOf("endstream");
    if (streamAt < 0 || endAt < streamAt)
        return {};
    // Seven is the length of "stream\n"; the rebuilt stream dictionary carries only Type, Subtype
    // and a Length recomputed from the grown XMP.
    QByteArray xmp = body.mid(streamAt + 7, endAt - streamAt - 7);
    const qsizetype rdfEnd = xmp.indexOf("</rdf:RDF>");
    if (rdfEnd < 0)
        return {};
    const QByteArray creator = "    <rdf:Description xmlns:dc=\"http://purl.org/dc/elements/1.1/\" rdf:about=\"\">\n"
                               "      <dc:creator>\n        <rdf:Seq>\n          <rdf:li>"
                               + author.toHtmlEscaped().toUtf8()
                               + "</rdf:li>\n        </rdf:Seq>\n      </dc:creator>\n    </rdf:Description>\n  ";
    xmp.insert(rdfEnd, creator);
    return "\n<<\n/Type /Metadata /Subtype /XML\n/Length " + QByteArray::number(xmp.size()) + "\n>>\nstream\n" + xmp
           + "endstream\n";
}

QByteArray xrefEntry(qint64 offset)
{
    // Each entry is 20 bytes: a ten-digit offset, generation 0, in use; offset 1234 gives
    // "0000001234 00000 n" followed by a space and a newline.
    return QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
}
}

bool PdfAuthorStamp::apply(QByteArray &pdf, const QString &author, QString *reason)
{
    Trailer trailer;
    if (!readTrailer(pdf, trailer)) {
        *reason = QStringLiteral("O arquivo PDF gerado não tem a estrutura esperada.");
        return false;
    }
    const QByteArray info = infoWithAuthor(objectBody(pdf, trailer.info), author);
    const QRegularExpressionMatch metadataRef = QRegularExpression(QStringLiteral("/Metadata\\s+(\\d+)\\s+0\\s+R"))
                                                    .match(QString::fromLatin1(objectBody(pdf, trailer.root)));
    const int metadata = metadataRef.hasMatch() ? metadataRef.captured(1).toInt() : 0;
    const QByteArray xmp = metadata > 0 ? xmpWithCreator(objectBody(pdf, metadata), author) : QByteArray();
    if (info.isEmpty() || (metadata > 0 && xmp.isEmpty())) {
        *reason = QStringLiteral("O arquivo PDF gerado não tem a estrutura esperada.");
        return false;
    }

    QByteArray update = pdf.endsWith('\n') ? QByteArray() : QByteArray("\n");
    // Offsets count from the start of the file, so they add the bytes of the original and of the
    // update written so far.
    const qint64 infoOffset = pdf.size() + update.size();
    update += QByteArray::number(trailer.info) + " 0 obj\n" + info + "endobj\n";
    QByteArray xref = "xref\n" + QByteArray::number(trailer.info) + " 1\n" + xrefEntry(infoOffset);
    if (metadata > 0) {
        xref += QByteArray::number(metadata) + " 1\n" + xrefEntry(pdf.size() + update.size());
        update += QByteArray::number(metadata) + " 0 obj" + xmp + "endobj\n";
    }
    const qint64 xrefOffset = pdf.size() + update.size();
    // /Size stays as it was, since no object is added, and /Prev links to the original
    // cross-reference so readers still find every other object.
    update += xref + "trailer\n<<\n/Size " + QByteArray::number(trailer.size) + "\n/Info "
              + QByteArray::number(trailer.info) + " 0 R\n/Root " + QByteArray::number(trailer.root) + " 0 R\n"
              + trailer.id + "\n/Prev " + QByteArray::number(trailer.startXref) + "\n>>\nstartxref\n"
              + QByteArray::number(xrefOffset) + "\n%%EOF\n";
    pdf += update;
    return true;
}
