#pragma once

#include <QList>
#include <QLocale>
#include <QSet>

#include "report/BandRenderer.h"
#include "report/ReportDocument.h"
#include "report/ReportLayout.h"
#include "report/ReportSettings.h"

class ReportPipeline;

// Lays a report out into pages. It reads the rows of the pipeline once (only
// the fields the layout shows), which lets a group header show the totals of
// the rows that follow it, and leaves the page numbers to a second pass over
// the finished pages.
//
//     ReportDocument doc = ReportEngine(layout, &pipeline).run(QStringLiteral("Despesas"));
class ReportEngine
{
public:
    ReportEngine(const ReportLayout &layout, ReportPipeline *pipeline,
                 NoDataBehavior noData = NoDataBehavior::BlankReport, const QLocale &locale = QLocale());

    ReportDocument run(const QString &title);

private:
    struct Range
    {
        qsizetype begin = 0;
        qsizetype end = 0;
    };

    QSet<QString> fieldsFor(const ReportPipeline *source) const;
    QList<const ReportBand *> allBands() const;
    void readSources();
    void readRows();
    void layOutRows(class PageComposer &composer, QList<ReportOutlineEntry> &outline);
    QString outlineText(const ReportGroup &group, const ReportRow &row) const;
    bool breaksAt(qsizetype level, qsizetype row) const;
    qsizetype groupEnd(qsizetype level, qsizetype from) const;
    BandContent render(const ReportBand &band, const ReportRow *row, Range range) const;

    const ReportLayout &m_layout;
    ReportPipeline *m_pipeline;
    NoDataBehavior m_noData;
    QLocale m_locale;
    QList<ReportRow> m_rows;
    QHash<const ReportPipeline *, ReportRow> m_sources;
    const ReportRow *m_currentRow = nullptr;
};
