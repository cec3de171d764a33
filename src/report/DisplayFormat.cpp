/*
 * Formats numbers from a pattern of up to three semicolon-separated sections: positive, negative
 * and zero. In each section, 0 and # are digit places, '.' marks the decimals, ',' turns on
 * grouping, and quoted text is literal. The constructor splits the pattern, and parseSection()
 * reduces each section to digit counts, a grouping flag and a literal prefix and suffix. format()
 * picks a section, and apply() renders the magnitude with the locale's separators.
 */
#include "report/DisplayFormat.h"

#include <cmath>

namespace {
bool isNumberChar(QChar c)
{
    return c == u'0' || c == u'#' || c == u',' || c == u'.';
}

QString groupDigits(const QString &digits, const QString &separator)
{
    QString result;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        // A separator goes before each digit that has a multiple of three digits left: "1234567"
        // becomes "1.234.567" with a '.' separator.
        if (i > 0 && (n - i) % 3 == 0)
            result += separator;
        result += digits.at(i);
    }
    return result;
}
}

DisplayFormat::DisplayFormat(const QString &pattern, const QLocale &locale)
    : m_pattern(pattern)
    , m_locale(locale)
{
    // Semicolons inside quotes are literal text, not section breaks.
    QString current;
    QChar quote;
    for (QChar c : pattern) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u';') {
            m_sections << parseSection(current);
            current.clear();
            continue;
        }
        // Quote characters stay in the section text, so parseSection can recognise the literal
        // text again.
        current += c;
    }
    m_sections << parseSection(current);
}

DisplayFormat::Section DisplayFormat::parseSection(const QString &text)
{
    Section s;
    s.empty = text.isEmpty();
    bool inNumber = false;
    bool numberDone = false;
    bool afterPoint = false;
    QChar quote;
    for (QChar c : text) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                (inNumber || numberDone ? s.suffix : s.prefix) += c;
            continue;
        }
        if (c == u'"' || c == u'\'') {
            quote = c;
            if (inNumber) {
                inNumber = false;
                numberDone = true;
            }
            continue;
        }
        // Only the first run of number characters forms the number; after literal text ends it,
        // any later 0, #, ',' or '.' goes into the suffix.
        if (!numberDone && isNumberChar(c)) {
            inNumber = true;
            if (c == u',') {
                // Only a comma before the decimal point turns grouping on; a comma after it
                // changes nothing.
                s.grouping = !afterPoint || s.grouping;
            } else if (c == u'.') {
                afterPoint = true;
            } else if (afterPoint) {
                // Every place after the point raises the maximum, and a 0 raises the minimum up to
                // that place: "0.00#" gives at least 2 decimals and at most 3.
                ++s.maxDecimals;
                if (c == u'0')
                    s.minDecimals = s.maxDecimals;
            } else if (c == u'0') {
                ++s.minInteger;
            }
            continue;
        }
        if (inNumber) {
            inNumber = false;
            numberDone = true;
        }
        (numberDone ? s.suffix : s.prefix) += c;
    }
    return s;
}

QString DisplayFormat::apply(const Section &s, double magnitude) const
{
    // Rounding happens here, to maxDecimals digits; trailing zeros are then trimmed down to
    // minDecimals. With "#,##0.0#", 1234.5 gives "1234.50", then "1234.5", and shows as "1.234,5"
    // when the locale groups with '.' and uses ','.
    QString digits = QString::number(magnitude, 'f', s.maxDecimals);
    QString integer = digits.section(u'.', 0, 0);
    QString fraction = digits.section(u'.', 1, 1);
    while (fraction.size() > s.minDecimals && fraction.endsWith(u'0'))
        fraction.chop(1);
    // A pattern with no 0 before the point drops a lone zero: 0.5 under "#.##" shows as the
    // decimal point followed by 5.
    if (integer == QLatin1String("0") && s.minInteger == 0)
        integer.clear();
    while (integer.size() < s.minInteger)
        integer.prepend(u'0');
    if (s.grouping)
        integer = groupDigits(integer, m_locale.groupSeparator());
    QString number = integer;
    if (!fraction.isEmpty())
        number += m_locale.decimalPoint() + fraction;
    return s.prefix + number + s.suffix;
}

QString DisplayFormat::format(double value) const
{
    // An empty pattern uses the locale's general format with up to 15 significant digits.
    if (m_pattern.isEmpty())
        return m_locale.toString(value, 'g', 15);
    const Section &positive = m_sections.first();
    // Decide the section on the rounded value, so that -0.001 never shows as "-0,00".
    const double scale = std::pow(10.0, positive.maxDecimals);
    const double rounded = std::round(value * scale) / scale;
    if (rounded == 0.0)
        return apply(m_sections.size() > 2 ? m_sections.at(2) : positive, 0.0);
    if (rounded < 0.0) {
        if (m_sections.size() > 1 && !m_sections.at(1).empty)
            return apply(m_sections.at(1), -value);
        return u'-' + apply(positive, -value);
    }
    return apply(positive, value);
}

QString DisplayFormat::format(const QVariant &value) const
{
    if (!value.isValid() || value.isNull())
        return {};
    // Values that are not numbers pass through as plain toString.
    return isNumber(value) ? format(value.toDouble()) : value.toString();
}

bool DisplayFormat::isNumber(const QVariant &value)
{
    // Only these numeric types count as numbers; numeric strings and bools do not.
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}
