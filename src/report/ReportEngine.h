#pragma once

#include <QList>
#include <QLocale>
#include <QSet>

#include "report/BandRenderer.h"
#include "report/PageComposer.h"
#include "report/ReportDocument.h"
#include "report/ReportLayout.h"
#include "report/ReportSettings.h"

class ReportPipeline;

// Lays a report out into pages. It reads the rows of the pipeline once (only
// the fields the layout shows), which lets a group header show the totals of
// the rows that follow it, and leaves the page numbers to a second pass over
// the finished pages. The sub-reports of a band are laid out by engines of
// their own on the same pages.
//
//     ReportDocument doc = ReportEngine(layout, &pipeline).run(QStringLiteral("Despesas"));
class ReportEngine
{
public:
    ReportEngine(const ReportLayout &layout, ReportPipeline *pipeline,
                 NoDataBehavior noData = NoDataBehavior::BlankReport, const QLocale &locale = QLocale());

    ReportDocument run(const QString &title);

private:
    // The rows a band stands for, by position [begin, end).
    struct Range
    {
        qsizetype begin = 0;
        qsizetype end = 0;
    };

    // Lays the report out as a sub-report, on the pages of the composer.
    void placeInto(PageComposer &composer);
    // Places a band, then its visible sub-reports; where the band begins (nothing placed: page 0).
    PageComposer::Position place(PageComposer &composer, const ReportBand &band, const ReportRow *row,
                                 Range range) const;
    QSet<QString> fieldsFor(const ReportPipeline *source) const;
    void readSources();
    void readRows();
    void layOutRows(PageComposer &composer, QList<ReportOutlineEntry> &outline);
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
