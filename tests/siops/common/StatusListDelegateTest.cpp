#include <memory>
#include <ostream>
#include <optional>
#include <vector>

#include <QApplication>
#include <QHeaderView>
#include <QLocale>
#include <QStyle>
#include <QStyleFactory>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "components/TEvXPStyle.h"
#include "components/WidgetTag.h"
#include "siops/common/GenerationProgress.h"
#include "support/CaseName.h"
#include "support/DrawnTexts.h"

namespace {

const QChar kEllipsis(0x2026);

// The longest names a sixth-bimester run gives its expense files: the fund
// source and the sub-function come last, and only they tell the files apart.
const char *const kLongNames[] = {
    "Previsão e Execução das Despesas Orçamentárias_Fonte - Outras Fontes_Subfunção - 302 Assistência Hospitalar "
    "Ambulatorial",
    "Previsão e Execução das Despesas Orçamentárias_Fonte - Recursos Ordinários_Subfunção 302 Assistência Hospitalar "
    "Ambulatorial",
    "Previsão e Execução das Despesas Orçamentárias_Fonte - SUS Estadual_Subfunção - 303 Suporte Profilático "
    "Terapêutico",
    "Previsão e Execução das Despesas Orçamentárias_Fonte - Impostos_Subfunção - 301 Atenção Básica",
    "Previsão e Execução das Despesas Orçamentárias_Fonte - Op Créditos_Subfunção - Informações complementares",
    "Previsão e Execução das Despesas Orçamentárias_Fonte - Convênios_Subfunção - 305 Vigilância Epidemiológica",
};

// The bimonthly screen's status list holding the long names, in the program's
// skin or in plain Fusion, under the Brazilian locale the program runs in; its
// first paint at the column width and font given.
class StatusList
{
public:
    explicit StatusList(bool skinned, int column = 440, const std::optional<QFont> &font = std::nullopt)
        : m_locale(QLocale())
        , m_fusion(QStyleFactory::create(QStringLiteral("Fusion")))
    {
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        m_window.resize(1100, 400);
        if (skinned)
            (new TEvXPStyle(&m_window))->setSkipTag(kSkipTag);
        m_panel =
            new GenerationProgress({{QStringLiteral("Arquivo Gerado"), 440}, {QStringLiteral("Data"), 80}}, &m_window);
        m_panel->resize(m_window.size());
        for (const char *name : kLongNames) {
            m_panel->beginRow(QString::fromUtf8(name));
            m_panel->endRow(RunProgress::RowState::Written, std::nullopt);
        }
        if (!skinned)
            list()->setStyle(m_fusion.get());
        if (font)
            list()->setFont(*font);
        list()->setColumnWidth(0, column);
        m_window.show();
        QApplication::processEvents();
    }
    ~StatusList() { QLocale::setDefault(m_locale); }

    QTreeWidget *list() const { return m_panel->lstStatus(); }

    // The names' texts as the list paints them, one per row, and where each ends.
    std::vector<DrawnText> drawnRows() const
    {
        const std::vector<DrawnText> texts = DrawnTexts::of(list()->viewport());
        std::vector<DrawnText> rows;
        for (int row = 0; row < list()->topLevelItemCount(); ++row) {
            const QRect rect = list()->visualItemRect(list()->topLevelItem(row));
            DrawnText name;
            for (const DrawnText &piece : texts) {
                if (!rect.contains(piece.origin.toPoint()) || piece.left() >= columnEnd())
                    continue;
                if (name.text.isEmpty())
                    name.origin = piece.origin;
                name.text += piece.text;
                name.width = piece.right() - name.left();
            }
            rows.push_back(name);
        }
        return rows;
    }

    QStringList drawn() const
    {
        QStringList rows;
        for (const DrawnText &row : drawnRows())
            rows << row.text;
        return rows;
    }

