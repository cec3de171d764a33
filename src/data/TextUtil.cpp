/*
 * Implements the header's 1-based text helpers on top of QString's 0-based calls, converting
 * positions at each boundary.
 */
#include "data/TextUtil.h"

namespace text {

QString upperAscii(QString value)
{
    for (QChar &c : value)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 32);
    return value;
}

QString copy(const QString &value, qsizetype position, qsizetype count)
{
    if (position < 1)
        position = 1;
    if (count < 1 || position > value.size())
        return QString();
    return value.mid(position - 1, count);
}

qsizetype pos(const QString &fragment, const QString &value)
{
    // indexOf gives -1 when the fragment is absent, so adding 1 yields 0 then; a hit at index 3
    // becomes position 4.
    return value.indexOf(fragment) + 1;
}

QString trimBlanks(const QString &value)
{
    qsizetype first = 0;
    qsizetype last = value.size();
    while (first < last && value.at(first).unicode() <= 0x20)
        ++first;
    while (last > first && value.at(last - 1).unicode() <= 0x20)
        --last;
    return value.mid(first, last - first);
}

QString quoted(QString value)
{
    return value.replace(QLatin1Char('\''), QStringLiteral("''"));
}

}
