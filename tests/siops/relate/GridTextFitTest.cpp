/*
 * Opens each grid of the relating screens and fills its dataset with two rows of the widest values
 * its fields can hold. From the texts actually painted on the viewport, it checks that each
 * visible cell shows its value whole or as a prefix ending in an ellipsis, inside the cell's
 * edges, and bold only on the current row where the case asks for that. Screens owns the fixtures
 * and forms. GridCase chooses the screen, the bold rule, the fields that must fit whole and any
 * fixed values. A separate test checks the code picker's edit field the same way.
 */
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <ostream>

#include <QLineEdit>
#include <QStyleOptionFrame>
#include <QTest>
#include <gtest/gtest.h>

#include "data/Tdm.h"
#include "dataset/DataPacket.h"
#include "dataset/Field.h"
#include "siops/common/SiopsCodeList.h"
#include "siops/common/TFrmPesquisaEmpresa.h"
#include "siops/relate/ColouredPageControl.h"
#include "siops/relate/ColouredTabBar.h"
#include "siops/relate/RelatingFixture.h"
#include "siops/relate/TFLista.h"
#include "siops/relate/TFRelacionar.h"
#include "siops/relate/TFrmFonteSTN.h"
#include "siops/relate/TfrmRelacionaFONTESTN.h"
#include "siops/support/FonteSTNFixture.h"
#include "support/CaseName.h"
#include "support/DrawnTexts.h"
#include "support/RecordingMessageService.h"

namespace {

// U+2026 is a single character, so chopped(1) below removes exactly the ellipsis.
const QChar kEllipsis(0x2026);

// Fields that hold codes: digits, and the widest digit is as wide as any.
const QStringList kCodeFields = {
    "CONTA_SIOPS_2016", "CODRE",    "CATEC",     "CODIGO", "FONTE_STN", "CFPRO",     "SUBFUNCAO",    "FUNCAO",
    "COD_APLICACAO",    "FONGRUPO", "FONCODIGO", "CODLO",  "TIPO",      "CODAUDESP", "LINHA_NUMERO",
};

// The widest text a field can hold: all its characters, in the widest letter or digit.
QVariant widest(const Field &field)
{
    // Integer fields get INT_MIN, eleven characters with the minus sign; Float gets a negative
    // with twelve integer digits; other types get a null QVariant.
    switch (field.DataType()) {
    case FieldType::String:
        return QString(field.Size(), kCodeFields.contains(field.FieldName()) ? u'8' : u'W');
    case FieldType::Integer:
        return std::numeric_limits<int>::min();
    case FieldType::Float:
        return -888888888888.88;
    default:
        return {};
    }
}

// Replaces what the dataset holds by two records of the widest values; a
// field of `fixed` takes its value there instead (a picker row marked as a title).
void fillWidest(ClientDataSet &ds, const QHash<QString, QString> &fixed)
{
    // Only FieldKind::Data fields enter the packet, and each pushes one value, so row.values stays
    // aligned with packet.fields.
    DataPacket packet;
    DataRow row;
    for (int i = 0; i < ds.FieldCount(); ++i) {
        const Field &field = ds.Fields(i);
        if (field.Kind() != FieldKind::Data)
            continue;
        packet.fields.push_back(
            {field.FieldName(), field.DataType(), field.Size(), field.Required(), field.ReadOnly(), FieldKind::Data});
        row.values.push_back(fixed.contains(field.FieldName()) ? QVariant(fixed.value(field.FieldName()))
                                                               : widest(field));
    }
    // The two rows are identical, so row 0 (current) and row 1 differ only in how the grid marks
    // the current row.
    packet.rows = {row, row};
    ds.setData(std::move(packet));
    // First() makes row 0 current, which the test asserts before it checks boldness.
    ds.First();
}

// The screens, each over the fixture it needs; a screen goes before its fixture.
class Screens
{
public:
    // Forms are reset here in a set order. The optional fixtures, declared earlier, are destroyed
    // only after this body, so every form goes before its fixture.
    ~Screens()
    {
        m_relating.reset();
        m_picker.reset();
        m_fundSourceScreen.reset();
        m_fundSourceSearch.reset();
        m_entities.reset();
    }

