/*
 * Builds a progress panel for a generation run. A bold status label sits over a list with one row
 * per item generated, and a band below holds two bar gauges, one for the current part and one for
 * the whole run. Rows are driven in order. beginRow appends a row and marks it in progress. endRow
 * fills its counts or date and sets its final state, and markRow changes the state of that same
 * row. Each state is stored under a user role and shown as an icon drawn at run time. Screens can
 * add a legend, put widgets into the gauge band, fix the band's height or take the status label
 * out.
 */
#include "siops/common/GenerationProgress.h"

#include <cmath>

#include <QDate>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "components/Appearance.h"
#include "components/PixelFont.h"
#include "components/TEvGauge.h"
#include "components/WidgetTag.h"
#include "platform/ApplicationControl.h"
#include "platform/ShortDateFormat.h"
#include "siops/common/StatusListDelegate.h"

namespace {

// The row state is kept as an int in column 0 under this role, and rowState reads it back.
constexpr int kStateRole = Qt::UserRole;

TEvGauge *createGauge(const QString &name, QWidget *parent)
{
    auto *gauge = new TEvGauge(parent);
    gauge->setObjectName(name);
    // As on the grids, the skip tag keeps the skin from restyling the gauge, so the colours set
    // here stay.
    setTag(gauge, kSkipTag);
    gauge->setGaugeStyle(TEvGauge::TEvGaugeStyle::gsBar);
    gauge->setBoxColor(Appearance::gaugeBar);
    gauge->setBevelStyle(TEvGauge::TEvGaugeBevel::bvNone);
    gauge->setShowPercent(true);
    gauge->setFont(PixelFont(QStringLiteral("Tahoma"), 11, true));
    gauge->setFontColor(Appearance::gaugeText);
    gauge->setAlign(TEvGauge::TAlign::alBottom);
    gauge->setAutoSize(false);
    gauge->setProgress(0);
    // A gauge starts empty and 18 pixels tall; setGaugeBandHeight may change that height later.
    gauge->setFixedHeight(18);
    return gauge;
}

// Draws a flag into a 16 by 16 icon. A dark pole stands at x 3.5 from y 1.5 to 15, and a 10 by 7
// cloth in the given colour, with a darker outline, hangs to its right.
void paintFlag(QPainter &painter, const QColor &cloth)
{
    painter.setPen(QPen(QColor(0x40, 0x40, 0x40), 1.5));
    painter.drawLine(QPointF(3.5, 1.5), QPointF(3.5, 15));
    painter.setPen(QPen(cloth.darker(160), 1));
    painter.setBrush(cloth);
    painter.drawRect(QRectF(4.5, 2.5, 10, 7));
}

void paintChequeredFlag(QPainter &painter)
{
    paintFlag(painter, Qt::white);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    // A 3 by 4 grid of 2.5 by 2.2 cells starts at (5,3). The cells where row plus column is even
    // are black: 6 of the 12, the top-left among them.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col)
            if ((row + col) % 2 == 0)
                painter.drawRect(QRectF(5 + col * 2.5, 3 + row * 2.2, 2.5, 2.2));
}

void paintGear(QPainter &painter)
{
    const QPointF centre(8, 8);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x70, 0x70, 0x78));
    // Eight teeth, one every 45 degrees, each a dot of radius 1.8 set 5.5 from the centre. The
    // body of radius 5.2 is drawn over their inner parts, and a white hub of radius 2 goes in the
    // middle.
    for (int tooth = 0; tooth < 8; ++tooth) {
        const double angle = tooth * M_PI / 4;
        painter.drawEllipse(centre + QPointF(5.5 * std::cos(angle), 5.5 * std::sin(angle)), 1.8, 1.8);
    }
    painter.drawEllipse(centre, 5.2, 5.2);
    painter.setBrush(Qt::white);
    painter.drawEllipse(centre, 2, 2);
}

} // namespace

