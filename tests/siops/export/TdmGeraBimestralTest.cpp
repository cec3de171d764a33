/*
 * Tests a bimonthly generation module by setting its inputs and calling CALCULA_ARQUIVO, then
 * checking the files it writes, the message boxes, the module's result datasets and the progress
 * it reports. ModuleRun joins a GenerationProgress screen to the module through `tela`, and `go`
 * sets the per-run inputs before each call. Each test first opens the fixture's module with
 * `openModule`, then reads the files and the recorded boxes once the call returns. The cases cover
 * golden files for the first and sixth bimesters, statements read side by side or one after the
 * other, a missing list, a failing statement, a blocked output file, and the exact order of
 * progress reports.
 */
#include <QDir>
#include <QLabel>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "siops/support/BimonthlyFixture.h"
#include "components/TEvGauge.h"
#include "siops/common/GenerationProgress.h"
#include "siops/support/RecordingRunProgress.h"
#include "siops/export/TdmGeraBimestral.h"
#include "support/CaseName.h"
#include "support/RecordingMessageService.h"
#include "platform/ShortDateFormat.h"
#include "support/TestDatabase.h"

namespace {

// The module with the controls of a screen to report to.
struct ModuleRun
{
    // The status list has two columns, and the tests read them as text(0), the file, and text(1),
    // the date.
    GenerationProgress progress{{{QStringLiteral("Arquivo Gerado"), 440}, {QStringLiteral("Data"), 80}}};
    // These references point into `progress`, which is declared above them and so is built first;
    // moving it below would bind them to an unbuilt object.
    QLabel &status = *progress.lblStatus();
    QTreeWidget &list = *progress.lstStatus();
    TEvGauge &all = *progress.GTodos();
    TEvGauge &part = *progress.GParte();
    // Declared last, so it is destroyed first and its `tela` pointer to `progress` never outlives
    // the screen.
    TdmGeraBimestral module;

    ModuleRun()
    {
        module.tela = &progress;
        // Every run here writes with a comma separator, and the files are compared with the golden
        // files byte for byte.
        module.decimalSeparator = QStringLiteral(",");
    }

