/*
 * Sizes a QFileDialog before it is shown by reaching into its children by object name: the detail
 * tree's columns are widened to fit a typical row, the places list to its widest entry, and the
 * splitter is divided between them. The constructor always computes that default, then opens at
 * the size RecentFolders remembers if usable() accepts it, and falls back to the default
 * otherwise. remember() is called after the dialog closes and stores only a size that differs from
 * the one the dialog opened at.
 */
#include "platform/gui/FileDialogSize.h"

#include <algorithm>

#include <QDate>
#include <QDateTime>
#include <QFileDialog>
#include <QGridLayout>
#include <QHeaderView>
#include <QListView>
#include <QLocale>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QTreeView>

#include "platform/RecentFolders.h"

namespace {

// The widest texts of a typical row, column by column, as the file list
// writes them (in the user's locale); the name column keeps its own width.
QStringList typicalRow()
{
    const QLocale locale = QLocale::system();
    const QDateTime modified(QDate(QDate::currentDate().year(), 12, 28), QTime(20, 58));
    // The empty first entry leaves the name column at the header's own hint in widenColumns.
    return {QString(), locale.formattedDataSize(1048484), QStringLiteral("Arquivo XLSX"),
            locale.toString(modified, QLocale::ShortFormat)};
}

// The width a cell needs for text, with the margins the style draws around it.
int cellWidth(const QAbstractItemView &view, const QString &text)
{
    // The style's focus-frame margin plus one pixel pads each side of the bare text advance, and
    // four more pixels are added on top.
    const int margin = view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
    return view.fontMetrics().horizontalAdvance(text) + 2 * margin + 4;
}

// Widens the columns that would cut their title or the typical row; returns the width they take together.
int widenColumns(QTreeView &tree)
{
    QHeaderView *header = tree.header();
    const QStringList row = typicalRow();
    int total = 0;
    for (int column = 0; column < header->count(); ++column) {
        int wanted = header->sectionSizeHint(column);
        if (column < row.size() && !row[column].isEmpty())
            wanted = std::max(wanted, cellWidth(tree, row[column]));
        // A column is only ever widened, never narrowed, so a width the user already set stays;
        // the total adds up the actual widths.
        if (header->sectionSize(column) < wanted)
            header->resizeSection(column, wanted);
        total += header->sectionSize(column);
    }
    return total;
}

// The width the places at the left need so that each reads whole.
int placesWidth(const QListView &places)
{
    const QAbstractItemModel *model = places.model();
    int widest = 0;
    for (int row = 0; model && row < model->rowCount(); ++row)
        widest = std::max(widest, places.sizeHintForIndex(model->index(row, 0)).width());
    // With no model the loop runs zero times, so the width is only the frames and padding.
    return widest + 2 * places.frameWidth() + 4;
}

QScreen *screenOf(const QWidget &widget)
{
    const QWidget *parent = widget.parentWidget();
    // The parent's screen is taken first, since that is the screen the dialog opens over; without
    // a parent, or when the parent has no screen, the dialog's own screen is used.
    return parent && parent->screen() ? parent->screen() : widget.screen();
}

}

FileDialogSize::FileDialogSize(QFileDialog &dialog)
    : m_dialog(dialog)
{
    // fitContents also widens the columns and sets the splitter, so it runs even when a remembered
    // size will win.
    m_default = fitContents();
    const QSize remembered = RecentFolders::instance().dialogSize();
    m_opened = usable(remembered) ? remembered : m_default;
    m_dialog.resize(m_opened);
}

void FileDialogSize::remember() const
{
    // The comparison is with the size actually opened at, so a remembered size the user left
    // unchanged is not written again.
    if (m_dialog.size() != m_opened)
        RecentFolders::instance().rememberDialogSize(m_dialog.size());
}

QSize FileDialogSize::fitContents()
{
    // Polishing first applies the style and font before any width is measured.
    m_dialog.ensurePolished();
    auto *tree = m_dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
    auto *places = m_dialog.findChild<QListView *>(QStringLiteral("sidebar"));
    auto *splitter = m_dialog.findChild<QSplitter *>(QStringLiteral("splitter"));
    const QSize hint = m_dialog.sizeHint();
    // If any expected child is missing, or the dialog has no layout, nothing is widened and the
    // plain size hint is used.
    if (!tree || !places || !splitter || !m_dialog.layout())
        return hint;
    // The places pane keeps its current splitter width when that is already wider than its entries
    // need.
    const int left = std::max(placesWidth(*places), splitter->sizes().value(0));
    const int list = widenColumns(*tree) + 2 * tree->frameWidth()
                     + tree->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, tree);
    splitter->setSizes({left, list});
    const QMargins margins = m_dialog.layout()->contentsMargins();
    const int width = margins.left() + left + splitter->handleWidth() + list + margins.right();
    // The height is at least two thirds of the width, and neither side goes below the hint: a
    // fitted width of 900 gives a height of at least 600.
    QSize size(std::max(width, hint.width()), std::max(hint.height(), width * 2 / 3));
    if (const QScreen *screen = screenOf(m_dialog))
        size = size.boundedTo(screen->availableSize());
    return size;
}

bool FileDialogSize::usable(const QSize &size) const
{
    const QScreen *screen = screenOf(m_dialog);
    const QSize most = screen ? screen->availableSize() : QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // Usable means valid, no smaller than the minimum size hint on either side, and within the
    // screen's available area; with no screen, the last check always passes.
    return size.isValid() && size.expandedTo(m_dialog.minimumSizeHint()) == size && size.boundedTo(most) == size;
}
