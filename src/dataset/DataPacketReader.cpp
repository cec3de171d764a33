/*
 * Loads a data packet from a file or from bytes, raising DatasetError with a Portuguese message
 * that names the file for every problem, so no partial packet is ever returned. read chooses the
 * decoding: bytes with no BOM, a UTF-8 or absent declaration and valid UTF-8 go straight to
 * QXmlStreamReader; everything else is turned into text by decode and stripped of its encoding
 * declaration first. PacketParser then walks DATAPACKET, requires METADATA before ROWDATA, builds
 * the FieldDefs and then the rows, reading each attribute with DataPacketFormat::fromText. The
 * RowState flags of a change log are folded into each DataRow's state and original values; the
 * CHANGE_LOG parameter itself is not read.
 */
#include "dataset/DataPacketReader.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QUtf8StringView>
#include <QXmlStreamReader>

#include "dataset/DataPacketFormat.h"
#include "dataset/DatasetError.h"
#include "platform/RegularFile.h"
#include "platform/Win1252.h"
#include "platform/WindowsPath.h"

namespace {

// Row states of the packet's change log.
constexpr int kOriginal = 1;
// The flags are combined bitwise in a RowState value, and readRows tests each one with &.
constexpr int kDeleted = 2;
constexpr int kInserted = 4;
constexpr int kModified = 8;

// The message reads "O arquivo \"<name>\" " followed by a predicate; being noreturn, a call ends
// the caller's path.
[[noreturn]] void fail(const QString &fileName, const QString &what)
{
    throw DatasetError(QStringLiteral("O arquivo \"%1\" %2").arg(fileName, what));
}

bool decodeUtf8(const QByteArray &bytes, QString &text)
{
    // Stateless decodes the whole buffer at once, and hasError then reports any invalid sequence
    // instead of hiding it behind replacement characters.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    text = decoder.decode(bytes);
    return !decoder.hasError();
}

// The encoding named by the XML declaration, lower-cased; empty when none.
QString declaredEncoding(const QByteArray &bytes)
{
    // Only a declaration at the very first byte counts; leading whitespace or a BOM means no
    // encoding is found.
    if (!bytes.startsWith("<?xml"))
        return {};
    const qsizetype end = bytes.indexOf("?>");
    if (end < 0)
        return {};
    // Accepts either quote style, as in encoding="UTF-8" or encoding='latin1'; fromLatin1 accepts
    // any byte, so arbitrary bytes still yield text to match.
    static const QRegularExpression pattern(QStringLiteral("encoding\\s*=\\s*[\"']([^\"']*)[\"']"));
    auto match = pattern.match(QString::fromLatin1(bytes.left(end)));
    return match.hasMatch() ? match.captured(1).trimmed().toLower() : QString();
}

QString decode(const QByteArray &bytes, const QString &fileName)
{
    // A UTF-8 BOM is dropped and the rest decoded; any declaration is ignored, and invalid
    // sequences become replacement characters rather than an error.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        // The UTF-16 BOM alone decides the byte order, whatever the declaration says.
        QStringDecoder decoder(bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        return decoder.decode(bytes.mid(2));
    }
    const QString encoding = declaredEncoding(bytes);
    QString text;
    // Absent or UTF-8 declarations try strict UTF-8 first and fall back to Windows-1252 only when
    // that fails.
    if (encoding.isEmpty() || encoding == QLatin1String("utf-8") || encoding == QLatin1String("utf8")) {
        // Older writers put Windows-1252 bytes into packets that declare nothing.
        if (decodeUtf8(bytes, text))
            return text;
        return Win1252::decode(bytes);
    }
    // Labelled Latin-1 often carries Windows-1252 characters (€, “ ”): read it as such.
    if (encoding == QLatin1String("iso-8859-1") || encoding == QLatin1String("latin1")
        || encoding == QLatin1String("windows-1252") || encoding == QLatin1String("cp1252"))
        return Win1252::decode(bytes);
    // Any other declared name is looked up by QStringDecoder; an unknown name makes the decoder
    // invalid and raises an error naming the encoding.
    QStringDecoder decoder(encoding.toLatin1().constData());
    if (!decoder.isValid())
        fail(fileName, QStringLiteral("declara a codificação \"%1\", que não é conhecida.").arg(encoding));
    return decoder.decode(bytes);
}

// The declaration's encoding no longer applies to the decoded text.
QString withoutEncodingDeclaration(QString text)
{
    // Once the text is decoded, a declaration still naming, say, latin1 no longer matches the text
    // the XML reader receives, so it is removed while version and standalone stay.
    if (!text.startsWith(QLatin1String("<?xml")))
        return text;
    const qsizetype end = text.indexOf(QLatin1String("?>"));
    if (end < 0)
        return text;
    // The leading \s+ goes with the match, so <?xml version="1.0" encoding="x"?> becomes <?xml
    // version="1.0"?> with no stray space.
    static const QRegularExpression pattern(QStringLiteral("\\s+encoding\\s*=\\s*[\"'][^\"']*[\"']"));
    QString declaration = text.left(end);
    declaration.remove(pattern);
    return declaration + text.mid(end);
}

class PacketParser
{
public:
    PacketParser(const QString &text, const QString &fileName)
        : m_xml(text)
        , m_fileName(fileName)
    {}
    // Bytes the XML reader decodes itself: valid UTF-8 that declares nothing else.
    PacketParser(const QByteArray &utf8, const QString &fileName)
        : m_xml(utf8)
        , m_fileName(fileName)
    {}