    // The reference is also the prefix of each output file name, e.g. "1º_Bimestre_" +
    // Impt::revenue; the start date is fixed, and only the end date picks the bimester.
    void go(const BimonthlyFixture &f, const QString &reference, const QString &end)
    {
        module.CAMINHO_ARQUIVO = f.output();
        module.BIMESTRE_REF = reference;
        module.DATA_INICIAL = QStringLiteral("01.01.2019");
        module.DATA_FINAL = end;
        // Cleared so that `texts()` holds only this run's boxes; the tests expect exactly one.
        RecordingMessageService::current().clear();
        progress.clear(); // as the screen does before each run
        // The tests read files, gauges and `running()` as soon as this returns, so the whole run,
        // including statements read side by side, finishes inside the call.
        module.CALCULA_ARQUIVO();
    }
};

// One golden scenario: the fixture's source setting, the bimester inputs and the files it must
// produce.
struct GoldenCase
{
    const char *name;
    // Passed to BimonthlyFixture; per the case names, "S" keeps STN sources only and "N" takes any
    // source.
    QString sourceSetting;
    QString reference;
    QString end;
    QString folder;                                 // under golden/
    std::vector<std::pair<QString, QString>> files; // output name after the prefix, golden file
};

// The first bimester writes five files and the sixth writes seven; the extra expense groups appear
// only with any source.
std::vector<GoldenCase> goldenCases()
{
    return {
        {"first bimester, STN sources only",
         QStringLiteral("S"),
         QStringLiteral("1º_Bimestre_"),
         QStringLiteral("28.02.2019"),
         QStringLiteral("b1/"),
         {{Impt::revenue, QStringLiteral("receita.IMPT")},
          {Impt::expense(3, 12), QStringLiteral("3_12.IMPT")},
          {Impt::expense(4, 12), QStringLiteral("4_12.IMPT")},
          {Impt::expense(5, 11), QStringLiteral("5_11.IMPT")},
          {Impt::expense(7, 13), QStringLiteral("7_13.IMPT")}}},
        {"sixth bimester, any source",
         QStringLiteral("N"),
         QStringLiteral("6º_Bimestre_"),
         QStringLiteral("31.12.2019"),
         QStringLiteral("b6/"),
         {{Impt::revenue, QStringLiteral("receita.IMPT")},
          {Impt::expense(3, 12), QStringLiteral("3_12.IMPT")},
          {Impt::expense(3, 13), QStringLiteral("3_13.IMPT")},
          {Impt::expense(4, 12), QStringLiteral("4_12.IMPT")},
          {Impt::expense(5, 11), QStringLiteral("5_11.IMPT")},
          {Impt::expense(7, 13), QStringLiteral("7_13.IMPT")},
          {Impt::expense(10, 16), QStringLiteral("10_16.IMPT")}}},
    };
}

class BimonthlyGoldenTest : public ::testing::TestWithParam<GoldenCase>
{
};

// Each case runs in both reading modes, and each mode runs twice on the same output folder.
TEST_P(BimonthlyGoldenTest, FilesMatchTheHandCheckedGoldenFiles)
{
    const GoldenCase &c = GetParam();
    BimonthlyFixture f(c.sourceSetting);
    f.openModule();
    // A fresh ModuleRun per mode keeps one mode's status rows and gauges out of the other's
    // checks; the fixture and its files are shared.
    for (bool parallel : {true, false}) {
        SCOPED_TRACE(parallel ? "statements read side by side" : "statements read one after the other");
        ModuleRun run;
        run.module.readsSideBySide = parallel;
        // Twice: the second run replaces each file instead of adding to it.
        for (int pass = 0; pass < 2; ++pass) {
            run.go(f, c.reference, c.end);
            EXPECT_EQ(RecordingMessageService::current().texts(),
                      QStringList{QStringLiteral("Arquivos Gerados Com Sucesso!")});
        }
        // Sorted because `outputFiles` is compared as a sorted list, while `c.files` is in write
        // order.
        QStringList expected;
        for (const auto &[name, golden] : c.files) {
            expected << c.reference + name;
            SCOPED_TRACE(golden.toStdString());
            EXPECT_EQ(f.outputFile(c.reference + name), BimonthlyFixture::golden(c.folder + golden));
        }
        expected.sort();
        EXPECT_EQ(f.outputFiles(), expected);

        // One status row per file, in the order written, each marked as written on today's date.
        ASSERT_EQ(run.list.topLevelItemCount(), static_cast<int>(c.files.size()));
        // The revenue row carries its label, trailing space included, not a file name.
        EXPECT_EQ(run.list.topLevelItem(0)->text(0), QStringLiteral("Previsão e Execução das Receitas Orçamentárias "));
        // Expense rows show the file name without ".IMPT"; e.g. the row for Impt::expense(3, 12)
        // plus ".IMPT" equals that name.
        EXPECT_EQ(run.list.topLevelItem(1)->text(0) + QStringLiteral(".IMPT"), c.files[1].first);
        for (int i = 0; i < run.list.topLevelItemCount(); ++i) {
            EXPECT_EQ(run.progress.rowState(i), RunProgress::RowState::Written);
            EXPECT_EQ(run.list.topLevelItem(i)->text(1), ShortDateFormat::text(QDate::currentDate()));
        }
        // After the run the status label holds the last file written, without its extension.
        EXPECT_EQ(run.status.text() + QStringLiteral(".IMPT"), c.files.back().first);
        // The gauges end at 3 of 3 and 8 of 8 in both bimesters, whether five or seven files are
        // written; ProgressFollowsTheRunStepByStep traces where the counts come from.
        EXPECT_EQ(run.all.Progress(), 3);
        EXPECT_EQ(run.all.MaxValue(), 3);
        EXPECT_EQ(run.part.Progress(), 8);
        EXPECT_EQ(run.part.MaxValue(), 8);
    }
}

INSTANTIATE_TEST_SUITE_P(, BimonthlyGoldenTest, ::testing::ValuesIn(goldenCases()), NameOfCase());

// One module serves a first and then a sixth run; V7 on revenue and the three expense fields exist
// only while the reference is the sixth bimester.
TEST(BimonthlyRun, ResultFieldsFollowTheBimester)
{
    BimonthlyFixture f(QStringLiteral("S"));
    f.openModule();
    ModuleRun run;
    for (bool sixth : {false, true}) {
        SCOPED_TRACE(sixth ? "sixth" : "first");
        run.go(f, sixth ? QStringLiteral("6º_Bimestre_") : QStringLiteral("1º_Bimestre_"),
               sixth ? QStringLiteral("31.12.2019") : QStringLiteral("28.02.2019"));
        EXPECT_EQ(RecordingMessageService::current().texts(),
                  QStringList{QStringLiteral("Arquivos Gerados Com Sucesso!")});
        EXPECT_EQ(run.module.cdsGeraArquivoRECEITA.FindField(QStringLiteral("V7")) != nullptr, sixth);
        for (const char *field : {"SUBFUNCAO", "FONTE_RECURSO_STN", "V6"})
            EXPECT_EQ(run.module.cdsGeraArquivoDESPESA.FindField(QLatin1String(field)) != nullptr, sixth) << field;
    }
}

TEST(BimonthlyRun, MissingExpenseListStopsBeforeAnyFile)
{
    // The default fixture is used here; the missing 2018 expense list must stop the run with one
    // "Erro" box that names it, before any file exists.
    BimonthlyFixture f;
    QFile::remove(f.quadrel() + QStringLiteral("SIOPS_DESPESA_2018.XML"));
    f.openModule();
    ModuleRun run;
    run.go(f, QStringLiteral("1º_Bimestre_"), QStringLiteral("28.02.2019"));
    const auto &shown = RecordingMessageService::current().shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, QStringLiteral("Erro"));
    EXPECT_EQ(shown[0].icon, MessageIcon::Error);
    EXPECT_TRUE(shown[0].text.contains(QStringLiteral("SIOPS_DESPESA_2018.XML"))) << shown[0].text.toStdString();
    EXPECT_TRUE(f.outputFiles().isEmpty());
    // The module leaves its running state even when it stops early.
    EXPECT_FALSE(run.module.running());
}

