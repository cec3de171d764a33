#include "siops/common/DataSetGrid.h"

#include <algorithm>

#include <QScopeGuard>

#include "components/WidgetTag.h"
#include "platform/gui/GuardedAction.h"
#include "siops/common/DataSetGridDelegate.h"

DataSetGrid::DataSetGrid(ClientDataSet &dataSet, std::vector<Column> columns, QWidget *parent)
    : QTableView(parent)
    , m_model(std::make_unique<DataSetTableModel>(dataSet, std::move(columns)))
    , m_delegate(new DataSetGridDelegate(this))
    , m_titles(new DataSetGridHeader(Qt::Horizontal, this))
    , m_indicator(new DataSetGridHeader(Qt::Vertical, this))
{
    setTag(this, kSkipTag);
    setHorizontalHeader(m_titles);
    setVerticalHeader(m_indicator);
    setModel(m_model.get());
    setItemDelegate(m_delegate);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);

    m_titles->setSectionResizeMode(QHeaderView::Interactive);
    m_titles->setSectionsClickable(true);
    fitColumns();
    m_indicator->setSectionResizeMode(QHeaderView::Fixed);
    m_indicator->setDefaultSectionSize(18);
    m_indicator->setFixedWidth(14);

    connect(m_model.get(), &DataSetTableModel::currentRowChanged, this, &DataSetGrid::followDataSet);
    // A row picked moves the dataset, which may post an edit that its rules refuse.
    connectGuarded(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                   [this](const QModelIndex &current) { m_model->moveCursorTo(current.row()); });
    connectGuarded(m_titles, &QHeaderView::sectionClicked, this, [this](int column) {
        if (column >= 0 && column < m_model->columnCount())
            emit titleClicked(column, m_model->column(column).fieldName);
    });
    followDataSet(m_model->currentRow());
}

DataSetGrid::~DataSetGrid()
{
    // The view lets go of the model, and the selection stops moving the cursor,
    // before the model stops listening to the dataset.
    disconnect(selectionModel(), nullptr, this, nullptr);
    setModel(nullptr);
}

ClientDataSet &DataSetGrid::dataSet() const
{
    return m_model->dataSet();
}

void DataSetGrid::setCellStyler(CellStyler styler)
{
    m_model->setCellStyler(std::move(styler));
}

void DataSetGrid::setTitleLook(const TitleLook &look)
{
    m_titles->setLook(look);
    m_indicator->setLook(look);
}

void DataSetGrid::setTitleFont(const QFont &font)
{
    m_titles->setFont(font);
    fitColumns();
}

// Each column takes its width, but never so narrow that its title is cut:
// the fonts here are wider than the ones the widths were chosen for.
void DataSetGrid::fitColumns()
{
    const QFontMetrics metrics(m_titles->font());
    for (int c = 0; c < m_model->columnCount(); ++c) {
        const int width = m_model->column(c).width;
        if (width <= 0)
            continue;
        const QString title = m_model->headerData(c, Qt::Horizontal).toString();
        m_titles->resizeSection(c, std::max(width, metrics.horizontalAdvance(title) + 8));
    }
}

QVariant DataSetGrid::fieldValue(int row, const QString &fieldName) const
{
    return m_model->fieldValue(row, fieldName);
}

int DataSetGrid::currentRow() const
{
    return m_model->currentRow();
}

void DataSetGrid::paintEvent(QPaintEvent *event)
{
    m_model->beginPaint();
    const auto painted = qScopeGuard([this] { m_model->endPaint(); });
    QTableView::paintEvent(event);
}

// The dataset moved on its own (a search, a locate, a reload): the grid follows.
void DataSetGrid::followDataSet(int row)
{
    if (row < 0 || currentIndex().row() == row)
        return;
    setCurrentIndex(m_model->index(row, std::max(currentIndex().column(), 0)));
}
