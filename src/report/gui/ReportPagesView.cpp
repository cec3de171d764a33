/*
 * Paints the document's pages stacked on a dark background at a zoom factor. It also converts page
 * millimetres into widget pixels for the outline and the search. pageRect() and sizeHint() use the
 * same geometry from dotsPerMm() and kGap, so a zoom change resizes the widget and repaints it.
 * findNext() keeps the last match as a page and item index, which paintEvent() highlights and
 * foundRect() reports.
 */
#include "report/gui/ReportPagesView.h"

#include <QPaintEvent>
#include <QPainter>

#include "report/PagePainter.h"

namespace {
constexpr int kGap = 12; // pixels around and between the pages
}

ReportPagesView::ReportPagesView(const ReportDocument &document, double zoom, QWidget *parent)
    : QWidget(parent)
    , m_document(document)
    , m_zoom(zoom)
{
    // paintEvent() fills the whole exposed area itself, so Qt does not need to clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(sizeHint());
}

double ReportPagesView::dotsPerMm() const
{
    return PagePainter::dotsPerMillimetre(*this) * m_zoom;
}

QRectF ReportPagesView::pageRect(int page) const
{
    const QSizeF size = m_document.pageSize * dotsPerMm();
    // Example: at 4 dots per mm a 297 mm tall page is 1188 px, so page 1 starts at 12 + 1200 =
    // 1212.
    return {double(kGap), kGap + page * (size.height() + kGap), size.width(), size.height()};
}

void ReportPagesView::setZoom(double zoom)
{
    // A non-positive or unchanged zoom is ignored, so calling again does not resize or repaint.
    if (zoom <= 0.0 || qFuzzyCompare(zoom, m_zoom))
        return;
    m_zoom = zoom;
    resize(sizeHint());
    update();
}

double ReportPagesView::zoomForWidth(int width) const
{
    const double natural = m_document.pageSize.width() * PagePainter::dotsPerMillimetre(*this);
    // The zoom that fits one page plus both gaps into the width, never below 0.05. Example: a 210
    // mm page at 4 dots per mm is 840 px, so a width of 444 gives (444 - 24) / 840 = 0.5. A zero
    // page width gives 1.
    return natural > 0.0 ? std::max(0.05, (width - 2.0 * kGap) / natural) : 1.0;
}

QPoint ReportPagesView::pointOf(int page, double top) const
{
    return (pageRect(page).topLeft() + QPointF(0.0, top * dotsPerMm())).toPoint();
}

QSize ReportPagesView::sizeHint() const
{
    const QSizeF size = m_document.pageSize * dotsPerMm();
    const int pages = std::max(1, m_document.pageCount());
    // Keeps room for one page even when the document has none.
    return QSize(int(size.width()) + 2 * kGap, int(pages * (size.height() + kGap)) + kGap);
}

void ReportPagesView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().color(QPalette::Dark));
    for (int i = 0; i < m_document.pageCount(); ++i) {
        const QRectF page = pageRect(i);
        // Only pages that overlap the exposed area are painted.
        if (!page.intersects(event->rect()))
            continue;
        painter.fillRect(page, Qt::white);
        painter.save();
        painter.translate(page.topLeft());
        // The highlight is filled before the page content, so the text is drawn over it.
        if (i == m_foundPage) {
            const QRectF mm = m_document.pages[i].items[m_foundItem].rect;
            painter.fillRect(QRectF(mm.topLeft() * dotsPerMm(), mm.size() * dotsPerMm()), QColor(255, 230, 120));
        }
        PagePainter::paint(painter, m_document.pages[i], m_zoom);
        painter.restore();
    }
}

bool ReportPagesView::findNext(const QString &text)
{
    if (text.isEmpty())
        return false;
    int page = m_foundPage < 0 ? 0 : m_foundPage;
    int item = m_foundPage < 0 ? 0 : m_foundItem + 1;
    // Up to pageCount + 1 passes. The start page is visited twice: first after the last match,
    // then from its beginning after wrapping, so earlier matches on it are found too.
    for (int step = 0; step <= m_document.pageCount(); ++step) {
        // value() yields an empty page for an index out of range, which covers page 0 of an empty
        // document.
        const QList<PageItem> &items = m_document.pages.value(page).items;
        for (; item < items.size(); ++item) {
            if (items[item].kind == PageItemKind::Text && items[item].text.contains(text, Qt::CaseInsensitive)) {
                m_foundPage = page;
                m_foundItem = item;
                update();
                return true;
            }
        }
        // Wraps from the last page back to the first.
        page = (page + 1) % std::max(1, m_document.pageCount());
        item = 0;
    }
    return false;
}

QRect ReportPagesView::foundRect() const
{
    if (m_foundPage < 0)
        return {};
    const QRectF mm = m_document.pages[m_foundPage].items[m_foundItem].rect;
    return QRectF(pageRect(m_foundPage).topLeft() + mm.topLeft() * dotsPerMm(), mm.size() * dotsPerMm())
        .toAlignedRect();
}
