#pragma once

#include <QLocale>
#include <QString>

#include "report/ReportDocument.h"
#include "report/ReportLayout.h"
#include "report/ReportSettings.h"

class ReportPipeline;

// A report: its layout, the pipeline it walks (none for a report whose data
// sits in the layout) and its output settings. generate() lays it out;
// ImprimeRelatorio (report/gui) shows the pages in the preview window.
//
//     Report report(layout, &pipeline, QStringLiteral("Despesas"));
//     ImprimeRelatorio(report);
class Report
{
public:
    Report() = default;
    Report(ReportLayout layout, ReportPipeline *pipeline, QString title);

    ReportLayout &layout() { return m_layout; }
    const ReportLayout &layout() const { return m_layout; }
    ReportPipeline *pipeline() const { return m_pipeline; }
    void setPipeline(ReportPipeline *pipeline) { m_pipeline = pipeline; }
    ReportSettings &settings() { return m_settings; }
    const ReportSettings &settings() const { return m_settings; }
    QString title() const { return m_title; }
    void setTitle(const QString &title) { m_title = title; }
    // Separators of the amounts; the regional settings unless set.
    void setLocale(const QLocale &locale) { m_locale = locale; }

    ReportDocument generate() const;

private:
    ReportLayout m_layout;
    ReportPipeline *m_pipeline = nullptr;
    ReportSettings m_settings;
    QString m_title;
    QLocale m_locale;
};
