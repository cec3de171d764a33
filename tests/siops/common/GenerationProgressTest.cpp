/*
 * Tests the generation progress panel and its StatusListDelegate. The panel holds a status list of
 * generated files with a state picture per row, two gauges, a status label and a legend.
 * bimonthlyPanel builds the two-column panel, file and date, that most tests share, and the tests
 * drive it through RunProgress as a run would. beginRow adds a row in progress, endRow or markRow
 * sets that row's state, and setGauge and stepGauge move the gauges. Gauge tests compare a grab
 * with the image expectedGauge paints. The delegate tests check which parts of a long name survive
 * at 400 pixels.
 */
#include <QDate>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "components/PixelFont.h"
#include "components/TEvGauge.h"
#include "components/WidgetTag.h"
#include "platform/ShortDateFormat.h"
#include "siops/common/GenerationProgress.h"
#include "siops/common/StatusListDelegate.h"
#include "support/CaseName.h"

namespace {

// The caller owns the panel; the tests hold it in a unique_ptr.
GenerationProgress *bimonthlyPanel()
{
    auto *panel = new GenerationProgress({{QStringLiteral("Arquivo Gerado"), 440}, {QStringLiteral("Data"), 80}});
    panel->resize(600, 300);
    return panel;
}

// What a screen gauge must show: the teal bar from the left of the inner area
// and the percentage centred over it in the gauge's font, in black.
QImage expectedGauge(const TEvGauge &gauge, int barWidth, const QString &text)
{
    // Both images start in the palette's button-face colour; the 1-pixel frame around the inner
    // area keeps that colour.
    const QColor face = ColorFromBGR(Colors::clBtnFace, gauge.palette());
    QImage image(gauge.size(), QImage::Format_RGB32);
    image.fill(face);
    QImage inner(gauge.size() - QSize(2, 2), QImage::Format_RGB32);
    inner.fill(face);
    QPainter painter(&inner);
    painter.fillRect(QRect(0, 0, barWidth, inner.height()), ColorFromBGR(Colors::clTeal));
    painter.setFont(gauge.font());
    painter.setPen(Qt::black);
    const QFontMetrics metrics = painter.fontMetrics();
    // The text is centred by its advance and its height, with its baseline at the centred top plus
    // the ascent.
    painter.drawText(QPoint((inner.width() - metrics.horizontalAdvance(text)) / 2,
                            (inner.height() - metrics.height()) / 2 + metrics.ascent()),
                     text);
    painter.end();
    QPainter(&image).drawImage(1, 1, inner);
    return image;
}

struct GaugeCase
{
    const char *name;
    // A pointer to the getter, so one test body runs on both gauges.
    TEvGauge *(GenerationProgress::*gauge)() const;
};

const GaugeCase kGaugeCases[] = {{"GParte", &GenerationProgress::GParte}, {"GTodos", &GenerationProgress::GTodos}};

class GenerationProgressGaugeTest : public ::testing::TestWithParam<GaugeCase>
{
};

TEST_P(GenerationProgressGaugeTest, GaugePercentagesAreBoldBlackTahomaCentredAndReadableOnBothParts)
{
    std::unique_ptr<GenerationProgress> panel(bimonthlyPanel());
    panel->show();
    TEvGauge *gauge = (panel.get()->*GetParam().gauge)();
    EXPECT_EQ(tagOf(gauge), kSkipTag);
    EXPECT_EQ(gauge->font().family(), QStringLiteral("Tahoma"));
    EXPECT_EQ(gauge->font().pixelSize(), 11);
    EXPECT_TRUE(gauge->font().bold());
    EXPECT_EQ(gauge->Progress(), 0);

    gauge->setMaxValue(4);
    gauge->setProgress(1);
    const QImage shot = gauge->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const int innerWidth = gauge->width() - 2;
    // Maximum 4 and progress 1 give 25%: a bar of round(innerWidth * 0.25); an inner width of 200
    // gives 50.
    EXPECT_EQ(shot, expectedGauge(*gauge, qRound(innerWidth * 0.25), QStringLiteral("25%")));

    // The text sits mostly over the unfilled part: it must show dark there, and nowhere white.
    int dark = 0, white = 0;
    for (int y = 0; y < shot.height(); ++y) {
        // Starts just right of the bar's end, at the frame plus a quarter of the inner width plus
        // one, so only the unfilled part is sampled.
        for (int x = innerWidth / 4 + 2; x < shot.width(); ++x) {
            const QColor pixel = shot.pixelColor(x, y);
            dark += pixel.lightness() < 80;
            white += pixel == QColor(Qt::white);
        }
    }
    EXPECT_GT(dark, 10);
    EXPECT_EQ(white, 0);
}

INSTANTIATE_TEST_SUITE_P(, GenerationProgressGaugeTest, ::testing::ValuesIn(kGaugeCases), NameOfCase());

} // namespace

