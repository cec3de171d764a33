/*
 * Converts between the program's field types and the packet's type names, and between field values
 * and the texts stored in ROW attributes. typeName and fieldType map types in both directions, but
 * fieldType accepts more names than typeName writes, so a column read as "i2" or "r4" is written
 * back as "i4" or "r8". toText and fromText do the same for values, and both use the same date and
 * time formats so that written text reads back. fromText signals text that does not parse with an
 * invalid QVariant, and the reader turns that into an error.
 */
#include "dataset/DataPacketFormat.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QTime>

#include "dataset/FieldValue.h"

namespace {

// Day 31 January 2019 becomes 20190131, with no separators.
const QString kDateFormat = QStringLiteral("yyyyMMdd");
// zzz is the three-digit milliseconds placed straight after the seconds, so 10:20:30 with 0 ms is
// written as "10:20:30000".
const QString kTimeFormat = QStringLiteral("HH:mm:sszzz");

QTime timeFromText(const QString &text)
{
    // Milliseconds follow the seconds without a separator; some writers leave them out.
    QTime time = QTime::fromString(text, kTimeFormat);
    // Retries without milliseconds, so "10:20:30" still reads as 10:20:30.000.
    if (!time.isValid())
        time = QTime::fromString(text, QStringLiteral("HH:mm:ss"));
    return time;
}

}

DataPacketFormat::TypeName DataPacketFormat::typeName(FieldType type)
{
    switch (type) {
    case FieldType::String:
        return {QStringLiteral("string"), {}};
    case FieldType::Integer:
        return {QStringLiteral("i4"), {}};
    case FieldType::LargeInt:
        return {QStringLiteral("i8"), {}};
    case FieldType::Float:
        return {QStringLiteral("r8"), {}};
    case FieldType::Date:
        return {QStringLiteral("date"), {}};
    case FieldType::Time:
        return {QStringLiteral("time"), {}};
    case FieldType::DateTime:
        return {QStringLiteral("dateTime"), {}};
    case FieldType::Boolean:
        return {QStringLiteral("boolean"), {}};
    case FieldType::Memo:
        // Memo and Blob share "bin.hex" and differ only by SUBTYPE, which fieldType uses to tell
        // them apart when reading.
        return {QStringLiteral("bin.hex"), QStringLiteral("Text")};
    case FieldType::Blob:
        return {QStringLiteral("bin.hex"), QStringLiteral("Binary")};
    }
    // Reached only for a value that no case above names; it falls back to a plain string type.
    return {QStringLiteral("string"), {}};
}

std::optional<FieldType> DataPacketFormat::fieldType(const QString &fieldType, const QString &subType)
{
    // Lower-casing lets "dateTime", as typeName writes it, match "datetime" here, and it makes
    // every name below case-insensitive.
    const QString name = fieldType.toLower();
    if (name == QLatin1String("string") || name == QLatin1String("string.uni"))
        return FieldType::String;
    if (name == QLatin1String("i1") || name == QLatin1String("i2") || name == QLatin1String("i4")
        || name == QLatin1String("ui1") || name == QLatin1String("ui2"))
        return FieldType::Integer;
    // "ui4" lands on LargeInt rather than Integer, so such a column is written back as "i8".
    if (name == QLatin1String("i8") || name == QLatin1String("ui4"))
        return FieldType::LargeInt;
    if (name == QLatin1String("r8") || name == QLatin1String("r4") || name == QLatin1String("fixed")
        || name == QLatin1String("fixedfmt"))
        return FieldType::Float;
    if (name == QLatin1String("date"))
        return FieldType::Date;
    if (name == QLatin1String("time"))
        return FieldType::Time;
    if (name == QLatin1String("datetime") || name == QLatin1String("sqldatetime"))
        return FieldType::DateTime;
    if (name == QLatin1String("boolean"))
        return FieldType::Boolean;
    if (name == QLatin1String("bin.hex")) {
        // Only a "text" or "widetext" SUBTYPE in any case gives Memo; any other SUBTYPE, an empty
        // one included, gives Blob.
        const QString sub = subType.toLower();
        return sub == QLatin1String("text") || sub == QLatin1String("widetext") ? FieldType::Memo : FieldType::Blob;
    }
    // An unknown name yields no type; the reader reports it as an unsupported column type.
    return std::nullopt;
}

QString DataPacketFormat::toText(const QVariant &value, FieldType type)
{
    switch (type) {
    case FieldType::Float:
        // The shortest text that reads back to the same double: 0.1 is written as "0.1", not
        // "0.10000000000000001".
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    case FieldType::Date:
        return value.toDate().toString(kDateFormat);
    case FieldType::Time:
        return value.toTime().toString(kTimeFormat);
    case FieldType::DateTime: {
        const QDateTime dt = value.toDateTime();
        // 31 January 2019 at 10:20:30 becomes "20190131T10:20:30000".
        return dt.date().toString(kDateFormat) + u'T' + dt.time().toString(kTimeFormat);
    }
    case FieldType::Boolean:
        return value.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case FieldType::Blob:
        // Blob bytes are written as base64; Memo, String and the integer types fall to the default
        // and are written through toString.
        return QString::fromLatin1(value.toByteArray().toBase64());
    default:
        return value.toString();
    }
}

QVariant DataPacketFormat::fromText(const QString &text, FieldType type)
{
    bool ok = true;
    switch (type) {
    case FieldType::String:
    case FieldType::Memo:
        // String and Memo texts are returned unchanged, so these two types never produce an
        // invalid result here.
        return text;
    case FieldType::Integer: {
        int n = text.toInt(&ok);
        return ok ? QVariant(n) : QVariant();
    }
    case FieldType::LargeInt: {
        qlonglong n = text.toLongLong(&ok);
        return ok ? QVariant(n) : QVariant();
    }
    case FieldType::Float: {
        // Float parsing goes through FieldValue::parseFloat, and its ok flag decides between a
        // double and an invalid result.
        double d = FieldValue::parseFloat(text, &ok);
        return ok ? QVariant(d) : QVariant();
    }
    case FieldType::Date: {
        QDate date = QDate::fromString(text, kDateFormat);
        return date.isValid() ? QVariant(date) : QVariant();
    }
    case FieldType::Time: {
        QTime time = timeFromText(text);
        return time.isValid() ? QVariant(time) : QVariant();
    }
    case FieldType::DateTime: {
        const qsizetype t = text.indexOf(u'T');
        // Without a 'T' the whole text is read as the date and the time is midnight, so "20190131"
        // gives 2019-01-31 00:00.
        QDate date = QDate::fromString(t < 0 ? text : text.left(t), kDateFormat);
        QTime time = t < 0 ? QTime(0, 0) : timeFromText(text.mid(t + 1));
        // Both halves must parse; "20190131T99:00:00" gives an invalid result because the time is
        // invalid.
        return date.isValid() && time.isValid() ? QVariant(QDateTime(date, time)) : QVariant();
    }
    case FieldType::Boolean: {
        // Upper-casing accepts "true" and "False" as well; any other text, "1" included, is
        // invalid.
        const QString upper = text.toUpper();
        if (upper == QLatin1String("TRUE"))
            return true;
        if (upper == QLatin1String("FALSE"))
            return false;
        return {};
    }
    case FieldType::Blob: {
        // AbortOnBase64DecodingErrors makes malformed base64 produce no result instead of partly
        // decoded bytes, which then gives an invalid QVariant.
        auto result = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        return result ? QVariant(*result) : QVariant();
    }
    }
    // Reached only for a type no case names.
    return {};
}