// A statement that fails stops a sixth-bimester run with the one box of its
// error, at the point where the run reaches it, before any file is written,
// whether the statements are read side by side or one after the other; the
// other statements, still running or done, are given up.
struct FailingCase
{
    const char *name;
    // Passed to the fixture; false leaves out the 2020 database, which gives the third case's
    // message.
    bool withNextYear;
    int dropIn;    // the year whose TABCATEC is dropped, 0 for none
    QString shown; // a part of the box's text
};

const FailingCase kBimonthlyFailingCases[] = {
    {"current-year expense, the third statement", true, 2019, QStringLiteral("TABCATEC")},
    {"next-year expense, the last statement", true, 2020, QStringLiteral("TABCATEC")},
    {"next year's database missing", false, 0, QStringLiteral("Base de 2020 não encontrada!")},
};

class BimonthlyFailingTest : public ::testing::TestWithParam<FailingCase>
{
};

TEST_P(BimonthlyFailingTest, FailingStatementStopsTheRunWhereItIsReached)
{
    const FailingCase &c = GetParam();
    // Dropping TABCATEC in one year's database makes that year's expense statement fail.
    BimonthlyFixture f(QStringLiteral("S"), c.withNextYear);
    if (c.dropIn != 0)
        runSql(c.dropIn == 2019 ? f.path2019() : f.path2020(), {QStringLiteral("DROP TABLE TABCATEC")});
    f.openModule();
    // Indexed by the bool mode, with true as 1, so both boxes can be compared after the loop.
    std::vector<MessageRequest> boxes[2];
    for (bool parallel : {true, false}) {
        SCOPED_TRACE(parallel ? "statements read side by side" : "statements read one after the other");
        ModuleRun run;
        run.module.readsSideBySide = parallel;
        run.go(f, QStringLiteral("6º_Bimestre_"), QStringLiteral("31.12.2019"));
        // Copied now, because the next mode's `go` clears the recording service.
        boxes[parallel] = RecordingMessageService::current().shown();
        ASSERT_EQ(boxes[parallel].size(), 1u);
        EXPECT_TRUE(boxes[parallel][0].text.contains(c.shown)) << boxes[parallel][0].text.toStdString();
        EXPECT_TRUE(f.outputFiles().isEmpty());
        EXPECT_EQ(run.list.topLevelItemCount(), 0);
        // The revenue statements were read; the expense ones were not all.
        EXPECT_EQ(run.part.Progress(), 1);
        EXPECT_EQ(run.part.MaxValue(), 2);
        EXPECT_EQ(run.all.Progress(), 0);
        EXPECT_FALSE(run.module.running());
    }
    // Both reading modes must report the same failure in the same box.
    EXPECT_EQ(boxes[true][0].caption, boxes[false][0].caption);
    EXPECT_EQ(boxes[true][0].text, boxes[false][0].text);
    EXPECT_EQ(boxes[true][0].icon, boxes[false][0].icon);
}

INSTANTIATE_TEST_SUITE_P(, BimonthlyFailingTest, ::testing::ValuesIn(kBimonthlyFailingCases), NameOfCase());

