/*
 * Builds the outline tree once from the document. It creates one node per page, then hangs each
 * outline entry under its page or under the latest shallower entry on that same page. Every node
 * keeps its page and top in item data, and a click turns them into placeChosen().
 */
#include "report/gui/ReportOutlineTree.h"

namespace {
constexpr int kPageRole = Qt::UserRole;
constexpr int kTopRole = Qt::UserRole + 1;

QTreeWidgetItem *node(const QString &text, int page, double top)
{
    auto *item = new QTreeWidgetItem(QStringList{text});
    item->setData(0, kPageRole, page);
    item->setData(0, kTopRole, top);
    return item;
}
}

ReportOutlineTree::ReportOutlineTree(const ReportDocument &document, QWidget *parent)
    : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    QList<QTreeWidgetItem *> pages;
    for (int i = 0; i < document.pageCount(); ++i)
        pages << node(QStringLiteral("Página %1").arg(i + 1), i, 0.0);
    // The open header of each level on the current page: a deeper entry goes under it.
    QList<QTreeWidgetItem *> open;
    int openPage = -1;
    for (const ReportOutlineEntry &entry : document.outline) {
        // Entries that point outside the page range are dropped.
        if (entry.page < 0 || entry.page >= pages.size())
            continue;
        if (entry.page != openPage) {
            open.clear();
            openPage = entry.page;
        }
        // Keeps only the headers shallower than this entry. Example: with levels 0, 1 and 2 open,
        // a level-1 entry cuts open to one item; the level-0 header becomes its parent and the new
        // entry fills slot 1.
        open.resize(std::min<qsizetype>(open.size(), entry.level));
        QTreeWidgetItem *parentNode = open.isEmpty() ? pages[entry.page] : open.last();
        QTreeWidgetItem *item = node(entry.text, entry.page, entry.top);
        parentNode->addChild(item);
        while (open.size() < entry.level)
            open << parentNode; // a level whose header began on an earlier page
        open << item;
    }
    addTopLevelItems(pages);
    expandToDepth(0);
    connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) {
        emit placeChosen(item->data(0, kPageRole).toInt(), item->data(0, kTopRole).toDouble());
    });
}
