/*
 * Keeps a report's layout, pipeline, settings and title; generate() runs a new ReportEngine over
 * them on each call.
 */
#include "report/Report.h"

#include "report/ReportEngine.h"

Report::Report(ReportLayout layout, ReportPipeline *pipeline, QString title)
    : m_layout(std::move(layout))
    , m_pipeline(pipeline)
    , m_title(std::move(title))
{}

ReportDocument Report::generate() const
{
    return ReportEngine(m_layout, m_pipeline, m_settings.noDataBehavior, m_locale).run(m_title);
}
