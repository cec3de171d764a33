/*
 * Keeps one process-wide chosen format; an empty one, as before any set() call, falls back to the
 * default locale's short format.
 */
#include "platform/ShortDateFormat.h"

#include <QDate>
#include <QLocale>

namespace {

QString &chosen()
{
    static QString format;
    return format;
}

}

QString ShortDateFormat::format()
{
    return chosen().isEmpty() ? QLocale().dateFormat(QLocale::ShortFormat) : chosen();
}

void ShortDateFormat::set(const QString &format)
{
    chosen() = format;
}

QString ShortDateFormat::text(const QDate &date)
{
    return QLocale().toString(date, format());
}
