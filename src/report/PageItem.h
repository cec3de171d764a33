#pragma once

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QVariant>

#include "report/ReportFont.h"

enum class PageItemKind { Text, Line, Box, Image };

enum class LineStyle { Solid, Dotted };

// Texts that only the finished page set can tell; the second pass fills them.
enum class PageVariable { None, PageNumber, PageNumberDesc, PageCount, PageSetDesc };

// One primitive of a laid-out page, in millimetres from the page's top-left
// corner. Every output (preview, printer, PDF, spreadsheet) draws these and
// nothing else.
struct PageItem
{
    PageItemKind kind = PageItemKind::Text;
    QRectF rect;
    QString band; // name of the band that produced it, for tracing and tests

    // Text
    QString text;
    ReportFont font;
    Qt::Alignment alignment = Qt::AlignLeft;
    PageVariable variable = PageVariable::None;
    QVariant value;       // the number behind a formatted amount, for the spreadsheet
    QString numberFormat; // its display format

    // Line and box
    QColor color = Qt::black;
    LineStyle lineStyle = LineStyle::Solid;
    double lineWidth = 0.2; // mm
    QColor fill;            // invalid: no fill
    bool border = false;

    // Image
    QImage image;
};
