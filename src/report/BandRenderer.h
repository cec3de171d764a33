#pragma once

#include <functional>

#include <QHash>
#include <QList>
#include <QLocale>
#include <QString>
#include <QVariant>

#include "report/PageItem.h"
#include "report/ReportBand.h"

class ReportPipeline;

using ReportRow = QHash<QString, QVariant>;

// What a band is filled from: the current row, the first row of the other
// pipelines, and the totals of the rows the band stands for.
struct BandContext
{
    const ReportRow *row = nullptr;
    const QHash<const ReportPipeline *, ReportRow> *sources = nullptr;
    std::function<double(const QString &field)> total;
    QLocale locale;
};

// A band turned into primitives, placed from the band's top-left corner.
struct BandContent
{
    QList<PageItem> items;
    double height = 0.0;
    bool splittable = false;
};

// Fills one band's elements with their values and lays them out.
class BandRenderer
{
public:
    static BandContent render(const ReportBand &band, const BandContext &context);

private:
    static QVariant valueOf(const ReportElement &element, const BandContext &context);
    static void addText(BandContent &content, const ReportBand &band, const ReportElement &element, const QString &text,
                        bool number = false);
    static void addImage(BandContent &content, const ReportBand &band, const ReportElement &element,
                         const QImage &image);
    static QString displayText(const ReportElement &element, const QVariant &value, const QLocale &locale);
};
