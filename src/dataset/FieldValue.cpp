/*
 * Converts, compares and formats field values so that each field type holds one QVariant type.
 * convert is the gate: it brings a value of any type into its field's type, parsing text in the
 * date, time and number forms below, and raises a DatasetError for what it cannot read. compare
 * and toText rely on that stored type. Nulls, stored as invalid QVariants, sort before any value.
 */
#include "dataset/FieldValue.h"

#include <climits>
#include <cmath>

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QTime>

#include "dataset/DatasetError.h"

namespace {

// Tried in this order, and the first form that gives a valid date wins. Day and month with a
// single digit parse only through the last form, d/M/yyyy.
const QString kDateFormats[] = {QStringLiteral("dd/MM/yyyy"), QStringLiteral("dd.MM.yyyy"),
                                QStringLiteral("yyyy-MM-dd"), QStringLiteral("d/M/yyyy")};

// Returned rather than thrown, so each caller writes throw invalid(...) and gets a message like
// "'abc' is not a valid integer value".
DatasetError invalid(const QString &text, const char *what)
{
    return DatasetError(QStringLiteral("'%1' is not a valid %2").arg(text, QLatin1String(what)));
}

template <typename T>
int order(const T &a, const T &b)
{
    // Needs only operator<, and gives -1, 0 or 1.
    return a < b ? -1 : (b < a ? 1 : 0);
}

QDate parseDate(const QString &text)
{
    for (const QString &format : kDateFormats) {
        QDate date = QDate::fromString(text, format);
        if (date.isValid())
            return date;
    }
    return {};
}

QDateTime parseDateTime(const QString &text)
{
    // The ISO form comes first, with optional milliseconds. Then each date form is tried with
    // seconds, with minutes only, or with no time at all.
    QDateTime dt = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (dt.isValid())
        return dt;
    for (const QString &format : kDateFormats) {
        for (const char *time : {" HH:mm:ss", " HH:mm", ""}) {
            dt = QDateTime::fromString(text, format + QLatin1String(time));
            if (dt.isValid())
                return dt;
        }
    }
    return {};
}

QVariant toInteger(const QVariant &value, FieldType type)
{
    bool ok = false;
    qlonglong n = 0;
    switch (value.typeId()) {
    case QMetaType::Double: {
        // Only a whole number in range converts; casting any other double is undefined.
        const double d = value.toDouble();
        // The upper bound 2^63 itself is excluded because a qlonglong holds at most 2^63-1. 3.0
        // gives 3, while 3.5 raises.
        ok = d >= -0x1p63 && d < 0x1p63 && d == std::trunc(d);
        if (ok)
            n = static_cast<qlonglong>(d);
        break;
    }
    case QMetaType::Bool:
        n = value.toBool() ? 1 : 0;
        ok = true;
        break;
    case QMetaType::QString:
        // The text is trimmed, so " 42 " gives 42, but "4.0" fails because no decimal point is
        // read.
        n = value.toString().trimmed().toLongLong(&ok);
        break;
    default:
        // Any other type goes through QVariant's own conversion, which clears ok when it cannot
        // read the value.
        n = value.toLongLong(&ok);
    }
    // Integer fields also reject values outside int range: 3000000000 raises for Integer but is
    // kept for LargeInt.
    if (!ok || (type == FieldType::Integer && (n < INT_MIN || n > INT_MAX)))
        throw invalid(value.toString(), "integer value");
    if (type == FieldType::Integer)
        return QVariant(static_cast<int>(n));
    return QVariant(n);
}

QVariant toFloat(const QVariant &value)
{
    bool ok = false;
    double d =
        value.typeId() == QMetaType::QString ? FieldValue::parseFloat(value.toString(), &ok) : value.toDouble(&ok);
    if (!ok)
        throw invalid(value.toString(), "floating point value");
    return QVariant(d);
}

QVariant toBoolean(const QVariant &value)
{
    if (value.typeId() == QMetaType::QString) {
        // Upper-casing makes "true", "t" and "True" all match.
        QString text = value.toString().trimmed().toUpper();
        if (text == QLatin1String("TRUE") || text == QLatin1String("T") || text == QLatin1String("1"))
            return QVariant(true);
        if (text == QLatin1String("FALSE") || text == QLatin1String("F") || text == QLatin1String("0"))
            return QVariant(false);
        throw invalid(value.toString(), "boolean value");
    }
    // Non-text values use QVariant's own bool conversion.
    return QVariant(value.toBool());
}

QVariant toDate(const QVariant &value)
{
    QDate date;
    if (value.typeId() == QMetaType::QDateTime)
        date = value.toDateTime().date();
    else if (value.typeId() == QMetaType::QDate)
        date = value.toDate();
    else
        date = parseDate(value.toString().trimmed());
    if (!date.isValid())
        throw invalid(value.toString(), "date");
    return QVariant(date);
}

QVariant toTime(const QVariant &value)
{
    QTime time;
    if (value.typeId() == QMetaType::QDateTime)
        time = value.toDateTime().time();
    else if (value.typeId() == QMetaType::QTime)
        time = value.toTime();
    else
        for (const char *format : {"HH:mm:ss", "HH:mm:ss.zzz", "HH:mm"})
            if (!time.isValid())
                time = QTime::fromString(value.toString().trimmed(), QLatin1String(format));
    if (!time.isValid())
        throw invalid(value.toString(), "time");
    return QVariant(time);
}

QVariant toDateTime(const QVariant &value)
{
    QDateTime dt;
    // A date alone becomes that date at midnight.
    if (value.typeId() == QMetaType::QDate)
        dt = QDateTime(value.toDate(), QTime(0, 0));
    else if (value.typeId() == QMetaType::QDateTime)
        dt = value.toDateTime();
    else
        dt = parseDateTime(value.toString().trimmed());
    if (!dt.isValid())
        throw invalid(value.toString(), "date and time");
    return QVariant(dt);
}

}