TEST(GenerationProgress, RowsCarryTheirStatePictureAndTheLastOneShows)
{
    using State = RunProgress::RowState;
    std::unique_ptr<GenerationProgress> panel(bimonthlyPanel());
    RunProgress &progress = *panel;
    const QString today = ShortDateFormat::text(QDate::currentDate());
    // Ending a row before any exists adds nothing; the count of 41 below depends on it.
    progress.endRow(State::Written, std::nullopt); // no row yet: nothing to end
    progress.beginRow(QStringLiteral("Previsão e Execução das Receitas Orçamentárias "));
    progress.endRow(State::Written, std::nullopt);
    // These 40 rows are never ended, so the last one, row 40, stays InProgress.
    for (int i = 0; i < 40; ++i)
        progress.beginRow(QStringLiteral("arquivo %1").arg(i));
    panel->show();

    QTreeWidget *tree = panel->lstStatus();
    EXPECT_EQ(tree->headerItem()->text(0), QStringLiteral("Arquivo Gerado"));
    EXPECT_EQ(tree->columnWidth(0), 440);
    ASSERT_EQ(tree->topLevelItemCount(), 41);
    EXPECT_EQ(tree->topLevelItem(0)->text(1), today);
    EXPECT_EQ(panel->rowState(0), State::Written);
    EXPECT_EQ(panel->rowState(40), State::InProgress);
    // A row past the last gives nullopt rather than a state.
    EXPECT_EQ(panel->rowState(41), std::nullopt);
    // Forty-one rows do not fit in 300 pixels, so the list must have scrolled to its newest row.
    EXPECT_TRUE(tree->viewport()->rect().intersects(tree->visualItemRect(tree->topLevelItem(40))))
        << "the row being written is in view";

    // Each state has a picture of its own.
    QList<QImage> pictures;
    for (State state : {State::IncorrectData, State::Written, State::InProgress, State::NoData, State::Finished}) {
        // Each of the five states must give a 16 by 16 picture unlike the pictures before it.
        const QImage picture = GenerationProgress::stateIcon(state).pixmap(16, 16).toImage();
        EXPECT_FALSE(pictures.contains(picture)) << static_cast<int>(state);
        pictures << picture;
    }
    EXPECT_EQ(tree->topLevelItem(0)->icon(0).pixmap(16, 16).toImage(),
              GenerationProgress::stateIcon(State::Written).pixmap(16, 16).toImage());

    progress.setStatusText(QStringLiteral("arquivo"));
    EXPECT_EQ(panel->lblStatus()->text(), QStringLiteral("arquivo"));
    // clear empties both the list and the status label.
    panel->clear();
    EXPECT_EQ(tree->topLevelItemCount(), 0);
    EXPECT_TRUE(panel->lblStatus()->text().isEmpty());
    // After clear there is no current row, so markRow adds none.
    progress.markRow(State::Written); // the run's current row went with the list
    EXPECT_EQ(tree->topLevelItemCount(), 0);
}

