#pragma once

#include <memory>

#include <QString>

struct ReportLayout;
class ReportPipeline;

// A report printed inside a band of another, over a pipeline of its own: when
// the band is placed, each of its visible sub-reports follows it on the page,
// whole: its title, its rows (with its groups) and its summary, running over
// as many pages as they need. The pages, with their headers, footers and
// numbers, stay the outer report's, so a sub-report's own page bands are not
// printed. A hidden sub-report reads nothing.
//
//     SubReport revenue{QStringLiteral("receita"), std::make_shared<ReportLayout>(layoutReceita), &pipeline};
//     revenue.visible = false;
//     layout.detail.subReports << revenue;
struct SubReport
{
    QString name;
    std::shared_ptr<const ReportLayout> layout;
    ReportPipeline *pipeline = nullptr; // nullptr: its detail band prints once
    bool visible = true;
};
