#pragma once

#include <functional>

#include "report/BandRenderer.h"
#include "report/ReportDocument.h"
#include "report/ReportLayout.h"

// Flows bands down the pages: opens each page with its page header (and the
// title on the first), closes it with the page footer at the bottom, moves a
// fixed band that does not fit to the next page, and splits a stretching band
// between pages at the edge of its lines.
class PageComposer
{
public:
    using BandSource = std::function<BandContent(const ReportBand &)>;

    PageComposer(const ReportLayout &layout, BandSource pageBands);

    // Where a placed band begins: its page (0-based) and its top in mm.
    struct Position
    {
        int page = 0;
        double top = 0.0;
    };

    Position place(const BandContent &content);
    // Closes the last page (opening one when nothing was placed) and fills
    // the page numbers and counts, now that the page set is known.
    QList<ReportPage> finish();

private:
    void startPage();
    void finishPage();
    void addItems(const QList<PageItem> &items, double offset);
    double available() const { return m_bottom - m_cursor; }
    bool pageIsFresh() const { return m_cursor <= m_bodyTop + 0.001; }
    static void resolvePageVariables(QList<ReportPage> &pages);

    const ReportLayout &m_layout;
    BandSource m_pageBands;
    QList<ReportPage> m_pages;
    bool m_pageOpen = false;
    double m_cursor = 0.0;
    double m_bodyTop = 0.0;
    double m_bottom = 0.0;
};