    // The packet is moved out at the end, so each parser is meant for a single parse call.
    DataPacket parse()
    {
        // False here means the document has no start element at all, or malformed XML before one.
        if (!m_xml.readNextStartElement())
            xmlFailure();
        if (m_xml.name() != QLatin1String("DATAPACKET"))
            fail(m_fileName, QStringLiteral("não é um pacote de dados: o elemento principal é %1, não DATAPACKET.")
                                 .arg(m_xml.name().toString()));
        bool haveFields = false;
        // METADATA and ROWDATA may repeat; their fields and rows are appended, and a repeated
        // field name then fails as a duplicate.
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() == QLatin1String("METADATA")) {
                readMetadata();
                haveFields = true;
            } else if (m_xml.name() == QLatin1String("ROWDATA")) {
                if (!haveFields)
                    fail(m_fileName, QStringLiteral("traz as linhas (ROWDATA) antes das colunas (METADATA)."));
                readRows();
            } else {
                m_xml.skipCurrentElement();
            }
        }
        // Drains the rest of the document so that trailing garbage or unclosed elements still
        // surface as XML errors.
        while (!m_xml.atEnd() && !m_xml.hasError())
            m_xml.readNext();
        if (m_xml.hasError())
            xmlFailure();
        if (!haveFields)
            fail(m_fileName, QStringLiteral("não traz a definição das colunas (METADATA)."));
        return std::move(m_packet);
    }