GenerationProgress::GenerationProgress(const std::vector<Column> &columns, QWidget *parent)
    : QWidget(parent)
    , m_lblStatus(new QLabel(QStringLiteral("..."), this))
    , m_lstStatus(new QTreeWidget(this))
{
    m_lblStatus->setObjectName(QStringLiteral("lblStatus"));
    m_lblStatus->setFont(PixelFont(QStringLiteral("Verdana"), 11, true));
    QPalette palette = m_lblStatus->palette();
    palette.setColor(QPalette::WindowText, ColorFromBGR(Appearance::generationStatusText));
    m_lblStatus->setPalette(palette);

    m_lstStatus->setObjectName(QStringLiteral("lstStatus"));
    QStringList titles;
    for (const Column &column : columns)
        titles << column.title;
    m_lstStatus->setHeaderLabels(titles);
    // Widths are applied after the header labels, so each index already has a column; widths
    // follow the order of the titles.
    for (int c = 0; c < int(columns.size()); ++c)
        m_lstStatus->setColumnWidth(c, columns[c].width);
    // The columns keep their widths; the header shows an empty section after the last.
    m_lstStatus->header()->setStretchLastSection(false);
    m_lstStatus->setRootIsDecorated(false);
    m_lstStatus->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lstStatus->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_lstStatus->setFrameShape(QFrame::NoFrame);
    // Only the first column uses StatusListDelegate; the other columns use the default painting.
    m_lstStatus->setItemDelegateForColumn(0, new StatusListDelegate(m_lstStatus));

    // The outer column has no margins. The label and list sit in an inner column with margins of
    // 9, where the list takes all spare height, and the gauge band stays at the bottom.
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_statusColumn = new QVBoxLayout;
    m_statusColumn->setContentsMargins(9, 9, 9, 9);
    m_statusColumn->addWidget(m_lblStatus);
    m_statusColumn->addWidget(m_lstStatus, 1);
    column->addLayout(m_statusColumn, 1);
    column->addWidget(createGaugeBand());
}

QWidget *GenerationProgress::createGaugeBand()
{
    m_gaugeBand = new QWidget(this);
    m_gaugeBand->setObjectName(QStringLiteral("pBase"));
    // With auto-fill on, the band paints its background in the Window colour set just below.
    m_gaugeBand->setAutoFillBackground(true);
    QPalette palette = m_gaugeBand->palette();
    palette.setColor(QPalette::Window, ColorFromBGR(Appearance::gaugeBand));
    m_gaugeBand->setPalette(palette);

    m_gParte = createGauge(QStringLiteral("GParte"), m_gaugeBand);
    m_gTodos = createGauge(QStringLiteral("GTodos"), m_gaugeBand);
    // The gauges are stacked in their own layout with stretch 1 inside a horizontal row, so
    // widgets passed to addToGaugeBand line up to their right.
    m_gauges = new QVBoxLayout;
    m_gauges->addWidget(m_gParte);
    m_gauges->addWidget(m_gTodos);
    m_gaugeBandRow = new QHBoxLayout(m_gaugeBand);
    m_gaugeBandRow->addLayout(m_gauges, 1);
    return m_gaugeBand;
}

void GenerationProgress::addToGaugeBand(QWidget *widget)
{
    // Widgets are added in call order to the right of the gauges.
    m_gaugeBandRow->addWidget(widget);
}

void GenerationProgress::setGaugeBandHeight(int pixels)
{
    m_gaugeBand->setFixedHeight(pixels);
    // The band's margins and the gap between the gauges are removed, so the two gauges share the
    // fixed height.
    m_gaugeBandRow->setContentsMargins(0, 0, 0, 0);
    m_gauges->setSpacing(0);
    // Both gauges sit at the bottom; an odd pixel stays above them.
    m_gauges->insertStretch(0);
    // Each gauge gets half the height, rounded down. A height of 37 gives two 18-pixel gauges and
    // 1 pixel of stretch above them.
    for (TEvGauge *gauge : {m_gParte, m_gTodos})
        gauge->setFixedHeight(pixels / 2);
}

QLabel *GenerationProgress::takeLblStatus()
{
    // The label leaves the layout but keeps its parent. The caller places it, and setStatusText
    // and clear still reach it through m_lblStatus.
    m_statusColumn->removeWidget(m_lblStatus);
    return m_lblStatus;
}

QWidget *GenerationProgress::addLegend()
{
    auto *legend = new QWidget(this);
    legend->setObjectName(QStringLiteral("Panel9"));
    auto *row = new QHBoxLayout(legend);
    row->setContentsMargins(0, 4, 0, 0);
    // The legend lists four of the row states, each with the same icon stateIcon gives the rows;
    // the finished state has no entry.
    const std::pair<RowState, const char *> entries[] = {
        {RowState::Written, "Gerado com Sucesso"},
        {RowState::IncorrectData, "Dados incorretos no arquivo"},
        {RowState::InProgress, "Sendo Preenchido"},
        {RowState::NoData, "Nenhuma Informação Encontrada"},
    };
    for (const auto &[state, text] : entries) {
        auto *picture = new QLabel(legend);
        picture->setPixmap(stateIcon(state).pixmap(16, 16));
        auto *label = new QLabel(QString::fromUtf8(text), legend);
        label->setFont(PixelFont(QStringLiteral("Arial"), 11));
        row->addWidget(picture);
        row->addWidget(label);
        // Each icon-and-text pair is followed by a 16-pixel gap, and the stretch at the end keeps
        // the entries packed to the left.
        row->addSpacing(16);
    }
    row->addStretch(1);
    // The legend is added to the status column below the list, so it shares that column's margins.
    m_statusColumn->addWidget(legend);
    return legend;
}