// The annual list: a pass that found rows gets its count, date and errors; one
// that found nothing only the white flag, its cells left empty.
TEST(GenerationProgress, RowsEndedWithCountsFillTheCountDateAndErrorColumns)
{
    using State = RunProgress::RowState;
    GenerationProgress panel({{QStringLiteral("Arquivo Gerado"), 440},
                              {QStringLiteral("Ocorrência"), 80},
                              {QStringLiteral("Data"), 80},
                              {QStringLiteral("Erros"), 45}});
    panel.beginRow(QStringLiteral("Receita da Administração Direta - Exercicio 2019"));
    // Counts{12, 0} fills Ocorrência with 12 and Erros with 0, and Data gets today's date in the
    // short format.
    panel.endRow(State::Written, RunProgress::Counts{12, 0});
    panel.beginRow(QStringLiteral("Receita da Administração Direta - Exercicio 2020"));
    // markRow sets only the state, leaving columns 1 to 3 empty.
    panel.markRow(State::NoData);

    const QTreeWidget *tree = panel.lstStatus();
    const QTreeWidgetItem *found = tree->topLevelItem(0);
    EXPECT_EQ(found->text(1), QStringLiteral("12"));
    EXPECT_EQ(found->text(2), ShortDateFormat::text(QDate::currentDate()));
    EXPECT_EQ(found->text(3), QStringLiteral("0"));
    EXPECT_EQ(panel.rowState(0), State::Written);
    const QTreeWidgetItem *empty = tree->topLevelItem(1);
    for (int column = 1; column <= 3; ++column)
        EXPECT_TRUE(empty->text(column).isEmpty()) << column;
    EXPECT_EQ(panel.rowState(1), State::NoData);
}

// The gauges as the runs drive them: a progress, a maximum, or both, and steps.
TEST(GenerationProgress, GaugesFollowTheRun)
{
    std::unique_ptr<GenerationProgress> panel(bimonthlyPanel());
    RunProgress &progress = *panel;
    // A nullopt leaves that value as it was: step takes All from 0 to 1, and Part keeps 4 from the
    // first call and 8 from the second.
    progress.setGauge(RunProgress::Gauge::All, 0, 3);
    progress.stepGauge(RunProgress::Gauge::All);
    progress.setGauge(RunProgress::Gauge::Part, 4, std::nullopt);
    progress.setGauge(RunProgress::Gauge::Part, std::nullopt, 8);
    EXPECT_EQ(panel->GTodos()->Progress(), 1);
    EXPECT_EQ(panel->GTodos()->MaxValue(), 3);
    EXPECT_EQ(panel->GParte()->Progress(), 4);
    EXPECT_EQ(panel->GParte()->MaxValue(), 8);
}

// The list keeps its columns' widths; a long file name is drawn short and its
// row's tooltip gives it whole.
TEST(GenerationProgress, LongFileNamesAreDrawnShortAndShowWholeInTheTooltip)
{
    std::unique_ptr<GenerationProgress> panel(bimonthlyPanel());
    const QString name = QStringLiteral("Previsão e Execução das Despesas Orçamentárias_Fonte - SUS "
                                        "Federal_Subfunção - 302 Assistência Hospitalar Ambulatorial");
    panel->beginRow(name);
    const int row = 0;
    panel->show();
    QTreeWidget *tree = panel->lstStatus();
    EXPECT_EQ(tree->columnWidth(0), 440);
    // Column 0 is drawn through the delegate, which shortens the name, while the item text and
    // tooltip keep it whole.
    EXPECT_NE(qobject_cast<StatusListDelegate *>(tree->itemDelegateForColumn(0)), nullptr);
    EXPECT_EQ(tree->topLevelItem(row)->text(0), name);
    EXPECT_EQ(tree->topLevelItem(row)->toolTip(0), name);
}