    // The module opens before the dialog is built. The tab index is the RelatingYear value cast to
    // int, so that enum's order must follow the tabs.
    DataSetGrid *relating(RelatingPage page, RelatingYear year)
    {
        m_relatingFixture.emplace();
        m_relatingFixture->openModule();
        m_relating = std::make_unique<TFRelacionar>();
        m_relating->openPage(page);
        m_relating->show();
        m_relating->pageControl(page)->tabBar()->setCurrentIndex(static_cast<int>(year));
        return m_relating->grid(page, year);
    }
    // The picker reads only the 2018 revenue list file; no database fixture is opened.
    DataSetGrid *picker()
    {
        m_lists.emplace();
        m_picker = std::make_unique<TFLista>();
        m_picker->Arquivo = m_lists->path(SiopsCodeList::Revenue2018);
        m_picker->show();
        return m_picker->DBGrid1();
    }
    DataSetGrid *fundSourceScreen()
    {
        openFundSources();
        m_fundSourceScreen = std::make_unique<TfrmRelacionaFONTESTN>();
        m_fundSourceScreen->show();
        return m_fundSourceScreen->DBGrid1();
    }
    DataSetGrid *fundSourceSearch()
    {
        openFundSources();
        m_fundSourceSearch = std::make_unique<TFrmFonteSTN>();
        m_fundSourceSearch->show();
        return m_fundSourceSearch->gridpesquisa();
    }
    DataSetGrid *entities()
    {
        openFundSources();
        m_entities = std::make_unique<TFrmPesquisaEmpresa>();
        m_entities->show();
        return m_entities->gridpesquisa();
    }

private:
    // emplace destroys any earlier FonteSTNFixture before building a new one.
    void openFundSources()
    {
        m_fundSources.emplace();
        m_fundSources->openModule();
    }