void GenerationProgress::clear()
{
    m_lblStatus->clear();
    m_lstStatus->clear();
    // -1 means there is no row yet, so endRow and markRow find no item and do nothing until
    // beginRow.
    m_currentRow = -1;
}

void GenerationProgress::beginRow(const QString &text)
{
    auto *item = new QTreeWidgetItem(m_lstStatus, QStringList{text});
    item->setToolTip(0, text);
    // The new row is scrolled into view. Its index is the last top-level item, which holds only
    // while rows are only ever appended.
    m_lstStatus->scrollToItem(item);
    m_currentRow = m_lstStatus->topLevelItemCount() - 1;
    setRowState(m_currentRow, RowState::InProgress);
}

void GenerationProgress::endRow(RowState state, std::optional<Counts> counts)
{
    QTreeWidgetItem *item = m_lstStatus->topLevelItem(m_currentRow);
    if (!item)
        return;
    const QString today = ShortDateFormat::text(QDate::currentDate());
    if (counts) {
        item->setText(1, QString::number(counts->lines));
        item->setText(2, today);
        item->setText(3, QString::number(counts->errors));
    } else {
        item->setText(1, today);
    }
    setRowState(m_currentRow, state);
}

void GenerationProgress::markRow(RowState state)
{
    setRowState(m_currentRow, state);
}

void GenerationProgress::setRowState(int row, RowState state)
{
    if (QTreeWidgetItem *item = m_lstStatus->topLevelItem(row)) {
        // The state is stored as its int value for rowState, and the icon is replaced to match.
        item->setData(0, kStateRole, static_cast<int>(state));
        item->setIcon(0, stateIcon(state));
    }
}

void GenerationProgress::focusRows()
{
    m_lstStatus->setFocus();
}

void GenerationProgress::setStatusText(const QString &text)
{
    m_lblStatus->setText(text);
    // repaint() draws the label at once instead of waiting for a later update, so the text shows
    // even while a long run keeps the event loop busy.
    m_lblStatus->repaint();
}

TEvGauge *GenerationProgress::gaugeOf(Gauge gauge) const
{
    // Any value other than Part selects the gauge for the whole run.
    return gauge == Gauge::Part ? m_gParte : m_gTodos;
}

void GenerationProgress::setGauge(Gauge gauge, std::optional<int> progress, std::optional<int> maximum)
{
    TEvGauge *shown = gaugeOf(gauge);
    // Either value may be left out, which keeps that setting as it is; progress is applied before
    // the maximum.
    if (progress)
        shown->setProgress(*progress);
    if (maximum)
        shown->setMaxValue(*maximum);
}

void GenerationProgress::stepGauge(Gauge gauge)
{
    TEvGauge *shown = gaugeOf(gauge);
    // Adds one to whatever progress the gauge shows now.
    shown->setProgress(shown->Progress() + 1);
}

void GenerationProgress::letScreenRepaint()
{
    // Repainting while the run holds the thread is left to ApplicationControl.
    ApplicationControl::repaintDuringRun();
}

std::optional<RunProgress::RowState> GenerationProgress::rowState(int row) const
{
    const QTreeWidgetItem *item = m_lstStatus->topLevelItem(row);
    // A row index outside the list gives no state.
    if (!item)
        return std::nullopt;
    return static_cast<RowState>(item->data(0, kStateRole).toInt());
}

QIcon GenerationProgress::stateIcon(RowState state)
{
    // Each call draws a new antialiased icon into a transparent 16 by 16 pixmap; a state with no
    // case below stays blank.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    switch (state) {
    case RowState::IncorrectData:
        paintFlag(painter, QColor(0xD0, 0x20, 0x20));
        break;
    case RowState::Written:
        paintFlag(painter, QColor(0x20, 0xA0, 0x40));
        break;
    case RowState::InProgress:
        paintGear(painter);
        break;
    case RowState::NoData:
        paintFlag(painter, Qt::white);
        break;
    case RowState::Finished:
        paintChequeredFlag(painter);
        break;
    }
    return QIcon(pixmap);
}
