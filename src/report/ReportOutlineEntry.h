#pragma once

#include <QString>

// One entry of a report's outline, which the preview shows as a tree beside
// the pages: a group header's text, its nesting level (0 for the outermost
// group), and the page (0-based) and top (mm) where it begins.
struct ReportOutlineEntry
{
    QString text;
    int level = 0;
    int page = 0;
    double top = 0.0;
};
