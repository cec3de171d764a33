#pragma once

#include <QString>
#include <QStringList>

#include "report/ReportDocument.h"

// The page model of a report as text, for golden files: a line per page item,
// "page band kind x y w h |text|", the rectangle in tenths of a millimetre.
QString pageModelText(const ReportDocument &document);

// A printed line of a band: the texts of its items from left to right.
struct PrintedLine
{
    int page = 0;
    QString band;
    QStringList texts;
};

// The lines of the bands named, in the order they print (every band when none is named).
QList<PrintedLine> printedLines(const ReportDocument &document, const QStringList &bands = {});
// Only the texts, joined by "|".
QStringList lineTexts(const QList<PrintedLine> &lines);

// Compares a page model with a golden file under tests/siops/reports/golden/;
// with MERU_UPDATE_GOLDEN set it writes the file instead. A mismatch leaves
// the actual text beside the test program for a diff.
void expectGolden(const QString &name, const ReportDocument &document);
