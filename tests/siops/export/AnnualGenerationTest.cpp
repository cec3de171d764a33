/*
 * Checks the order of progress reports from an annual generation of revenue, expense and
 * sub-function over the fixture into its output folder. Each section first sets the part gauge's
 * maximum, which is read back from the reports. It then makes two passes, one for the year and one
 * for the next year, and each pass reports every row of the section's list and the count it
 * generated.
 */
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "siops/export/AnnualGeneration.h"
#include "siops/support/AnnualFixture.h"
#include "siops/support/RecordingRunProgress.h"
#include "siops/support/ScratchCurrentFolder.h"
#include "support/RecordingMessageService.h"

namespace {

// The reports of one pass, as the run makes them: its row with the gear, the
// status text, the part gauge from 0 through the list's rows, one step of the
// whole, and the row ended with its count.
QStringList passReports(const QString &text, int listRows, int count)
{
    QStringList reports{QStringLiteral("begin ") + text, QStringLiteral("repaint"), QStringLiteral("focus"),
                        QStringLiteral("status ") + text, QStringLiteral("Parte=0")};
    for (int row = 1; row <= listRows; ++row)
        reports << QStringLiteral("Parte=%1").arg(row);
    reports << QStringLiteral("Todos+1") << QStringLiteral("end Gerado %1/0").arg(count) << QStringLiteral("repaint");
    return reports;
}

TEST(AnnualGeneration, ReportsEachPassRowByRow)
{
    ScratchCurrentFolder cwd;
    AnnualFixture f;
    f.openModule();
    RecordingRunProgress progress;
    AnnualGeneration generation;
    generation.tela = &progress;
    generation.ano = QStringLiteral("2019");
    generation.CAMINHO = f.output();
    generation.IBGE = AnnualFixture::ibge;
    generation.infix = AnnualImportFile::infix(2019, QStringLiteral("140"));
    generation.locale = QLocale(QLocale::Portuguese, QLocale::Brazil);
    // Cleared so that only boxes from this run are counted. A successful run is expected to show
    // none.
    RecordingMessageService::current().clear();

    ASSERT_TRUE(
        generation.runSections({AnnualFileKind::Revenue, AnnualFileKind::Expense, AnnualFileKind::SubFunction}));

    EXPECT_EQ(RecordingMessageService::current().texts(), QStringList());
    // Each section sets the part gauge's maximum to its list's rows.
    std::vector<int> listRows;
    // The maxima are read from the reports rather than fixed, so the expected sequence follows
    // whatever list sizes the run used.
    const QRegularExpression maximum(QStringLiteral("^Parte max (\\d+)$"));
    for (const QString &report : progress.reports)
        if (const QRegularExpressionMatch m = maximum.match(report); m.hasMatch())
            listRows.push_back(m.captured(1).toInt());
    ASSERT_EQ(listRows.size(), 3u);

    const QString revenue = QStringLiteral("Receita da Administração Direta - Exercicio ");
    const QString expense = QStringLiteral("Despeas da Administração Direta - Exercicio ");
    const QString subFunction = QStringLiteral("Despeas da Administração Direta - Por SubFunção - Exercicio ");
    QStringList expected;
    // The per-pass counts (5 and 4, 2 and 4, 4 and 4) are the rows generated for 2019 and 2020
    // from the fixture's data.
    expected << QStringLiteral("Parte max %1").arg(listRows[0])
             << passReports(revenue + QStringLiteral("2019"), listRows[0], 5)
             << passReports(revenue + QStringLiteral("2020"), listRows[0], 4);
    expected << QStringLiteral("Parte max %1").arg(listRows[1])
             << passReports(expense + QStringLiteral("2019"), listRows[1], 2)
             << passReports(expense + QStringLiteral("2020"), listRows[1], 4);
    expected << QStringLiteral("Parte max %1").arg(listRows[2])
             << passReports(subFunction + QStringLiteral("2019"), listRows[2], 4)
             << passReports(subFunction + QStringLiteral("2020"), listRows[2], 4);
    EXPECT_EQ(progress.reports, expected);
}

} // namespace