// Cut short, an expense file's name keeps its start, and its end from its
// fund source on: what tells the files apart.
namespace {

struct ShortNameCase
{
    const char *source; // the fund source's name and what follows it, as the file name has them
    const char *subFunction;
};

const ShortNameCase kStatusListDelegateShortNameCases[] = {
    {"Recursos Ordinários_Subfunção ", "302 Assistência Hospitalar Ambulatorial"},
    {"Outras Fontes_Subfunção - ", "302 Assistência Hospitalar Ambulatorial"},
    {"SUS Estadual_Subfunção - ", "303 Suporte Profilático Terapêutico"},
    {"Op Créditos_Subfunção - ", "Informações complementares"},
};

class StatusListDelegateShortNameTest : public ::testing::TestWithParam<ShortNameCase>
{
};

TEST_P(StatusListDelegateShortNameTest, ShortNamesKeepTheirFundSourceAndSubFunction)
{
    // Verdana at 11 pixels measures as the list draws.
    const QFontMetrics metrics(PixelFont(QStringLiteral("Verdana"), 11));
    const int width = 400; // the list's first column less its picture and margins
    const ShortNameCase &c = GetParam();
    const QString name = QStringLiteral("Previsão e Execução das Despesas Orçamentárias_Fonte - ")
                         + QString::fromUtf8(c.source) + QString::fromUtf8(c.subFunction);
    const QString shown = StatusListDelegate::elide(name, metrics, width);
    EXPECT_LE(metrics.horizontalAdvance(shown), width);
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Previs"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
    // The source's last word at least, and all that follows it.
    const QString source = QString::fromUtf8(c.source);
    // The expected end runs from the last space before the first '_' of the source. "Recursos
    // Ordinários_Subfunção " keeps "Ordinários_Subfunção " plus the sub-function.
    const QString end = source.mid(source.lastIndexOf(QLatin1Char(' '), source.indexOf(QLatin1Char('_'))) + 1)
                        + QString::fromUtf8(c.subFunction);
    EXPECT_TRUE(shown.endsWith(end)) << shown.toStdString();
}

INSTANTIATE_TEST_SUITE_P(, StatusListDelegateShortNameTest, ::testing::ValuesIn(kStatusListDelegateShortNameCases),
                         [](const auto &info) { return caseName(info.param.source); });

} // namespace

TEST(StatusListDelegate, RevenueNamesAreKeptAndNoWidthLeavesTheEllipsis)
{
    const QFontMetrics metrics(PixelFont(QStringLiteral("Verdana"), 11));
    const int width = 400; // the list's first column less its picture and margins
    const QString revenue = QStringLiteral("Previsão e Execução das Receitas Orçamentárias ");
    // The revenue name fits in 400 pixels and comes back unchanged.
    EXPECT_EQ(StatusListDelegate::elide(revenue, metrics, width), revenue);
    // With no width the result is the ellipsis alone, not an empty string.
    EXPECT_EQ(StatusListDelegate::elide(revenue, metrics, 0), QString(QChar(0x2026)));
}

// The legend sits under the list and shows each state's picture beside its meaning.
TEST(GenerationProgress, LegendPairsEachStatePictureWithItsMeaning)
{
    std::unique_ptr<GenerationProgress> panel(bimonthlyPanel());
    QWidget *legend = panel->addLegend();
    panel->show();
    EXPECT_EQ(legend->objectName(), QStringLiteral("Panel9"));
    // The legend sits between the list's bottom and the top of the gauges' parent.
    EXPECT_GT(legend->geometry().top(), panel->lstStatus()->geometry().bottom());
    EXPECT_LT(legend->geometry().bottom(), panel->GParte()->parentWidget()->geometry().top());

    const std::pair<RunProgress::RowState, QString> expected[] = {
        {RunProgress::RowState::Written, QStringLiteral("Gerado com Sucesso")},
        {RunProgress::RowState::IncorrectData, QStringLiteral("Dados incorretos no arquivo")},
        {RunProgress::RowState::InProgress, QStringLiteral("Sendo Preenchido")},
        {RunProgress::RowState::NoData, QStringLiteral("Nenhuma Informação Encontrada")},
    };
    // The direct child labels come in pairs, a picture then its meaning, in the order of expected.
    const QList<QLabel *> labels = legend->findChildren<QLabel *>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(labels.size(), 8);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const QImage picture = labels[2 * i]->pixmap().toImage();
        EXPECT_EQ(picture, GenerationProgress::stateIcon(expected[i].first).pixmap(16, 16).toImage());
        EXPECT_EQ(labels[2 * i + 1]->text(), expected[i].second);
        EXPECT_EQ(labels[2 * i + 1]->font().family(), QStringLiteral("Arial"));
    }
}

TEST(GenerationProgress, StatusColumnsKeepTheirWidthsAndTheHeaderShowsTheRest)
{
    std::unique_ptr<GenerationProgress> panel(bimonthlyPanel());
    panel->show();
    const QHeaderView *header = panel->lstStatus()->header();
    EXPECT_EQ(header->sectionSize(0), 440);
    EXPECT_EQ(header->sectionSize(1), 80); // "Data"
    // The header is longer than its sections' total, so the columns keep their widths instead of
    // stretching to fill it.
    EXPECT_LT(header->length(), header->width());
}
