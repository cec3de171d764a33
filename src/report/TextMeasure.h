#pragma once

#include <QFontMetricsF>
#include <QStringList>

#include "report/ReportElement.h"
#include "report/ReportFont.h"

// Text sizes in millimetres, measured at a fixed high resolution so that the
// layout does not depend on the screen, and the breaking of text into lines.
class TextMeasure
{
public:
    explicit TextMeasure(const ReportFont &font);
    // The measure of a font, made once and kept: the layouts measure the same
    // few fonts for every row.
    static const TextMeasure &of(const ReportFont &font);

    double width(const QString &text) const;
    double lineHeight() const;
    // Lines of the text within the width; line breaks of the text are kept,
    // empty lines included. WrapMode::None only splits at the line breaks.
    QStringList wrap(const QString &text, double width, WrapMode mode) const;
    // The part of a one-line text that fits the width: its beginning, or its
    // end with keepEnd (a right-aligned text clipped at its box shows its end).
    QString cut(const QString &text, double width, bool keepEnd) const;

private:
    QStringList wrapParagraph(const QString &paragraph, double width, WrapMode mode) const;
    QStringList breakCharacters(const QString &text, double width, QString *rest) const;

    QFontMetricsF m_metrics;
};