TEST(BimonthlyRun, UnwritableFileStopsTheRunAndKeepsTheFilesBeforeIt)
{
    BimonthlyFixture f;
    f.openModule();
    // A folder where the Impostos file should go: it can be neither replaced nor written.
    const QString blocked = QStringLiteral("1º_Bimestre_") + Impt::expense(4, 12);
    // A directory under the 4_12 file's name blocks that file; revenue and 3_12 come before it and
    // are written, and 5_11 and 7_13 after it never are.
    QDir().mkpath(f.output() + blocked);
    ModuleRun run;
    run.go(f, QStringLiteral("1º_Bimestre_"), QStringLiteral("28.02.2019"));

    const auto &shown = RecordingMessageService::current().shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, QStringLiteral("Erro"));
    EXPECT_TRUE(shown[0].text.contains(blocked)) << shown[0].text.toStdString();
    EXPECT_EQ(f.outputFile(QStringLiteral("1º_Bimestre_") + Impt::revenue),
              BimonthlyFixture::golden(QStringLiteral("b1/receita.IMPT")));
    EXPECT_EQ(f.outputFile(QStringLiteral("1º_Bimestre_") + Impt::expense(3, 12)),
              BimonthlyFixture::golden(QStringLiteral("b1/3_12.IMPT")));
    EXPECT_EQ(f.outputFiles().size(), 3); // revenue, 3_12 and the blocking folder
    // The file being written stays marked as being written.
    EXPECT_EQ(run.progress.rowState(run.list.topLevelItemCount() - 1), RunProgress::RowState::InProgress);
}

// The progress of a first-bimester run, report by report: the gauges of
// the preparation, the revenue file, then each fund-source group with the
// rows of the expense files it wrote.
TEST(BimonthlyRun, ProgressFollowsTheRunStepByStep)
{
    BimonthlyFixture f(QStringLiteral("S"));
    f.openModule();
    // RecordingRunProgress stores each report as text, so the whole sequence can be compared at
    // once.
    RecordingRunProgress progress;
    TdmGeraBimestral module;
    module.tela = &progress;
    module.decimalSeparator = QStringLiteral(",");
    module.CAMINHO_ARQUIVO = f.output();
    module.BIMESTRE_REF = QStringLiteral("1º_Bimestre_");
    module.DATA_INICIAL = QStringLiteral("01.01.2019");
    module.DATA_FINAL = QStringLiteral("28.02.2019");
    RecordingMessageService::current().clear();
    module.CALCULA_ARQUIVO();
    EXPECT_EQ(RecordingMessageService::current().texts(), QStringList{QStringLiteral("Arquivos Gerados Com Sucesso!")});

    // The five reports around writing one file: begin, status, repaint, end "Gerado" and repaint.
    const auto file = [](const QString &text) {
        return QStringList{QStringLiteral("begin ") + text, QStringLiteral("status ") + text, QStringLiteral("repaint"),
                           QStringLiteral("end Gerado"), QStringLiteral("repaint")};
    };
    const auto expense = [&file](int source, int subFunction) {
        return file(Impt::expense(source, subFunction).chopped(5)); // the file name without ".IMPT"
    };
    // One step of the part gauge.
    const QString group = QStringLiteral("Parte+1");
    // Preparation: both gauges are reset, the overall gauge gets a maximum of 3, and the part
    // gauge takes two steps out of 2. The failing cases stop at 1 of 2, after the revenue step.
    QStringList expected{QStringLiteral("Todos=0"),
                         QStringLiteral("Parte=0"),
                         QStringLiteral("Todos max 3"),
                         QStringLiteral("Parte=0 max 2"),
                         group,
                         group,
                         QStringLiteral("Todos+1")};
    const QString revenue = QStringLiteral("Previsão e Execução das Receitas Orçamentárias ");
    // In the revenue file the part gauge is reset to a maximum of 1 and stepped once between the
    // status and end reports, along with the overall step.
    expected << QStringList{QStringLiteral("begin ") + revenue,
                            QStringLiteral("status ") + revenue,
                            QStringLiteral("repaint"),
                            QStringLiteral("Parte=0 max 1"),
                            group,
                            QStringLiteral("Todos+1"),
                            QStringLiteral("end Gerado"),
                            QStringLiteral("repaint")};
    expected << QStringLiteral("Parte=0 max 8");
    expected << expense(3, 12) << group << expense(4, 12) << group << expense(5, 11) << group << group << expense(7, 13)
             << group << group << group << group << QStringLiteral("Todos+1");
    EXPECT_EQ(progress.reports, expected);
}

} // namespace
