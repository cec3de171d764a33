/*
 * Tests the grid that shows a ClientDataSet through an item model. The fixture fills five records
 * and builds a three-column grid whose FICHA column takes no width. The tests check that the
 * grid's current row and the dataset cursor follow each other through moves, locates, clicks,
 * keys, a new order and a filter. They check that a cell styler's colours and bold reach both the
 * model's roles and the painted pixels, styling each cell once per paint. They also check the
 * header titles and their click signal, that F2 opens no editor, and that a freed grid stops
 * listening. A last test checks a column's own formatter and alignment.
 */
#include <memory>

#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "components/WidgetTag.h"
#include "dataset/ClientDataSet.h"
#include "siops/common/DataSetGrid.h"

namespace {

// Four distinct colours, so each styling rule can be told apart in a sampled pixel.
const QColor kOdd(0x11, 0x22, 0x33), kEven(0x44, 0x55, 0x66), kCurrent(0xFF, 0xB6, 0x6C), kEmpty(0xFF, 0x80, 0x80);

// Five expense records; the second has no source.
void fill(ClientDataSet &ds)
{
    // FICHA values go in as 30, 10, 50, 20, 40, so ordering by FICHA later moves the records to
    // other rows.
    ds.FieldDefs() = {FieldDef::text(QStringLiteral("FONTE_STN"), 10),
                      FieldDef::of(QStringLiteral("FICHA"), FieldType::Integer),
                      FieldDef::text(QStringLiteral("NOME"), 60)};
    ds.CreateDataSet();
    const struct
    {
        const char *source;
        int ficha;
        const char *name;
    } rows[] = {
        {"1.001.0000", 30, "Pessoal"},  {"", 10, "Material"},          {"1.214.0000", 50, "Obras"},
        {"1.213.0000", 20, "Serviços"}, {"1.001.0000", 40, "Diárias"},
    };
    for (const auto &row : rows) {
        ds.Append();
        ds.FieldByName(QStringLiteral("FONTE_STN")).setAsString(QString::fromLatin1(row.source));
        ds.FieldByName(QStringLiteral("FICHA")).setAsInteger(row.ficha);
        ds.FieldByName(QStringLiteral("NOME")).setAsString(QString::fromUtf8(row.name));
        ds.Post();
    }
    // Merged so the loaded records count as unchanged, then the cursor goes back to record 1.
    ds.MergeChangeLog();
    ds.First();
}

class DataSetGridTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fill(records);
        grid = std::make_unique<DataSetGrid>(
            records,
            std::vector<DataSetGrid::Column>{{QStringLiteral("FONTE_STN"), QStringLiteral("FONTE STN [F2]"), 107},
                                             {QStringLiteral("FICHA"), QStringLiteral("FICHA")},
                                             {QStringLiteral("NOME"), QStringLiteral("DESCRIÇÃO"), 300}});
        // Big enough that all five rows and three columns are visible when grabbed.
        grid->resize(600, 200);
    }

    void show()
    {
        grid->show();
        // Waits for the window to be exposed so grabs and clicks land on painted rows.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(grid.get()));
    }

    // The fund-source screen's rule: striped rows, an empty source marked in
    // the first column, the current row in bold with the other columns lit.
    void styleLikeTheFundSourceScreen()
    {
        grid->setCellStyler([](const DataSetGrid::Cell &cell) {
            DataSetGrid::CellStyle style;
            style.text = Qt::black;
            // Row 0 is record 1, which is odd, so it takes kOdd; row 1 takes kEven.
            style.background = cell.recNo() % 2 != 0 ? kOdd : kEven;
            const bool sourceColumn = cell.fieldName() == QLatin1String("FONTE_STN");
            // cell.text reads another field of the same record; row 1, "Material", has an empty
            // source and turns kEmpty.
            if (sourceColumn && cell.text(QStringLiteral("FONTE_STN")).isEmpty())
                style.background = kEmpty;
            // The current row's source cell keeps its stripe or kEmpty and only turns bold; the
            // other cells take kCurrent.
            if (cell.selected()) {
                if (!sourceColumn)
                    style.background = kCurrent;
                style.bold = true;
            }
            return style;
        });
    }

    QString painted(int row, int column)
    {
        // Samples 2 pixels in from the cell's bottom-right corner, away from the left-aligned
        // text, so the pixel shows the background.
        const QImage image = grid->viewport()->grab().toImage();
        const QRect cell = grid->visualRect(grid->model()->index(row, column));
        return QColor(image.pixel(cell.right() - 2, cell.bottom() - 2)).name();
    }

    QString currentFicha() { return records.FieldByName(QStringLiteral("FICHA")).AsString(); }

    ClientDataSet records;
    std::unique_ptr<DataSetGrid> grid;
};

} // namespace

