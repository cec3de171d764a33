#pragma once

#include <QLocale>
#include <QString>
#include <QVariant>

// The number display formats of the report layouts, with the sections
// "positive;negative;zero": '0' is a digit always shown, '#' a digit shown when
// significant, ',' asks for thousands grouping, '.' places the decimal point,
// anything else (or text in quotes) is copied. The separators come from the
// locale, as the regional settings give them.
//
//     DisplayFormat("#,0.00;-#,0.00", ptBR).format(-1234.5)  // "-1.234,50"
class DisplayFormat
{
public:
    explicit DisplayFormat(const QString &pattern, const QLocale &locale = QLocale());

    QString format(double value) const;
    // Numbers go through the pattern; other values are shown as text.
    QString format(const QVariant &value) const;
    // Whether a value is one the pattern formats.
    static bool isNumber(const QVariant &value);

private:
    struct Section
    {
        QString prefix;
        QString suffix;
        int minInteger = 0;
        int minDecimals = 0;
        int maxDecimals = 0;
        bool grouping = false;
        bool empty = true;
    };

    static Section parseSection(const QString &text);
    QString apply(const Section &section, double magnitude) const;

    QString m_pattern;
    QLocale m_locale;
    QList<Section> m_sections;
};