    int columnEnd() const { return list()->header()->sectionViewportPosition(0) + list()->header()->sectionSize(0); }

private:
    QLocale m_locale;
    std::unique_ptr<QStyle> m_fusion;
    QWidget m_window;
    GenerationProgress *m_panel;
};

struct ListCase
{
    const char *name;
    bool skinned;
    int column;
};

const ListCase kListCases[] = {
    {"skin 160", true, 160},    {"skin 251", true, 251},    {"skin 333", true, 333},    {"skin 440", true, 440},
    {"skin 517", true, 517},    {"skin 1000", true, 1000},  {"fusion 160", false, 160}, {"fusion 251", false, 251},
    {"fusion 333", false, 333}, {"fusion 440", false, 440}, {"fusion 517", false, 517}, {"fusion 1000", false, 1000},
};

void PrintTo(const ListCase &c, std::ostream *out)
{
    *out << c.name;
}

class StatusListDrawnTest : public ::testing::TestWithParam<ListCase>
{
};

// What the list paints of a long name: the name whole when it fits;
// otherwise cut once, in the middle, its start and its end kept, and nothing
// beyond the column's edge. The tooltip gives it whole.
TEST_P(StatusListDrawnTest, LongNamesAreCutOnceInTheMiddleAndTheTooltipGivesThemWhole)
{
    const ListCase &c = GetParam();
    StatusList status(c.skinned, c.column);
    QTreeWidget *list = status.list();
    ASSERT_EQ(list->style()->inherits("TEvXPStyle"), c.skinned);
    const std::vector<DrawnText> drawn = status.drawnRows();
    ASSERT_EQ(drawn.size(), std::size(kLongNames));
    for (size_t row = 0; row < drawn.size(); ++row) {
        const QString name = QString::fromUtf8(kLongNames[row]);
        const QString &shown = drawn[row].text;
        SCOPED_TRACE(shown.toStdString());
        EXPECT_EQ(list->topLevelItem(int(row))->toolTip(0), name);
        EXPECT_LE(drawn[row].right(), status.columnEnd());
        if (!shown.contains(kEllipsis)) {
            EXPECT_EQ(shown, name);
            continue;
        }
        EXPECT_EQ(shown.count(kEllipsis), 1);
        const qsizetype cut = shown.indexOf(kEllipsis);
        EXPECT_GT(cut, 0) << "the start is kept";
        EXPECT_LT(cut, shown.size() - 1) << "the end is kept";
        EXPECT_TRUE(name.startsWith(shown.left(cut)));
        EXPECT_TRUE(name.endsWith(shown.mid(cut + 1)));
    }
    if (c.column <= 440) {
        EXPECT_TRUE(drawn[0].text.contains(kEllipsis)) << "the list's own width cuts the longest name";
    }
}

INSTANTIATE_TEST_SUITE_P(, StatusListDrawnTest, ::testing::ValuesIn(kListCases), NameOfCase());

} // namespace

// Cut names are kept from paint to paint; a list whose column or font changed
// paints them as a list that never saw the old width or font would.
TEST(StatusListDrawn, NamesFollowTheColumnWidthAndTheFont)
{
    StatusList status(true);
    QTreeWidget *list = status.list();
    const QStringList at440 = status.drawn();
    QFont larger = list->font();
    larger.setPixelSize(QFontInfo(larger).pixelSize() + 3);

    const auto freshlyDrawn = [](int column, const QFont &font) { return StatusList(true, column, font).drawn(); };
    const QFont original = list->font();
    list->setColumnWidth(0, 300);
    EXPECT_EQ(status.drawn(), freshlyDrawn(300, original));
    list->setColumnWidth(0, 700);
    EXPECT_EQ(status.drawn(), freshlyDrawn(700, original));
    list->setFont(larger);
    EXPECT_EQ(status.drawn(), freshlyDrawn(700, larger));
    list->setColumnWidth(0, 440);
    EXPECT_EQ(status.drawn(), freshlyDrawn(440, larger));
    EXPECT_NE(status.drawn(), at440);
    list->setFont(original);
    EXPECT_EQ(status.drawn(), at440);
}
