/*
 * Measures text in millimetres by taking font metrics against a 1×1 image set to 1200 dots per
 * inch, so sizes are the same on any screen. of keeps one measure per family, size, boldness and
 * slant. wrap splits at line breaks and then wraps each paragraph by words or characters, sending
 * over-long words through breakCharacters; cut binary-searches the longest beginning or end that
 * fits.
 */
#include "report/TextMeasure.h"

#include <QHash>
#include <QImage>

namespace {
constexpr int kDotsPerInch = 1200;
// One dot is 25.4 / 1200 ≈ 0.0212 mm, so a width of 472 dots is about 10 mm.
constexpr double kMmPerDot = 25.4 / kDotsPerInch;

const QPaintDevice *measuringDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        // The image holds its resolution per metre: 1200 / 0.0254 ≈ 47244 dots.
        const int dotsPerMeter = qRound(kDotsPerInch / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return &device;
}
}

TextMeasure::TextMeasure(const ReportFont &font)
    : m_metrics(font.toQFont(), measuringDevice())
{}

const TextMeasure &TextMeasure::of(const ReportFont &font)
{
    // Never freed, the table included: font metrics must not outlive the
    // application's font database, which goes before the statics do.
    static auto *const measures = new QHash<QString, TextMeasure *>;
    // The key names everything toQFont uses but hinting and kerning, which are fixed, e.g. "DejaVu
    // Sans|8|b-" for 8-point bold upright.
    const QString key = font.family + u'|' + QString::number(font.pointSize) + u'|' + QChar(font.bold ? u'b' : u'-')
                        + QChar(font.italic ? u'i' : u'-');
    // operator[] inserts a nullptr for a new key, which the first call fills.
    TextMeasure *&measure = (*measures)[key];
    if (measure == nullptr)
        measure = new TextMeasure(font);
    return *measure;
}

double TextMeasure::width(const QString &text) const
{
    return m_metrics.horizontalAdvance(text) * kMmPerDot;
}

double TextMeasure::lineHeight() const
{
    return m_metrics.lineSpacing() * kMmPerDot;
}

QStringList TextMeasure::wrap(const QString &text, double width, WrapMode mode) const
{
    QString normalized = text;
    // "\r\n" is replaced before lone '\r', so a Windows line end gives one break and not two.
    normalized.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
    QStringList lines;
    for (const QString &paragraph : normalized.split(u'\n'))
        lines << (mode == WrapMode::None || width <= 0.0 ? QStringList{paragraph}
                                                         : wrapParagraph(paragraph, width, mode));
    return lines;
}

QStringList TextMeasure::wrapParagraph(const QString &paragraph, double width, WrapMode mode) const
{
    if (this->width(paragraph) <= width)
        return {paragraph};
    QString rest;
    if (mode == WrapMode::Character)
        return breakCharacters(paragraph, width, &rest) << rest;

    QStringList lines;
    QString line;
    // Splitting on single spaces keeps runs of spaces as empty words, which add spaces to the
    // line.
    for (const QString &word : paragraph.split(u' ')) {
        const QString candidate = line.isEmpty() ? word : line + u' ' + word;
        if (this->width(candidate) <= width) {
            line = candidate;
            continue;
        }
        if (!line.isEmpty())
            lines << line;
        // A word longer than the line is cut where it reaches the edge.
        lines << breakCharacters(word, width, &line);
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
}

// Full lines cut at any character; what is left for a last, partial line goes to rest.
QStringList TextMeasure::breakCharacters(const QString &text, double width, QString *rest) const
{
    QStringList lines;
    QString line;
    for (QChar c : text) {
        // The first character always goes into an empty line even if it is wider than the width,
        // so every line holds at least one character and the loop always moves on.
        if (!line.isEmpty() && this->width(line + c) > width) {
            lines << line;
            line.clear();
        }
        line += c;
    }
    *rest = line;
    return lines;
}

QString TextMeasure::cut(const QString &text, double width, bool keepEnd) const
{
    if (this->width(text) <= width)
        return text;
    const auto part = [&](qsizetype n) { return keepEnd ? text.right(n) : text.left(n); };
    // The longest part that fits: a part is never narrower than a shorter one.
    qsizetype fits = 0;
    qsizetype tooLong = text.size();
    // part(fits) always fits and part(tooLong) never does. With 10 characters of which 6 fit: 5
    // fits, 7 does not, 6 fits, and the loop stops at 6 and 7.
    while (tooLong - fits > 1) {
        const qsizetype middle = (fits + tooLong) / 2;
        (this->width(part(middle)) <= width ? fits : tooLong) = middle;
    }
    // Empty when not even one character fits.
    return part(fits);
}
