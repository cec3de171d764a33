/*
 * Lays bands out on pages in millimetres: place() is called for each body band in order, and
 * finish() once at the end. Each page is opened lazily with its page header, the title on the
 * first page only, and the column header, while the page footer's height is kept free at the
 * bottom and filled when the page closes. Page-number texts are filled only in finish(), once the
 * page count is known.
 */
#include "report/PageComposer.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace {
// Tolerance in mm, so that a band that fits exactly is not pushed to the next page by rounding.
constexpr double kEpsilon = 0.001;

QString pageVariableText(PageVariable variable, int number, int count)
{
    switch (variable) {
    case PageVariable::PageNumber:
        return QString::number(number);
    case PageVariable::PageNumberDesc:
        return QStringLiteral("Página %1").arg(number);
    case PageVariable::PageCount:
        return QString::number(count);
    case PageVariable::PageSetDesc:
        return QStringLiteral("Página %1 de %2").arg(number).arg(count);
    case PageVariable::None:
        break;
    }
    return {};
}
}

PageComposer::PageComposer(const ReportLayout &layout, BandSource pageBands)
    : m_layout(layout)
    , m_pageBands(std::move(pageBands))
{}

void PageComposer::startPage()
{
    const bool firstPage = m_pages.isEmpty();
    m_pages.append(ReportPage());
    m_pageOpen = true;
    m_cursor = m_layout.margins.top();
    // The body may reach down to the footer's top: on A4 with a 6.35 mm margin and a 10 mm footer
    // that is 297 − 6.35 − 10 = 280.65 mm.
    m_bottom = m_layout.pageSize().height() - m_layout.margins.bottom() - m_layout.pageFooter.height;
    const auto put = [this](const ReportBand &band) {
        if (band.isEmpty())
            return;
        const BandContent content = m_pageBands(band);
        addItems(content.items, m_cursor);
        m_cursor += content.height;
    };
    put(m_layout.pageHeader);
    if (firstPage)
        put(m_layout.title);
    put(m_layout.columnHeader);
    m_bodyTop = m_cursor;
}

void PageComposer::finishPage()
{
    if (!m_layout.pageFooter.isEmpty())
        addItems(m_pageBands(m_layout.pageFooter).items, m_bottom);
    m_pageOpen = false;
}

void PageComposer::addItems(const QList<PageItem> &items, double offset)
{
    // Band items are relative to the band's top-left corner; they move to page coordinates by the
    // left margin and the given vertical offset.
    for (PageItem item : items) {
        item.rect.translate(m_layout.margins.left(), offset);
        m_pages.last().items << item;
    }
}

PageComposer::Position PageComposer::place(const BandContent &content)
{
    if (!m_pageOpen)
        startPage();
    QList<PageItem> items = content.items;
    double height = content.height;
    std::optional<Position> start;
    const auto markStart = [&] {
        if (!start)
            start = Position{int(m_pages.size()) - 1, m_cursor};
    };
    while (height > available() + kEpsilon) {
        // A fixed band moves whole to the next page; on a fresh page it is placed anyway, since a
        // new page would give it no more room.
        if (!content.splittable && !pageIsFresh()) {
            finishPage();
            startPage();
            continue;
        }
        if (!content.splittable)
            break; // taller than a whole page: it runs over the footer rather than loop

        // Cut where the first item that does not fit begins.
        double cut = std::numeric_limits<double>::max();
        for (const PageItem &item : items)
            if (item.rect.bottom() > available() + kEpsilon)
                cut = std::min(cut, item.rect.top());
        if (cut <= kEpsilon) {
            if (!pageIsFresh()) {
                finishPage();
                startPage();
                continue;
            }
            // Not even one line fits on an empty page: print it anyway.
            for (const PageItem &item : items)
                if (item.rect.bottom() > available() + kEpsilon)
                    cut = std::max(cut, item.rect.bottom());
        }
        QList<PageItem> here;
        QList<PageItem> later;
        for (PageItem item : items) {
            if (item.rect.top() < cut - kEpsilon) {
                here << item;
            } else {
                item.rect.translate(0.0, -cut);
                later << item;
            }
        }
        markStart();
        addItems(here, m_cursor);
        items = later;
        height -= cut;
        finishPage();
        startPage();
    }
    markStart();
    addItems(items, m_cursor);
    m_cursor += height;
    return *start;
}

QList<ReportPage> PageComposer::finish()
{
    if (!m_pageOpen)
        startPage();
    finishPage();
    resolvePageVariables(m_pages);
    return m_pages;
}

void PageComposer::resolvePageVariables(QList<ReportPage> &pages)
{
    const int count = int(pages.size());
    for (int i = 0; i < count; ++i)
        for (PageItem &item : pages[i].items)
            if (item.variable != PageVariable::None)
                item.text = pageVariableText(item.variable, i + 1, count);
}
