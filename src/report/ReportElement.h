#pragma once

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>

#include "report/PageItem.h"
#include "report/ReportFont.h"

class ReportPipeline;

enum class ElementKind { Label, Field, Memo, Image, Rule, Bar, PageVariable, Total };

enum class WrapMode { None, Word, Character };

// One element of a band, placed in millimetres from the band's top-left corner.
// A text wider than its box is cut at the box (a number that does not fit
// shows as "###"). Build them with the named constructors:
//
//     band.elements << ReportElement::dataField("PAGO", {150, 0, 25, 4}, font, Qt::AlignRight, "#,0.00;-#,0.00");
struct ReportElement
{
    ElementKind kind = ElementKind::Label;
    QRectF rect;                      // a width of 0 sizes a text to its content
    QString text;                     // Label, and the fixed text of a Memo
    QString field;                    // Field, Memo, Image, Total
    ReportPipeline *source = nullptr; // a field of another pipeline (its first record); nullptr: the report's
    QString format;                   // display format of numbers, e.g. "#,0.00;-#,0.00"
    ReportFont font;
    Qt::Alignment alignment = Qt::AlignLeft;
    WrapMode wrap = WrapMode::None;
    bool stretch = false; // a memo grows with its text; one that does not keeps the lines its box holds
    QColor color = Qt::black;
    QColor fill;
    LineStyle lineStyle = LineStyle::Solid;
    double lineWidth = 0.2;
    QImage image; // a fixed picture, when no field gives one
    PageVariable variable = PageVariable::None;

    static ReportElement label(const QString &text, const QRectF &rect, const ReportFont &font,
                               Qt::Alignment alignment = Qt::AlignLeft);
    static ReportElement dataField(const QString &field, const QRectF &rect, const ReportFont &font,
                                   Qt::Alignment alignment = Qt::AlignLeft, const QString &format = {});
    // A memo shows its fixed text, or the field's when a field is named.
    static ReportElement memo(const QString &text, const QRectF &rect, const ReportFont &font,
                              WrapMode wrap = WrapMode::Word);
    static ReportElement memoField(const QString &field, const QRectF &rect, const ReportFont &font,
                                   WrapMode wrap = WrapMode::Word);
    // Stretched into the rectangle with its aspect kept.
    static ReportElement imageField(const QString &field, const QRectF &rect, ReportPipeline *source = nullptr);
    static ReportElement picture(const QImage &image, const QRectF &rect);
    // A horizontal rule when the rectangle is wider than high, else a vertical one.
    static ReportElement rule(const QRectF &rect, LineStyle style = LineStyle::Solid, double width = 0.2);
    static ReportElement bar(const QRectF &rect, const QColor &fill);
    static ReportElement pageVariable(PageVariable variable, const QRectF &rect, const ReportFont &font,
                                      Qt::Alignment alignment = Qt::AlignLeft);
    // Sum of a field over the rows of the band's group (look-ahead in a group
    // header), or over all rows elsewhere.
    static ReportElement total(const QString &field, const QRectF &rect, const ReportFont &font,
                               const QString &format = {}, Qt::Alignment alignment = Qt::AlignRight);
};
