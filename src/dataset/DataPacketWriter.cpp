/*
 * Serialises a DataPacket as XML data-packet bytes and writes them to a file. write renders the
 * rows into a separate buffer first, because the CHANGE_LOG they produce belongs in METADATA's
 * PARAMS, which comes before ROWDATA. Attribute text is escaped so that every character outside
 * printable ASCII becomes a numeric character reference, keeping the output ASCII under its UTF-8
 * declaration. writeFile hands the bytes to AtomicFile and turns its FileError into a
 * DatasetError.
 */
#include "dataset/DataPacketWriter.h"

#include "dataset/DataPacketFormat.h"
#include "dataset/DatasetError.h"
#include "platform/AtomicFile.h"
#include "platform/FileError.h"

namespace {

// A surrogate pair becomes one code point; a lone surrogate is replaced by U+FFFD. "€" is written
// as "&#8364;" and "é" as "&#233;".
void appendEscaped(QByteArray &out, const QString &text)
{
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        char32_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < n && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        } else if (QChar::isSurrogate(c))
            c = 0xFFFD;
        switch (c) {
        case '&':
            out += "&amp;";
            continue;
        case '<':
            out += "&lt;";
            continue;
        case '>':
            out += "&gt;";
            continue;
        case '"':
            out += "&quot;";
            continue;
        default:
            break;
        }
        // Printable ASCII is copied as is; the apostrophe needs no escape because attribute values
        // are double-quoted.
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
            continue;
        }
        // XML 1.0 allows no other control characters, even as references, so any such text aborts
        // the write with a DatasetError.
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r')
            throw DatasetError(
                QStringLiteral("O texto \"%1\" tem um caractere de controle que o arquivo XML não aceita.")
                    .arg(text.left(60)));
        // Tab, newline and carriage return also arrive here, and as references they survive
        // attribute-value normalisation, which would turn literal ones into spaces; DEL and
        // everything above it are referenced too.
        out += "&#" + QByteArray::number(static_cast<uint>(c)) + ';';
    }
}

void appendAttribute(QByteArray &out, const char *name, const QString &value)
{
    out += ' ';
    out += name;
    out += "=\"";
    appendEscaped(out, value);
    out += '"';
}

void appendFields(QByteArray &out, const DataPacket &packet)
{
    out += "<FIELDS>";
    for (const FieldDef &field : packet.fields) {
        const auto type = DataPacketFormat::typeName(field.type);
        out += "<FIELD";
        appendAttribute(out, "attrname", field.name);
        appendAttribute(out, "fieldtype", type.fieldType);
        // WIDTH is written only for strings, the only type the reader requires it for.
        if (field.type == FieldType::String)
            appendAttribute(out, "WIDTH", QString::number(field.size));
        if (!type.subType.isEmpty())
            appendAttribute(out, "SUBTYPE", type.subType);
        if (field.required)
            appendAttribute(out, "required", QStringLiteral("true"));
        if (field.readOnly)
            appendAttribute(out, "readonly", QStringLiteral("true"));
        out += "/>";
    }
    out += "</FIELDS>";
}

void appendRow(QByteArray &out, const DataPacket &packet, const std::vector<QVariant> &values, int rowState)
{
    out += "<ROW";
    if (rowState != 0)
        appendAttribute(out, "RowState", QString::number(rowState));
    // Stops at the shorter of fields and values; invalid values are left out, which the reader
    // reads back as null.
    for (size_t f = 0; f < packet.fields.size() && f < values.size(); ++f) {
        if (!values[f].isValid())
            continue;
        appendAttribute(out, packet.fields[f].name.toUtf8().constData(),
                        DataPacketFormat::toText(values[f], packet.fields[f].type));
    }
    out += "/>";
}

}

QByteArray DataPacketWriter::write(const DataPacket &packet)
{
    QByteArray rows;
    QStringList changeLog;
    // Counts ROW elements written so far; each change-log entry names a 1-based position.
    int position = 0;
    for (const DataRow &row : packet.rows) {
        switch (row.state) {
        case RowState::Unchanged:
            appendRow(rows, packet, row.values, 0);
            ++position;
            break;
        case RowState::Inserted:
            appendRow(rows, packet, row.values, 4);
            // Each change-log entry is a triple: the row's position, 0, and the state flag.
            changeLog << QString::number(++position) << QStringLiteral("0") << QStringLiteral("4");
            break;
        case RowState::Deleted:
            // A deleted row is written with its original values when it has any.
            appendRow(rows, packet, row.original.empty() ? row.values : row.original, 2);
            changeLog << QString::number(++position) << QStringLiteral("0") << QStringLiteral("2");
            break;
        case RowState::Modified:
            // A modified row becomes two ROWs, the before-image flagged 1 and the current values
            // flagged 8, which the reader folds back into one row. A modified first row gives
            // positions 1 and 2 and the entry "2 1 8".
            appendRow(rows, packet, row.original, 1);
            appendRow(rows, packet, row.values, 8);
            position += 2;
            changeLog << QString::number(position) << QString::number(position - 1) << QStringLiteral("8");
            break;
        }
    }
    // The declaration says UTF-8, and the escaping keeps every byte in ASCII.
    QByteArray out = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
                     "<DATAPACKET Version=\"2.0\"><METADATA>";
    appendFields(out, packet);
    out += "<PARAMS";
    // With no changed rows, PARAMS stays empty.
    if (!changeLog.isEmpty())
        appendAttribute(out, "CHANGE_LOG", changeLog.join(u' '));
    out += "/></METADATA><ROWDATA>";
    out += rows;
    out += "</ROWDATA></DATAPACKET>\r\n";
    return out;
}

void DataPacketWriter::writeFile(const QString &path, const DataPacket &packet)
{
    try {
        // A FileError from opening, writing or committing is rethrown as a DatasetError with the
        // same message.
        AtomicFile file(path);
        file.write(write(packet));
        file.commit();
    } catch (const FileError &error) {
        throw DatasetError(error.message());
    }
}