private:
    [[noreturn]] void xmlFailure()
    {
        // An early end says the file is incomplete; no error at all means no start element was
        // found, so the file is empty or not XML; anything else reports the reader's line and
        // message.
        if (m_xml.error() == QXmlStreamReader::PrematureEndOfDocumentError)
            fail(m_fileName, QStringLiteral("está incompleto: termina antes do fim do pacote de dados."));
        if (!m_xml.hasError())
            fail(m_fileName, QStringLiteral("está vazio ou não é um pacote de dados XML."));
        fail(m_fileName, QStringLiteral("não é um pacote de dados XML válido (linha %1: %2).")
                             .arg(m_xml.lineNumber())
                             .arg(m_xml.errorString()));
    }

    void readMetadata()
    {
        // Only FIELDS is read; PARAMS, which holds the writer's CHANGE_LOG, is skipped because
        // rows carry their own RowState.
        bool haveFields = false;
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() == QLatin1String("FIELDS")) {
                haveFields = true;
                while (m_xml.readNextStartElement()) {
                    if (m_xml.name() == QLatin1String("FIELD"))
                        readField();
                    // readField reads only attributes, so this skip moves past the end of the
                    // FIELD and of any other element inside FIELDS.
                    m_xml.skipCurrentElement();
                }
            } else {
                m_xml.skipCurrentElement();
            }
        }
        if (m_xml.hasError())
            xmlFailure();
        // An empty FIELDS counts as missing: a packet needs at least one column.
        if (!haveFields || m_packet.fields.empty())
            fail(m_fileName, QStringLiteral("não traz a definição das colunas (FIELDS)."));
    }

    void readField()
    {
        const QXmlStreamAttributes a = m_xml.attributes();
        FieldDef def;
        def.name = a.value(QLatin1String("attrname")).toString();
        if (def.name.isEmpty())
            fail(m_fileName, QStringLiteral("tem uma coluna sem nome (FIELD sem attrname)."));
        // The check ignores case, so "Nome" and "NOME" clash, while fieldIndex later matches
        // attributes case-sensitively.
        for (const FieldDef &other : m_packet.fields)
            if (other.name.compare(def.name, Qt::CaseInsensitive) == 0)
                fail(m_fileName, QStringLiteral("define a coluna %1 duas vezes.").arg(def.name));
        const QString typeName = a.value(QLatin1String("fieldtype")).toString();
        auto type = DataPacketFormat::fieldType(typeName, a.value(QLatin1String("SUBTYPE")).toString());
        if (!type)
            fail(m_fileName,
                 QStringLiteral("define a coluna %1 com o tipo \"%2\", que não é suportado.").arg(def.name, typeName));
        def.type = *type;
        // WIDTH is demanded only for string columns; 0 is accepted and value() treats it as no
        // length limit.
        if (def.type == FieldType::String) {
            bool ok = false;
            def.size = a.value(QLatin1String("WIDTH")).toInt(&ok);
            if (!ok || def.size < 0)
                fail(m_fileName,
                     QStringLiteral("define a coluna de texto %1 sem uma largura (WIDTH) válida.").arg(def.name));
        }
        // Only "true" in any case sets the flag; a missing attribute or any other text leaves it
        // false.
        def.required = a.value(QLatin1String("required")).compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
        def.readOnly = a.value(QLatin1String("readonly")).compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
        m_packet.fields.push_back(def);
    }

    // Attributes usually follow field order, so the index after the previous match is tried first
    // before the linear search.
    int fieldIndex(QStringView name, int guess) const
    {
        const auto &fields = m_packet.fields;
        if (guess >= 0 && guess < static_cast<int>(fields.size()) && fields[guess].name == name)
            return guess;
        for (size_t i = 0; i < fields.size(); ++i)
            if (fields[i].name == name)
                return static_cast<int>(i);
        return -1;
    }

    void readRows()
    {
        // A RowState 1 row is held back until the next row shows whether it is the before-image of
        // a modified row.
        std::optional<DataRow> pendingOriginal;
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() != QLatin1String("ROW")) {
                m_xml.skipCurrentElement();
                continue;
            }
            int rowState = 0;
            DataRow row = readRow(rowState);
            m_xml.skipCurrentElement();
            // A pure original row flushes any earlier pending one as an ordinary row, then waits
            // in its place.
            if (rowState & kOriginal && !(rowState & (kModified | kInserted | kDeleted))) {
                if (pendingOriginal)
                    m_packet.rows.push_back(std::move(*pendingOriginal));
                pendingOriginal = std::move(row);
                continue;
            }
            if (rowState & kModified) {
                row.state = RowState::Modified;
                // RowState 1 followed by 8 gives one Modified row whose original comes from the
                // first; without a pending original, the current values stand in as the original.
                row.original = pendingOriginal ? std::move(pendingOriginal->values) : row.values;
                pendingOriginal.reset();
            } else if (rowState & kInserted) {
                // RowState 6, inserted then deleted, is dropped entirely, and the pending original
                // stays pending.
                if (rowState & kDeleted)
                    continue; // inserted and deleted again: nothing to keep
                row.state = RowState::Inserted;
            } else if (rowState & kDeleted) {
                row.state = RowState::Deleted;
                // A deleted row keeps its read values both as values and as original.
                row.original = row.values;
            }
            // A pending original not consumed by a modification is emitted before the current row,
            // which keeps the file's row order.
            if (pendingOriginal) {
                m_packet.rows.push_back(std::move(*pendingOriginal));
                pendingOriginal.reset();
            }
            m_packet.rows.push_back(std::move(row));
        }
        // A RowState 1 row at the very end has no follower and is kept as read.
        if (pendingOriginal)
            m_packet.rows.push_back(std::move(*pendingOriginal));
        if (m_xml.hasError())
            xmlFailure();
    }

    DataRow readRow(int &rowState)
    {
        // Counts ROW elements across all ROWDATA, starting at 1; it only numbers rows in error
        // messages.
        ++m_rowNumber;
        DataRow row;
        // Columns whose attribute is absent keep an invalid QVariant, which stands for null.
        row.values.resize(m_packet.fields.size());
        const QXmlStreamAttributes attributes = m_xml.attributes();
        int guess = 0;
        for (const QXmlStreamAttribute &attribute : attributes) {
            const QStringView name = attribute.name();
            if (name == QLatin1String("RowState")) {
                bool ok = false;
                // A RowState that is not an integer is an error; a ROW without one keeps state 0.
                rowState = attribute.value().toInt(&ok);
                if (!ok)
                    fail(m_fileName, QStringLiteral("tem um RowState inválido no registro %1.").arg(m_rowNumber));
                continue;
            }
            const int f = fieldIndex(name, guess);
            // Attributes naming no column are ignored.
            if (f < 0)
                continue;
            guess = f + 1;
            row.values[f] = value(attribute.value().toString(), m_packet.fields[f]);
        }
        return row;
    }

    QVariant value(const QString &text, const FieldDef &field) const
    {
        if (field.type == FieldType::String) {
            // With WIDTH 10, an 11-character text fails; WIDTH 0 never limits, and an empty string
            // stays an empty string, not null.
            if (field.size > 0 && text.size() > field.size)
                fail(m_fileName, QStringLiteral("tem no registro %1 um texto de %2 caracteres na coluna %3, de %4.")
                                     .arg(m_rowNumber)
                                     .arg(text.size())
                                     .arg(field.name)
                                     .arg(field.size));
            return text;
        }
        // Empty text is null for every type but Memo and Blob, whose empty text goes on to
        // fromText as content.
        if (text.isEmpty() && field.type != FieldType::Memo && field.type != FieldType::Blob)
            return {};
        QVariant v = DataPacketFormat::fromText(text, field.type);
        if (!v.isValid())
            fail(m_fileName, QStringLiteral("tem no registro %1 o valor \"%2\" na coluna %3, que não é do tipo %4.")
                                 .arg(m_rowNumber)
                                 .arg(text.left(60), field.name, DataPacketFormat::typeName(field.type).fieldType));
        return v;
    }

    QXmlStreamReader m_xml;
    QString m_fileName;
    DataPacket m_packet;
    int m_rowNumber = 0;
};

}

