/*
 * Shows every page of the report as a small picture above its page number, in a list with one item
 * per page. The items only carry text; a custom delegate draws each row from the document, sized
 * by thumbnailSize(), when the list paints it. Changing the current row emits pageChosen with the
 * 0-based page.
 */
#include "report/gui/ReportThumbnailsView.h"

#include <QPainter>
#include <QStyledItemDelegate>

#include "report/PagePainter.h"

namespace {
// The space around each page picture, and the height of the page-number line below it.
constexpr int kMargin = 6;
constexpr int kCaption = 16;

// Paints a white page with its contents above its number.
class ThumbnailDelegate : public QStyledItemDelegate
{
public:
    ThumbnailDelegate(const ReportDocument &document, ReportThumbnailsView *view)
        : QStyledItemDelegate(view)
        , m_document(document)
        , m_view(*view)
    {}

    // Every row has the same size: for a page 210 wide and 297 high the thumbnail is 110 by 155,
    // so the row is 122 by 183.
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        const QSize page = m_view.thumbnailSize();
        return {page.width() + 2 * kMargin, page.height() + 2 * kMargin + kCaption};
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The row is the page index; rows outside the document are left blank.
        const int number = index.row();
        if (number < 0 || number >= m_document.pageCount())
            return;
        // The save/restore pair keeps the page's translation and clipping from reaching the
        // caption or later rows.
        painter->save();
        if (option.state & QStyle::State_Selected)
            painter->fillRect(option.rect, option.palette.highlight());
        const QSize size = m_view.thumbnailSize();
        // The picture is centred across the row and starts kMargin below the row's top.
        const QRect page(option.rect.left() + (option.rect.width() - size.width()) / 2, option.rect.top() + kMargin,
                         size.width(), size.height());
        painter->fillRect(page, Qt::white);
        painter->setPen(QColor(0x80, 0x80, 0x80));
        // Shrinking by one pixel keeps the right and bottom border lines inside the page.
        painter->drawRect(page.adjusted(0, 0, -1, -1));
        // The page contents are drawn from the picture's corner and clipped to it, so nothing
        // spills into the caption or into other rows.
        painter->translate(page.topLeft());
        painter->setClipRect(QRect(QPoint(0, 0), size));
        // The page's width in device pixels at natural size. The scale is the thumbnail width
        // divided by it, and a zero page width falls back to a scale of 1.
        const double natural = m_document.pageSize.width() * PagePainter::dotsPerMillimetre(*painter->device());
        PagePainter::paint(*painter, m_document.pages[number], natural > 0.0 ? size.width() / natural : 1.0);
        painter->restore();
        // The caption is drawn in row coordinates, after the page transform has been undone.
        painter->save();
        painter->setPen(
            option.palette.color(option.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        // The number sits just below the page picture and counts from 1.
        painter->drawText(QRect(option.rect.left(), page.bottom() + 1, option.rect.width(), kCaption), Qt::AlignCenter,
                          QString::number(number + 1));
        painter->restore();
    }

private:
    const ReportDocument &m_document;
    const ReportThumbnailsView &m_view;
};
}

ReportThumbnailsView::ReportThumbnailsView(const ReportDocument &document, QWidget *parent)
    : QListWidget(parent)
    , m_document(document)
{
    // The delegate is parented to the view and draws every row.
    setItemDelegate(new ThumbnailDelegate(document, this));
    // Uniform sizes let the list use one size hint for every row.
    setUniformItemSizes(true);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // One item per page; its text is only a placeholder, since the delegate draws the row.
    for (int i = 0; i < document.pageCount(); ++i)
        addItem(QString::number(i + 1));
    // Wide enough for a thumbnail, its margins, both frames and 20 more pixels.
    setMinimumWidth(kThumbnailWidth + 2 * kMargin + 2 * frameWidth() + 20);
    connect(this, &QListWidget::currentRowChanged, this, [this](int row) {
        // Rows below 0, such as when the list has no current item, are not reported.
        if (row >= 0)
            emit pageChosen(row);
    });
}

QSize ReportThumbnailsView::thumbnailSize() const
{
    const QSizeF page = m_document.pageSize;
    // The height keeps the page's proportions; a page of zero width gives a square thumbnail.
    const double height = page.width() > 0.0 ? kThumbnailWidth * page.height() / page.width() : kThumbnailWidth;
    return {kThumbnailWidth, int(height)};
}
