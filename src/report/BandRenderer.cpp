/*
 * Turns one report band into PageItems placed from the band's top-left corner. render() walks the
 * elements in order: valueOf() picks the row a field reads from, displayText() and DisplayFormat
 * turn values into text, and addText() and addImage() lay the results out. A text element becomes
 * one item per line. Numeric fields and totals also store their raw value and format on the last
 * item added, which relies on addText having appended it just before.
 */
#include "report/BandRenderer.h"

#include <algorithm>

#include <QDate>
#include <QDateTime>

#include "report/DisplayFormat.h"
#include "report/TextMeasure.h"

namespace {
// Copies the drawing attributes common to every kind; addText and addImage then replace the rect.
PageItem baseItem(const ReportBand &band, const ReportElement &element, PageItemKind kind)
{
    PageItem item;
    item.kind = kind;
    item.band = band.name;
    item.rect = element.rect;
    item.font = element.font;
    item.alignment = element.alignment;
    item.color = element.color;
    item.lineStyle = element.lineStyle;
    item.lineWidth = element.lineWidth;
    item.fill = element.fill;
    return item;
}
}

BandContent BandRenderer::render(const ReportBand &band, const BandContext &context)
{
    BandContent content;
    content.splittable = band.stretch;
    for (const ReportElement &element : band.elements) {
        switch (element.kind) {
        case ElementKind::Label:
        case ElementKind::Memo:
            // A label or memo bound to a field shows the value's plain toString, without the
            // element's format; with no field it shows its fixed text.
            addText(content, band, element,
                    element.field.isEmpty() ? element.text : valueOf(element, context).toString());
            break;
        case ElementKind::Field: {
            const QVariant value = valueOf(element, context);
            const bool number = DisplayFormat::isNumber(value);
            addText(content, band, element, displayText(element, value, context.locale), number);
            if (number) {
                // A field is never a growing memo, so addText always appends at least one item and
                // last() is that element's final line.
                content.items.last().value = value.toDouble();
                content.items.last().numberFormat = element.format;
            }
            break;
        }
        case ElementKind::Total: {
            // Without a total callback, every total shows 0.
            const double sum = context.total ? context.total(element.field) : 0.0;
            addText(content, band, element, DisplayFormat(element.format, context.locale).format(sum), true);
            content.items.last().value = sum;
            content.items.last().numberFormat = element.format;
            break;
        }
        case ElementKind::PageVariable: {
            PageItem item = baseItem(band, element, PageItemKind::Text);
            item.variable = element.variable;
            content.items << item;
            break;
        }
        case ElementKind::Image: {
            QImage image = element.image;
            if (!element.field.isEmpty())
                image = QImage::fromData(valueOf(element, context).toByteArray());
            addImage(content, band, element, image);
            break;
        }
        case ElementKind::Rule:
            content.items << baseItem(band, element, PageItemKind::Line);
            break;
        case ElementKind::Bar:
            content.items << baseItem(band, element, PageItemKind::Box);
            break;
        }
    }
    // A stretching band starts from zero and takes the lowest item bottom (items ending at 12 and
    // 30 give 30); a fixed band keeps its declared height even if items reach lower.
    double bottom = band.stretch ? 0.0 : band.height;
    for (const PageItem &item : content.items)
        bottom = std::max(bottom, item.rect.bottom());
    // A stretching band keeps at least the height of its fixed elements.
    content.height = band.stretch ? bottom : band.height;
    return content;
}

QVariant BandRenderer::valueOf(const ReportElement &element, const BandContext &context)
{
    const ReportRow *row = context.row;
    // An element with its own source reads that pipeline's row, never the current row; a source
    // absent from the context gives an invalid QVariant.
    if (element.source != nullptr) {
        row = nullptr;
        if (context.sources != nullptr) {
            const auto found = context.sources->constFind(element.source);
            if (found != context.sources->constEnd())
                row = &found.value();
        }
    }
    return row != nullptr ? row->value(element.field) : QVariant();
}

QString BandRenderer::displayText(const ReportElement &element, const QVariant &value, const QLocale &locale)
{
    // Invalid and null values show as empty text.
    if (!value.isValid() || value.isNull())
        return {};
    if (DisplayFormat::isNumber(value))
        return DisplayFormat(element.format, locale).format(value.toDouble());
    // Dates use a fixed day/month/year pattern rather than the locale's format.
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    return value.toString();
}

void BandRenderer::addText(BandContent &content, const ReportBand &band, const ReportElement &element,
                           const QString &text, bool number)
{
    const TextMeasure &measure = TextMeasure::of(element.font);
    const double lineHeight = measure.lineHeight();
    double width = element.rect.width();
    QStringList lines = measure.wrap(text, width, element.wrap);
    // A box without a width takes the width of its widest line.
    if (width <= 0.0) {
        for (const QString &line : lines)
            width = std::max(width, measure.width(line));
    } else if (element.wrap == WrapMode::None) {
        // Cut at the box, never drawn over the neighbours; a number that does not
        // fit shows as "###" rather than as a wrong figure.
        const bool keepEnd = (element.alignment & Qt::AlignRight) != 0;
        for (QString &line : lines) {
            const QString kept = measure.cut(line, width, keepEnd);
            if (number && kept != line)
                line = QString(measure.cut(QString(line.size(), u'#'), width, false));
            else
                line = kept;
        }
    }

    // A stretching memo holds as many lines as its text has; any other text
    // keeps the lines its box has room for (at least one), from the top.
    const bool growing = element.kind == ElementKind::Memo && element.stretch;
    if (!growing && element.rect.height() > 0.0 && lines.size() > 1) {
        const qsizetype room = qsizetype((element.rect.height() + 0.001) / lineHeight);
        lines = lines.mid(0, std::max<qsizetype>(1, room));
    }
    // Non-growing text always yields at least one item, so an empty text still produces an empty
    // item over its box.
    const qsizetype count = growing ? lines.size() : std::max<qsizetype>(1, lines.size());
    for (qsizetype i = 0; i < count; ++i) {
        PageItem item = baseItem(band, element, PageItemKind::Text);
        // A single line covers the whole box height, but never less than one line; several lines
        // each take exactly one line height.
        const double height = growing || count > 1 ? lineHeight : std::max(lineHeight, element.rect.height());
        item.rect = QRectF(element.rect.left(), element.rect.top() + i * lineHeight, width, height);
        item.text = i < lines.size() ? lines.at(i) : QString();
        content.items << item;
    }
}

void BandRenderer::addImage(BandContent &content, const ReportBand &band, const ReportElement &element,
                            const QImage &image)
{
    if (image.isNull())
        return;
    PageItem item = baseItem(band, element, PageItemKind::Image);
    // The image is scaled to fit the box with its aspect ratio kept and is anchored at the
    // top-left corner: 200×100 in a 50×50 box becomes 50×25.
    const QSizeF fitted = QSizeF(image.size()).scaled(element.rect.size(), Qt::KeepAspectRatio);
    item.rect = QRectF(element.rect.topLeft(), fitted);
    item.image = image;
    content.items << item;
}