TEST_F(DataSetGridTest, TheCurrentRowAndTheCursorMoveTogetherBothWays)
{
    show();
    EXPECT_EQ(grid->currentIndex().row(), 0);

    struct Step
    {
        const char *name;
        std::function<void()> act;
        int row;
        const char *ficha;
    };
    // The steps run in order, each from where the last left the cursor. Next goes to row 1 (10),
    // then Locate goes to row 4 (40) and the click to row 2 (50). Up returns to row 1 (10).
    // Ordering by FICHA puts 10 first at row 0. The filter drops 10 and 20, leaving 30 at row 0.
    const Step steps[] = {
        {"the dataset moves", [&] { records.Next(); }, 1, "10"},
        {"a locate", [&] { records.Locate(QStringLiteral("FICHA"), 40); }, 4, "40"},
        {"a click in the grid",
         [&] {
             QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                               grid->visualRect(grid->model()->index(2, 2)).center());
         },
         2, "50"},
        {"a key in the grid", [&] { QTest::keyClick(grid.get(), Qt::Key_Up); }, 1, "10"},
        {"a new order keeps the record", [&] { records.setIndexFieldNames(QStringLiteral("FICHA")); }, 0, "10"},
        {"a filter",
         [&] {
             records.setFilter(QStringLiteral("FICHA > 25"));
             records.setFiltered(true);
         },
         0, "30"},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.name);
        s.act();
        EXPECT_EQ(grid->currentIndex().row(), s.row);
        EXPECT_EQ(grid->currentRow(), s.row);
        EXPECT_EQ(currentFicha(), QLatin1String(s.ficha));
        // The vertical header marks only the current row, with U+25B6.
        EXPECT_EQ(grid->model()->headerData(s.row, Qt::Vertical).toString(), QStringLiteral("\u25B6"));
    }
    // The filter leaves 30, 40 and 50, so row 2 is FICHA 50, "Obras".
    EXPECT_EQ(grid->model()->rowCount(), 3);
    EXPECT_EQ(grid->fieldValue(2, QStringLiteral("NOME")).toString(), QStringLiteral("Obras"));
}

TEST_F(DataSetGridTest, TheCellStylerColoursEachCellThroughTheModelsRoles)
{
    styleLikeTheFundSourceScreen();
    show();
    const QAbstractItemModel *model = grid->model();
    struct Case
    {
        const char *name;
        int row;
        int column;
        QColor background;
        bool bold;
    };
    const Case cases[] = {
        {"current row, source column keeps the stripe", 0, 0, kOdd, true},
        {"current row, other columns lit", 0, 2, kCurrent, true},
        {"empty source", 1, 0, kEmpty, false},
        {"even row", 1, 1, kEven, false},
        {"odd row", 2, 2, kOdd, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QModelIndex index = model->index(c.row, c.column);
        EXPECT_EQ(index.data(Qt::BackgroundRole).value<QColor>(), c.background);
        EXPECT_EQ(index.data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
        EXPECT_EQ(index.data(Qt::FontRole).value<QFont>().bold(), c.bold);
        // The pixel must be the styler's background, so the view's selection highlight does not
        // cover a styled cell.
        EXPECT_EQ(painted(c.row, c.column), c.background.name()) << "painted in place of the selection look";
    }

    // Each styled cell shows its text in the text colour, within the cell.
    const QImage image = grid->viewport()->grab().toImage();
    // More than ten pixels darker than lightness 80 inside each NOME cell means the black text was
    // drawn within the cell.
    for (int row = 0; row < 5; ++row) {
        const QRect cell = grid->visualRect(model->index(row, 2));
        int dark = 0;
        for (int x = cell.left(); x <= cell.right(); ++x)
            for (int y = cell.top(); y <= cell.bottom(); ++y)
                dark += QColor(image.pixel(x, y)).lightness() < 80;
        EXPECT_GT(dark, 10) << "the name of row " << row << " is written";
    }

    // Editing a record or moving the cursor repaints the rows concerned.
    records.Next();
    EXPECT_EQ(painted(0, 2), kOdd.name());
    EXPECT_EQ(painted(1, 0), kEmpty.name());
    EXPECT_EQ(painted(1, 2), kCurrent.name());
    records.Edit();
    records.FieldByName(QStringLiteral("FONTE_STN")).setAsString(QStringLiteral("1.290.0000"));
    records.Post();
    // Filling the source turns the cell from kEmpty to the even stripe, so posting an edit
    // repaints the row.
    EXPECT_EQ(painted(1, 0), kEven.name());
}

TEST_F(DataSetGridTest, APaintStylesEachCellOnce)
{
    int styled = 0;
    grid->setCellStyler([&styled](const DataSetGrid::Cell &cell) {
        ++styled;
        DataSetGrid::CellStyle style;
        style.background = cell.recNo() % 2 != 0 ? kOdd : kEven;
        style.bold = cell.selected();
        return style;
    });
    show();
    // Reset after show, since showing has already painted once.
    styled = 0;
    grid->viewport()->grab();
    // 5 rows times 3 columns is 15, so the styler runs once per cell even though the view asks
    // several roles of each.
    EXPECT_EQ(styled, 5 * 3) << "one styling of each cell, whatever roles the view asks";
    // Outside a paint every role asks again: a style that changed since is never stale.
    styled = 0;
    grid->model()->index(1, 1).data(Qt::BackgroundRole);
    grid->model()->index(1, 1).data(Qt::FontRole);
    EXPECT_EQ(styled, 2);
}

TEST_F(DataSetGridTest, TitlesArePaintedOnTheGradientAndAClickNamesTheField)
{
    show();
    EXPECT_EQ(tagOf(grid.get()), kSkipTag);
    EXPECT_EQ(grid->horizontalHeader()->sectionSize(0), 107);
    EXPECT_EQ(grid->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("DESCRIÇÃO"));

    const QImage titles = grid->horizontalHeader()->grab().toImage();
    // The first title's rect in header coordinates: 107 wide, the full header height.
    const QRect first(grid->horizontalHeader()->sectionViewportPosition(0), 0, 107, titles.height());
    // The top and bottom pixel rows of the title differ, which shows the vertical gradient behind
    // it.
    EXPECT_EQ(QColor(titles.pixel(first.right() - 3, 0)).name(), QColor(0x53, 0xA6, 0xA7).name());
    EXPECT_EQ(QColor(titles.pixel(first.right() - 3, titles.height() - 1)).name(), QColor(0x40, 0x80, 0x80).name());
    bool whiteText = false;
    // Looks for any pixel lighter than 230 in the first title, that is, its white text.
    for (int x = first.left(); x < first.right() && !whiteText; ++x)
        for (int y = 0; y < titles.height() && !whiteText; ++y)
            whiteText = QColor(titles.pixel(x, y)).lightness() > 230;
    EXPECT_TRUE(whiteText) << "the title is written in white";

    QSignalSpy clicked(grid.get(), &DataSetGrid::titleClicked);
    // Clicks 20 pixels into the third title; the signal carries the column, 2, and its field name,
    // NOME.
    QTest::mouseClick(grid->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(grid->horizontalHeader()->sectionViewportPosition(2) + 20, 5));
    ASSERT_EQ(clicked.size(), 1);
    EXPECT_EQ(clicked[0][0].toInt(), 2);
    EXPECT_EQ(clicked[0][1].toString(), QStringLiteral("NOME"));
}

TEST_F(DataSetGridTest, KeysTheGridDoesNotUseReachTheScreen)
{
    show();
    struct Filter : QObject
    {
        int f2 = 0;
        // Returns false, so it counts F2 presses on the grid without stopping them.
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F2)
                ++f2;
            return false;
        }
    } filter;
    grid->installEventFilter(&filter);
    QTest::keyClick(grid.get(), Qt::Key_F2);
    EXPECT_EQ(filter.f2, 1);
    // F2 is a default edit trigger for item views, yet no editor may open.
    EXPECT_EQ(grid->findChild<QLineEdit *>(), nullptr) << "no cell editor opens";
}

