/*
 * Converts text to int strictly, one character at a time. The value is kept in 64 bits, so an
 * overflow is caught before it wraps.
 */
#include "platform/ConversionError.h"

#include <limits>

int StrToInt(const QString &text)
{
    const auto fail = [&]() -> int {
        throw ConversionError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    };
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+')))
        negative = text.at(i++) == QLatin1Char('-');
    int base = 10;
    if (i < text.size() && text.at(i) == QLatin1Char('$')) {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text.at(i) == QLatin1Char('0')
               && (text.at(i + 1) == QLatin1Char('x') || text.at(i + 1) == QLatin1Char('X'))) {
        base = 16;
        i += 2;
    }
    if (i >= text.size())
        return fail();
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        // Every character is read as a base-16 digit, which also gives the right value for decimal
        // digits. isDigit alone decides whether the character is allowed in the chosen base.
        const int digit = QStringView(text).mid(i, 1).toInt(nullptr, 16);
        const QChar c = text.at(i);
        const bool isDigit =
            base == 10 ? c.isDigit() && c.unicode() < 0x80 : QStringLiteral("0123456789abcdefABCDEF").contains(c);
        if (!isDigit)
            return fail();
        value = value * base + digit;
        // The bound is int's maximum plus one, so "-2147483648" fits before the sign is applied.
        // The check after negating then rejects "2147483648".
        if (value > qint64(std::numeric_limits<int>::max()) + 1)
            return fail();
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min())
        return fail();
    return static_cast<int>(value);
}
