#pragma once

#include <QColor>
#include <QList>
#include <QRect>

#include "components/SkinColors.h"

class QPainter;

// The skin's painters of the larger controls: status bars, progress bars,
// page controls, and the indicator column and header frame of lists and grids.

struct StatusBar
{
    QColor color;
    int borderWidth = 0;
    bool simplePanel = false;
    QList<int> panelWidths; // every panel, left to right; the last needs no separator
    bool sizeGrip = false;  // the bar shows its grip and the window can be resized
};
// Edges fading from the status-bar border colour into the bar's colour,
// etched separators between the panels, and the grip's six dots.
void PaintStatusBar(QPainter &painter, const SkinColors &colors, const QRect &rect, const StatusBar &bar);

// The rounded frame of a progress bar, over the bar and its background.
void PaintProgressFrame(QPainter &painter, const SkinColors &colors, const QRect &rect, const QColor &parentColor);

// The body of a page control under its tabs.
void PaintPageBody(QPainter &painter, const SkinColors &colors, const QRect &body);

// One cell of a grid's indicator column; the current row's has the row arrow.
void PaintIndicatorCell(QPainter &painter, const SkinColors &colors, const QRect &cell, bool current);

// The header colour along the left, top and right sides of a list's column
// header, header the header's rectangle in the list's frame.
void PaintListViewHeaderFrame(QPainter &painter, const SkinColors &colors, const QRect &header);