TEST_F(DataSetGridTest, AGridFreedBeforeItsDatasetStopsListening)
{
    show();
    // The grid is freed first, so each of the dataset calls below would reach a grid that had not
    // unhooked.
    grid.reset();
    // Under the address sanitizer a grid still listening would be reported here.
    records.Next();
    records.setFilter(QStringLiteral("FICHA > 25"));
    records.setFiltered(true);
    records.Close();
    // The test passes if none of the calls crashes.
    SUCCEED();
}

TEST(DataSetGridColumnTest, AColumnMayFormatAndAlignItsValues)
{
    ClientDataSet ds;
    ds.FieldDefs() = {FieldDef::of(QStringLiteral("DOTAC"), FieldType::Float),
                      FieldDef::of(QStringLiteral("FICHA"), FieldType::Integer)};
    ds.CreateDataSet();
    // The second record's DOTAC is left null.
    for (const QVariant &value : {QVariant(1234.5), QVariant()}) {
        ds.Append();
        ds.FieldByName(QStringLiteral("DOTAC")).setValue(value);
        ds.FieldByName(QStringLiteral("FICHA")).setAsInteger(7);
        ds.Post();
    }
    // Column takes a field, a title, a width, a formatter and an alignment; with 'f' and 2
    // decimals, 1234.5 becomes "R$ 1234.50".
    DataSetGrid::Column amount{QStringLiteral("DOTAC"), QStringLiteral("DOTAÇÃO"), 112,
                               [](const QVariant &v) { return QStringLiteral("R$ %1").arg(v.toDouble(), 0, 'f', 2); },
                               Qt::AlignRight};
    DataSetGrid grid(ds, {amount, {QStringLiteral("FICHA"), QStringLiteral("FICHA")}});
    QAbstractItemModel *model = grid.model();
    EXPECT_EQ(model->index(0, 0).data().toString(), QStringLiteral("R$ 1234.50"));
    // The formatter would turn a null into "R$ 0.00", so an empty text shows that nulls never
    // reach it.
    EXPECT_EQ(model->index(1, 0).data().toString(), QString()) << "a null amount stays empty";
    // The grid adds AlignVCenter to the column's horizontal alignment.
    EXPECT_EQ(model->index(0, 0).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_EQ(model->index(0, 1).data().toString(), QStringLiteral("7"));
    // A column with no alignment gives no alignment role, leaving the view's default.
    EXPECT_FALSE(model->index(0, 1).data(Qt::TextAlignmentRole).isValid());
}
