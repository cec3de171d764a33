/*
 * Named constructors for each kind of element, each starting from a default ReportElement and
 * setting only the members that kind uses, leaving every other member at the struct's defaults.
 * memoField builds on memo, so a memo gets the same wrap and stretch whether it shows fixed text
 * or a field's value. imageField and picture both make an Image element; they differ in whether
 * the field or the fixed image is set.
 */
#include "report/ReportElement.h"

ReportElement ReportElement::label(const QString &text, const QRectF &rect, const ReportFont &font,
                                   Qt::Alignment alignment)
{
    ReportElement e;
    e.kind = ElementKind::Label;
    e.text = text;
    e.rect = rect;
    e.font = font;
    e.alignment = alignment;
    return e;
}

ReportElement ReportElement::dataField(const QString &field, const QRectF &rect, const ReportFont &font,
                                       Qt::Alignment alignment, const QString &format)
{
    ReportElement e;
    e.kind = ElementKind::Field;
    e.field = field;
    e.rect = rect;
    e.font = font;
    e.alignment = alignment;
    e.format = format;
    return e;
}

ReportElement ReportElement::memo(const QString &text, const QRectF &rect, const ReportFont &font, WrapMode wrap)
{
    ReportElement e;
    e.kind = ElementKind::Memo;
    e.text = text;
    e.rect = rect;
    e.font = font;
    e.wrap = wrap;
    // Every memo made here stretches, so its box grows with its text; a caller who wants a memo to
    // keep only the lines its box holds clears stretch afterwards.
    e.stretch = true;
    return e;
}

ReportElement ReportElement::memoField(const QString &field, const QRectF &rect, const ReportFont &font, WrapMode wrap)
{
    // The fixed text is left empty so that the named field supplies the text; wrap mode and
    // stretch come from memo.
    ReportElement e = memo(QString(), rect, font, wrap);
    e.field = field;
    return e;
}

ReportElement ReportElement::imageField(const QString &field, const QRectF &rect, ReportPipeline *source)
{
    ReportElement e;
    e.kind = ElementKind::Image;
    e.field = field;
    e.rect = rect;
    // A nullptr source reads the field from the report's own rows; a pipeline reads it from that
    // pipeline's first record.
    e.source = source;
    return e;
}

ReportElement ReportElement::picture(const QImage &image, const QRectF &rect)
{
    ReportElement e;
    e.kind = ElementKind::Image;
    // No field is named, so the fixed picture is what shows.
    e.image = image;
    e.rect = rect;
    return e;
}

ReportElement ReportElement::rule(const QRectF &rect, LineStyle style, double width)
{
    ReportElement e;
    e.kind = ElementKind::Rule;
    // The rectangle's shape alone decides whether the rule is drawn horizontal or vertical.
    e.rect = rect;
    e.lineStyle = style;
    e.lineWidth = width;
    return e;
}

ReportElement ReportElement::bar(const QRectF &rect, const QColor &fill)
{
    ReportElement e;
    e.kind = ElementKind::Bar;
    e.rect = rect;
    e.fill = fill;
    return e;
}

ReportElement ReportElement::pageVariable(PageVariable variable, const QRectF &rect, const ReportFont &font,
                                          Qt::Alignment alignment)
{
    ReportElement e;
    e.kind = ElementKind::PageVariable;
    e.variable = variable;
    e.rect = rect;
    e.font = font;
    e.alignment = alignment;
    return e;
}

ReportElement ReportElement::total(const QString &field, const QRectF &rect, const ReportFont &font,
                                   const QString &format, Qt::Alignment alignment)
{
    ReportElement e;
    // The sum itself is not stored here; it comes at render time from the row range of the band
    // that holds the element.
    e.kind = ElementKind::Total;
    e.field = field;
    e.rect = rect;
    e.font = font;
    e.format = format;
    e.alignment = alignment;
    return e;
}