double FieldValue::parseFloat(const QString &text, bool *ok)
{
    QString trimmed = text.trimmed();
    double d = trimmed.toDouble(ok); // C form, whatever the machine's locale
    // The C form comes first, so "1.5" reads as 1.5 in any locale. Only on failure is the
    // Brazilian form tried, with a comma for decimals and dots for grouping: "1.234,5" gives
    // 1234.5, but "1.234" gives 1.234.
    if (!*ok)
        d = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(trimmed, ok);
    return d;
}

QVariant FieldValue::convert(const QVariant &value, FieldType type)
{
    // Both a missing value and a valid but null QVariant become the invalid QVariant that marks a
    // null.
    if (!value.isValid() || value.isNull())
        return {};
    switch (type) {
    case FieldType::String:
    case FieldType::Memo:
        if (value.typeId() == QMetaType::QString)
            return value;
        if (value.typeId() == QMetaType::Double)
            return QVariant(QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest));
        if (value.typeId() == QMetaType::QDate)
            return QVariant(value.toDate().toString(QStringLiteral("dd/MM/yyyy")));
        return QVariant(value.toString());
    case FieldType::Integer:
    case FieldType::LargeInt:
        return toInteger(value, type);
    case FieldType::Float:
        return toFloat(value);
    case FieldType::Boolean:
        return toBoolean(value);
    case FieldType::Date:
        return toDate(value);
    case FieldType::Time:
        return toTime(value);
    case FieldType::DateTime:
        return toDateTime(value);
    case FieldType::Blob:
        if (value.typeId() == QMetaType::QString)
            return QVariant(value.toString().toUtf8());
        return QVariant(value.toByteArray());
    }
    return value;
}

// Values reaching here were stored through convert(), so each holds the one
// type of its field type and can be read without a conversion.
int FieldValue::compare(const QVariant &a, const QVariant &b, FieldType type, bool caseInsensitive)
{
    if (!a.isValid() || !b.isValid())
        return order(a.isValid(), b.isValid());
    switch (type) {
    case FieldType::String:
    case FieldType::Memo: {
        const auto &x = *static_cast<const QString *>(a.constData());
        const auto &y = *static_cast<const QString *>(b.constData());
        int c = x.compare(y, caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
        // QString::compare can return any magnitude, so the result is reduced to -1, 0 or 1.
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    case FieldType::Integer:
        return order(*static_cast<const int *>(a.constData()), *static_cast<const int *>(b.constData()));
    case FieldType::LargeInt:
        return order(*static_cast<const qlonglong *>(a.constData()), *static_cast<const qlonglong *>(b.constData()));
    case FieldType::Float:
        return order(*static_cast<const double *>(a.constData()), *static_cast<const double *>(b.constData()));
    case FieldType::Boolean:
        return order(a.toBool(), b.toBool());
    case FieldType::Date:
        return order(a.toDate(), b.toDate());
    case FieldType::Time:
        return order(a.toTime(), b.toTime());
    case FieldType::DateTime:
        return order(a.toDateTime(), b.toDateTime());
    case FieldType::Blob:
        return order(a.toByteArray(), b.toByteArray());
    }
    return 0;
}

QString FieldValue::toText(const QVariant &value, FieldType type)
{
    if (!value.isValid())
        return {};
    switch (type) {
    case FieldType::Float:
        // Float text uses the shortest form, so 2.50 shows as "2.5"; the date and time forms are
        // fixed and do not depend on the locale.
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    case FieldType::Date:
        return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case FieldType::DateTime:
        return value.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    case FieldType::Time:
        return value.toTime().toString(QStringLiteral("HH:mm:ss"));
    case FieldType::Boolean:
        // toBoolean reads "True" and "False" back because it upper-cases the text.
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return value.toString();
    }
}