    std::optional<RelatingFixture> m_relatingFixture;
    std::optional<FonteSTNFixture> m_fundSources;
    std::optional<CodeListInstallation> m_lists;
    std::unique_ptr<TFRelacionar> m_relating;
    std::unique_ptr<TFLista> m_picker;
    std::unique_ptr<TfrmRelacionaFONTESTN> m_fundSourceScreen;
    std::unique_ptr<TFrmFonteSTN> m_fundSourceSearch;
    std::unique_ptr<TFrmPesquisaEmpresa> m_entities;
};

struct GridCase
{
    const char *name;
    std::function<DataSetGrid *(Screens &)> open;
    // False for the search screens, where the test makes no claim about bold.
    bool boldCurrentRow;
    // Fields whose widest value the column's width leaves room for: shown whole.
    QStringList whole;
    QHash<QString, QString> fixed = {};
};

// Lets gtest print a case by its name instead of its raw bytes.
void PrintTo(const GridCase &c, std::ostream *out)
{
    *out << c.name;
}

const GridCase kGridCases[] = {
    {"relating revenue current",
     [](Screens &s) { return s.relating(RelatingPage::Revenue, RelatingYear::Current); },
     true,
     {}},
    {"relating revenue next",
     [](Screens &s) { return s.relating(RelatingPage::Revenue, RelatingYear::Next); },
     true,
     {}},
    // A revenue account code of twelve digits, as the accounting plan has them, in the narrower "CÓDIGO" column.
    {"relating revenue twelve digit account",
     [](Screens &s) { return s.relating(RelatingPage::Revenue, RelatingYear::Current); },
     true,
     {"CODRE"},
     {{"CODRE", "888888888888"}}},
    {"relating expense current",
     [](Screens &s) { return s.relating(RelatingPage::Expense, RelatingYear::Current); },
     true,
     {"CATEC"}},
    {"relating expense next",
     [](Screens &s) { return s.relating(RelatingPage::Expense, RelatingYear::Next); },
     true,
     {"CATEC"}},
    // Title rows, the current one in bold.
    {"code picker", [](Screens &s) { return s.picker(); }, true, {}, {{"LINHA", "N"}}},
    {"fund source screen",
     [](Screens &s) { return s.fundSourceScreen(); },
     true,
     {"FONTE_STN", "SUBFUNCAO", "COD_APLICACAO", "FONGRUPO", "FONCODIGO", "TIPO"}},
    {"fund source search", [](Screens &s) { return s.fundSourceSearch(); }, false, {"FONTE_STN"}},
    {"entity lookup", [](Screens &s) { return s.entities(); }, false, {}},
};

// What is drawn in a cell: the texts that start inside it, joined, and how far they reach.
struct CellDrawing
{
    QString text;
    qreal left = 0;
    qreal right = 0;
    bool bold = false;
};

// A piece belongs to a cell when its left edge lies within the cell's columns and its baseline
// origin lies between top and bottom+1. Pieces are joined in paint order, and left and right take
// the outermost edges. Example: a cell at x 100 of width 80 has right() 179, so a piece starting
// at 179 counts and one at 180 does not.
CellDrawing drawnIn(const QRect &cell, const std::vector<DrawnText> &texts)
{
    CellDrawing drawing;
    bool first = true;
    for (const DrawnText &t : texts) {
        if (t.left() < cell.left() || t.left() > cell.right() || t.origin.y() < cell.top()
            || t.origin.y() > cell.bottom() + 1)
            continue;
        drawing.text += t.text;
        drawing.left = first ? t.left() : std::min(drawing.left, t.left());
        drawing.right = first ? t.right() : std::max(drawing.right, t.right());
        // Boldness comes from the last piece found.
        drawing.bold = t.font.bold();
        first = false;
    }
    return drawing;
}

class GridTextFitTest : public ::testing::TestWithParam<GridCase>
{
protected:
    // Messages are cleared on both sides, so one case's messages do not carry over into the next.
    void SetUp() override { RecordingMessageService::current().clear(); }
    void TearDown() override { RecordingMessageService::current().clear(); }
};

TEST_P(GridTextFitTest, EveryCellShowsItsWidestValueWholeOrEndingInAnEllipsis)
{
    const GridCase &c = GetParam();
    Screens screens;
    DataSetGrid *grid = c.open(screens);
    ASSERT_NE(grid, nullptr);
    // Replaces whatever the screen loaded, so only the widest values are drawn.
    fillWidest(grid->dataSet(), c.fixed);
    const auto &model = static_cast<const DataSetTableModel &>(*grid->model());
    ASSERT_EQ(model.rowCount(), 2);
    ASSERT_EQ(grid->currentRow(), 0);

    for (int column = 0; column < model.columnCount(); ++column) {
        if (grid->isColumnHidden(column))
            continue;
        // Scrolling first puts the column in the viewport, so its texts are painted before they
        // are captured.
        grid->scrollTo(model.index(0, column));
        const std::vector<DrawnText> texts = DrawnTexts::of(grid->viewport());
        const QString field = model.column(column).fieldName;
        for (int row = 0; row < 2; ++row) {
            const QModelIndex index = model.index(row, column);
            const QString value = index.data().toString();
            const QRect cell = grid->visualRect(index);
            const CellDrawing drawn = drawnIn(cell, texts);
            SCOPED_TRACE(QStringLiteral("%1, row %2: \"%3\" drawn as \"%4\" from %5 to %6 in a cell from %7 to %8")
                             .arg(field)
                             .arg(row)
                             .arg(value, drawn.text)
                             .arg(drawn.left)
                             .arg(drawn.right)
                             .arg(cell.left())
                             .arg(cell.left() + cell.width())
                             .toStdString());
            ASSERT_FALSE(value.isEmpty());
            // A mismatch is allowed only outside `whole`, and then it must be a prefix plus the
            // ellipsis: "WWWWWWWW" drawn as "WWW…" chops to "WWW", which the value starts with.
            if (drawn.text != value) {
                ASSERT_FALSE(c.whole.contains(field)) << "the widths leave room for the value whole";
                ASSERT_TRUE(drawn.text.endsWith(kEllipsis));
                EXPECT_TRUE(value.startsWith(drawn.text.chopped(1)));
            }
            EXPECT_GE(drawn.left, cell.left());
            // The bound is left + width, one past QRect::right, so text may reach the last pixel
            // of the cell.
            EXPECT_LE(drawn.right, cell.left() + cell.width());
            if (c.boldCurrentRow) {
                // Row 0 is current after First(), so only it is bold.
                EXPECT_EQ(drawn.bold, row == 0);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(, GridTextFitTest, ::testing::ValuesIn(kGridCases), NameOfCase());

TEST(CodePickerField, HoldsItsWidestCodeWithinItsEdges)
{
    // Fills edCodigo up to maxLength with '8' and puts the cursor at 0. It then computes the
    // contents rectangle through the style, checks that every painted piece lies inside it, and
    // checks that the joined pieces equal the whole text.
    CodeListInstallation lists;
    TFLista picker;
    picker.Arquivo = lists.path(SiopsCodeList::Revenue2018);
    picker.show();
    QLineEdit *field = picker.edCodigo();
    field->setText(QString(field->maxLength(), u'8'));
    field->setCursorPosition(0);

    QStyleOptionFrame option;
    option.initFrom(field);
    option.lineWidth = field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field);
    const QRect contents = field->style()->subElementRect(QStyle::SE_LineEditContents, &option, field);
    QString shown;
    for (const DrawnText &t : DrawnTexts::of(field)) {
        shown += t.text;
        EXPECT_GE(t.left(), contents.left());
        EXPECT_LE(t.right(), contents.left() + contents.width()) << t.text.toStdString();
    }
    EXPECT_EQ(shown, field->text());
}

}