DataPacket DataPacketReader::readFile(const QString &path)
{
    const RegularFile::Contents file = RegularFile::read(path);
    // This form of the path is the one every message shows.
    const QString shown = WindowsPath::forMessage(path);
    if (file.status == RegularFile::Status::Missing)
        throw DatasetError(QStringLiteral("O arquivo \"%1\" não foi encontrado.").arg(shown));
    if (!file.ok())
        throw DatasetError(QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2.").arg(shown, file.reason));
    return read(file.bytes, shown);
}

DataPacket DataPacketReader::read(const QByteArray &bytes, const QString &fileName)
{
    // Whitespace-only content counts as empty.
    if (bytes.trimmed().isEmpty())
        fail(fileName, QStringLiteral("está vazio."));
    const QString encoding = declaredEncoding(bytes);
    const bool plainUtf8 =
        !bytes.startsWith("\xEF\xBB\xBF") && !bytes.startsWith("\xFF\xFE") && !bytes.startsWith("\xFE\xFF")
        && (encoding.isEmpty() || encoding == QLatin1String("utf-8") || encoding == QLatin1String("utf8"));
    // Invalid UTF-8 here falls through to decode, where the strict UTF-8 attempt fails and
    // Windows-1252 is used.
    if (plainUtf8 && QUtf8StringView(bytes).isValidUtf8())
        return PacketParser(bytes, fileName).parse();
    return PacketParser(withoutEncodingDeclaration(decode(bytes, fileName)), fileName).parse();
}
