#include <optional>

#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "components/ColorFromBGR.h"
#include "components/TEvGauge.h"
#include "dataset/ClientDataSet.h"
#include "platform/IniFile.h"
#include "siops/common/GenerationProgress.h"
#include "siops/common/TFrmPesquisaEmpresa.h"
#include "siops/common/TitleBand.h"
#include "siops/common/TfrmHelp.h"
#include "siops/export/AnnualGeneration.h"
#include "siops/support/AnnualFixture.h"
#include "siops/export/TfrmGerarAnual.h"
#include "siops/support/ScratchCurrentFolder.h"
#include "support/CaseName.h"
#include "support/CaseName.h"
#include "support/FileSizeLimit.h"
#include "support/ReadOnlyFolder.h"
#include "support/RecordingMessageService.h"
#include "support/TestDatabase.h"

namespace {

const QString kSucesso = QStringLiteral("Arquivos Gerados Com Sucesso!");
const QString kAvisoColetor =
    QStringLiteral("Não foi possivel inserir registro no arquivo de importação \"SIOPS\".\r"
                   "Se o aplicativo do \"SIOPS\" estiver em execução feche-o e tente novamente!");
const QString kCopiaDespesa = QStringLiteral("IMPORTAR_DESPESA_SIOPS.XML");

QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// The rows of a work file, each as its code and its first amount.
QStringList workRows(const QString &path)
{
    ClientDataSet work;
    work.LoadFromFile(path);
    QStringList rows;
    for (work.First(); !work.Eof(); work.Next())
        rows << work.FieldByName(QStringLiteral("CODIGO")).AsString() + QLatin1Char('=')
                    + work.FieldByName(QStringLiteral("VALOR1")).AsString();
    rows.sort();
    return rows;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

class AnnualScreenTest : public ::testing::Test
{
protected:
    void open(AnnualFixture &f)
    {
        f.openModule();
        RecordingMessageService::current().clear();
        screen = std::make_unique<TfrmGerarAnual>();
        screen->generation().locale = QLocale(QLocale::Portuguese, QLocale::Brazil);
        screen->show();
        screen->edCaminho->setText(f.output());
        screen->edIBGE->setText(AnnualFixture::ibge);
        screen->edVersao->setText(QStringLiteral("1.4.0"));
        screen->edEmpresa->clear();
    }

    QStringList run()
    {
        RecordingMessageService::current().clear();
        screen->btnGeraArq->click();
        return RecordingMessageService::current().texts();
    }

    static QString ini(const AnnualFixture &f) { return f.dataFolder() + QStringLiteral("VAZUDIRAD.INI"); }
    static QString setting(const AnnualFixture &f, const char *key)
    {
        return IniFile(ini(f)).readString(QStringLiteral("SIOPS"), QLatin1String(key), QStringLiteral("<none>"));
    }

    // Before the screen: the screen saves the expense work dataset there when it goes.
    ScratchCurrentFolder cwd;
    std::unique_ptr<TfrmGerarAnual> screen;
};

struct StatusRow
{
    QString text;
    int count;
};

// A consolidated run and a run of entity 2, each twice with the statements
// read side by side and twice one after the other: the second run replaces
// every file and leaves nothing else in the folder.
struct AnnualGoldenCase
{
    const char *name;
    QString entity;
    QString golden;
    std::vector<int> counts; // matched list codes of each pass (rows inserted in the year's expense pass)
};

const AnnualGoldenCase kAnnualScreenGoldenCases[] = {
    {"consolidated", QString(), QStringLiteral("consolidado/"), {5, 4, 2, 4, 4, 4}},
    {"entity 2", QStringLiteral("2"), QStringLiteral("entidade2/"), {1, 2, 2, 4, 3, 3}},
};

class AnnualScreenGoldenTest : public AnnualScreenTest, public ::testing::WithParamInterface<AnnualGoldenCase>
{
};

TEST_P(AnnualScreenGoldenTest, FilesMatchTheHandCheckedGoldenFiles)
{
    const QStringList texts{
        QStringLiteral("Receita da Administração Direta - Exercicio 2019"),
        QStringLiteral("Receita da Administração Direta - Exercicio 2020"),
        QStringLiteral("Despeas da Administração Direta - Exercicio 2019"),
        QStringLiteral("Despeas da Administração Direta - Exercicio 2020"),
        QStringLiteral("Despeas da Administração Direta - Por SubFunção - Exercicio 2019"),
        QStringLiteral("Despeas da Administração Direta - Por SubFunção - Exercicio 2020"),
    };
    const AnnualGoldenCase &c = GetParam();
    AnnualFixture f;
    open(f);
    screen->edEmpresa->setText(c.entity);
    for (bool parallel : {true, false}) {
        SCOPED_TRACE(parallel ? "statements read side by side" : "statements read one after the other");
        screen->generation().readsSideBySide = parallel;
        for (int pass = 0; pass < 2; ++pass)
            EXPECT_EQ(run(), QStringList{kSucesso});

        EXPECT_EQ(f.outputFiles(),
                  (QStringList{AnnualFixture::expense, AnnualFixture::revenue, AnnualFixture::subFunction}));
        EXPECT_EQ(f.outputFile(AnnualFixture::revenue),
                  AnnualFixture::golden(c.golden + QStringLiteral("receita.IMPT")));
        EXPECT_EQ(f.outputFile(AnnualFixture::expense),
                  AnnualFixture::golden(c.golden + QStringLiteral("despesa.IMPT")));
        EXPECT_EQ(f.outputFile(AnnualFixture::subFunction),
                  AnnualFixture::golden(c.golden + QStringLiteral("subfuncao.IMPT")));
        // The labels' accented letters are single Windows-1252 bytes.
        EXPECT_TRUE(f.outputFile(AnnualFixture::revenue).contains("(Previs\xE3o Atualizada 2019)"));
        EXPECT_TRUE(f.outputFile(AnnualFixture::expense).contains("(Dota\xE7\xE3o Atualizada 2019)"));

        ASSERT_EQ(screen->lstStatus->topLevelItemCount(), 6);
        for (int i = 0; i < 6; ++i) {
            SCOPED_TRACE(i);
            const QTreeWidgetItem *row = screen->lstStatus->topLevelItem(i);
            EXPECT_EQ(row->text(0), texts[i]);
            EXPECT_EQ(row->text(1), QString::number(c.counts[i]));
            EXPECT_EQ(row->text(2), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
            EXPECT_EQ(row->text(3), QStringLiteral("0"));
            EXPECT_EQ(screen->progress->rowState(i), RunProgress::RowState::Written);
        }
        EXPECT_EQ(screen->GParte->Progress(), 0);
        EXPECT_EQ(screen->GTodos->Progress(), 0);
        EXPECT_EQ(screen->GTodos->MaxValue(), 6);
        EXPECT_TRUE(screen->lblStatus->text().isEmpty());
        EXPECT_TRUE(screen->btnGeraArq->isEnabled());
        EXPECT_FALSE(screen->btnVisualizar->isVisible());
        EXPECT_EQ(screen->generation().entityFilter(),
                  c.entity.isEmpty() ? QString() : QStringLiteral(" EMPRESA = 2 "));
    }
}

INSTANTIATE_TEST_SUITE_P(, AnnualScreenGoldenTest, ::testing::ValuesIn(kAnnualScreenGoldenCases), NameOfCase());

// The work files are data packets in the year's data folder, with the
// section's columns in order.
TEST_F(AnnualScreenTest, WorkFilesReadBackThroughTheDatasetLayer)
{
    AnnualFixture f;
    open(f);
    ASSERT_EQ(run(), QStringList{kSucesso});

    struct Expected
    {
        const char *file;
        QStringList fields;
        int rows;
    };
    const Expected files[] = {
        {"IMPORTAR_RECEITA_SIOPS.XML", {"TIPO", "CODIGO", "VALOR1", "VALOR2", "VALOR3", "CHAVE", "TAG"}, 6},
        {"IMPORTAR_DESPESA_SIOPS.XML",
         {"TIPO", "CODIGO", "CATEC", "VALOR1", "VALOR2", "VALOR3", "VALOR4", "VALOR5", "CHAVE", "TAG"},
         3},
        {"IMPORTAR_DESPESA_SUB_SIOPS.XML",
         {"TIPO", "CODIGO", "VALOR1", "VALOR2", "VALOR3", "VALOR4", "VALOR5", "CHAVE", "TAG"},
         5},
    };
    for (const Expected &e : files) {
        SCOPED_TRACE(e.file);
        ClientDataSet work;
        work.LoadFromFile(f.dataFolder() + QLatin1String(e.file));
        QStringList fields;
        for (int i = 0; i < work.FieldCount(); ++i) {
            fields << work.Fields(i).FieldName();
            const bool amount = fields.last().startsWith(QLatin1String("VALOR"));
            EXPECT_EQ(work.Fields(i).DataType(), amount ? FieldType::Float : FieldType::String);
            EXPECT_EQ(work.Fields(i).Size(), amount ? 0 : 30);
            EXPECT_FALSE(work.Fields(i).Required());
        }
        EXPECT_EQ(fields, e.fields);
        EXPECT_EQ(work.RecordCount(), e.rows);
    }

    ClientDataSet expense;
    expense.LoadFromFile(f.dataFolder() + QStringLiteral("IMPORTAR_DESPESA_SIOPS.XML"));
    expense.setIndexFieldNames(QStringLiteral("CODIGO"));
    ASSERT_TRUE(expense.Locate(QStringLiteral("CODIGO"), QStringLiteral("3190110000")));
    EXPECT_EQ(expense.FieldByName(QStringLiteral("CATEC")).AsString(), QStringLiteral("319011000"));
    EXPECT_DOUBLE_EQ(expense.FieldByName(QStringLiteral("VALOR2")).AsFloat(), 52000.35);
    // The code with a budget only next year has nothing else.
    ASSERT_TRUE(expense.Locate(QStringLiteral("CODIGO"), QStringLiteral("3390390000")));
    EXPECT_TRUE(expense.FieldByName(QStringLiteral("VALOR1")).IsNull());
    EXPECT_DOUBLE_EQ(expense.FieldByName(QStringLiteral("VALOR5")).AsFloat(), 3000.0);

    ClientDataSet revenue;
    revenue.LoadFromFile(f.dataFolder() + QStringLiteral("IMPORTAR_RECEITA_SIOPS.XML"));
    revenue.setIndexFieldNames(QStringLiteral("CODIGO"));
    ASSERT_TRUE(revenue.Locate(QStringLiteral("CODIGO"), QStringLiteral("1722010100")));
    EXPECT_TRUE(revenue.FieldByName(QStringLiteral("VALOR3")).IsNull());
    EXPECT_EQ(revenue.FieldByName(QStringLiteral("CHAVE")).AsString(), QStringLiteral("#4"));
}

// The expense work dataset also saves itself under its bare name in the current
// folder whenever it closes: when the next run's expense section recreates it
// (holding the run before's rows) and when the screen goes away.
TEST_F(AnnualScreenTest, ExpenseWorkDatasetAlsoSavesItselfInTheCurrentFolder)
{
    AnnualFixture f;
    open(f);
    const QString workFile = f.dataFolder() + kCopiaDespesa;
    ASSERT_EQ(run(), QStringList{kSucesso});
    EXPECT_TRUE(cwd.entries().isEmpty());
    const QStringList consolidated = workRows(workFile);

    screen->edEmpresa->setText(QStringLiteral("2"));
    ASSERT_EQ(run(), QStringList{kSucesso});
    const QStringList entity2 = workRows(workFile);
    ASSERT_NE(entity2, consolidated);
    EXPECT_EQ(cwd.entries(), QStringList{kCopiaDespesa});
    EXPECT_EQ(workRows(cwd.path() + kCopiaDespesa), consolidated);

    screen.reset();
    EXPECT_EQ(cwd.entries(), QStringList{kCopiaDespesa});
    EXPECT_EQ(workRows(cwd.path() + kCopiaDespesa), entity2);
}

// Nothing reads that copy: when it cannot be written, the runs and the
// screen's going away carry on as if it had been.
TEST_F(AnnualScreenTest, ExpenseCopyThatCannotBeWrittenStopsNothing)
{
    AnnualFixture f;
    open(f);
    ASSERT_TRUE(QDir().mkdir(cwd.path() + kCopiaDespesa));
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        for (const QString &name : f.outputFiles())
            QFile::remove(f.output() + name);
        EXPECT_EQ(run(), QStringList{kSucesso});
        EXPECT_EQ(f.outputFile(AnnualFixture::expense),
                  AnnualFixture::golden(QStringLiteral("consolidado/despesa.IMPT")));
        EXPECT_EQ(f.outputFile(AnnualFixture::subFunction),
                  AnnualFixture::golden(QStringLiteral("consolidado/subfuncao.IMPT")));
        EXPECT_EQ(screen->lstStatus->topLevelItemCount(), 6);
    }
    screen.reset();
    EXPECT_EQ(cwd.entries(), QStringList{kCopiaDespesa});
}

// Each refusal names what is wrong, writes no file and, before the counts have
// passed, leaves "VAZUDIRAD.INI" alone.
struct RefusalCase
{
    const char *name;
    std::function<void(TfrmGerarAnual &)> prepare;
    QString message;
    std::function<QWidget *(TfrmGerarAnual &)> focus;
    bool settingsWritten;
};

const RefusalCase kAnnualScreenRefusalCases[] = {
    {"blank municipality code", [](TfrmGerarAnual &s) { s.edIBGE->setText(QStringLiteral("   ")); },
     QStringLiteral("Informe o Código do Municípo, Antes de Gerar o Arquivo!"),
     [](TfrmGerarAnual &s) -> QWidget * { return s.edIBGE; }, false},
    {"version without digits", [](TfrmGerarAnual &s) { s.edVersao->setText(QStringLiteral("versão .")); },
     QStringLiteral("Informe o Número da Versão do Coletor do SIOPS, Antes de Gerar o Arquivo!"),
     [](TfrmGerarAnual &s) -> QWidget * { return s.edVersao; }, false},
    {"entity abc", [](TfrmGerarAnual &s) { s.edEmpresa->setText(QStringLiteral("abc")); },
     QStringLiteral("O Código da Entidade deve conter somente números!"),
     [](TfrmGerarAnual &s) -> QWidget * { return s.edEmpresa; }, false},
    {"entity that would mix entities",
     [](TfrmGerarAnual &s) { s.edEmpresa->setText(QStringLiteral("1 OR EMPRESA = 2")); },
     QStringLiteral("O Código da Entidade deve conter somente números!"),
     [](TfrmGerarAnual &s) -> QWidget * { return s.edEmpresa; }, false},
};

class AnnualScreenRefusalTest : public AnnualScreenTest, public ::testing::WithParamInterface<RefusalCase>
{
};

TEST_P(AnnualScreenRefusalTest, RefusesWhatItCannotGenerate)
{
    AnnualFixture f;
    open(f);
    const QString folder = screen->edCaminho->text();
    const RefusalCase &c = GetParam();
    QFile::remove(ini(f));
    screen->edCaminho->setText(folder);
    screen->edIBGE->setText(AnnualFixture::ibge);
    screen->edVersao->setText(QStringLiteral("1.4.0"));
    screen->edEmpresa->clear();
    c.prepare(*screen);
    EXPECT_EQ(run(), QStringList{c.message});
    EXPECT_EQ(screen->focusWidget(), c.focus(*screen));
    EXPECT_EQ(QFile::exists(ini(f)), c.settingsWritten);
    EXPECT_TRUE(f.outputFiles().isEmpty());
    EXPECT_EQ(screen->lstStatus->topLevelItemCount(), 0);
    EXPECT_TRUE(screen->btnGeraArq->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(, AnnualScreenRefusalTest, ::testing::ValuesIn(kAnnualScreenRefusalCases), NameOfCase());

// An empty folder edit is no refusal: the names start with their prefix, so
// the files land in the process's current folder.
TEST_F(AnnualScreenTest, EmptyFolderWritesTheFilesToTheCurrentFolder)
{
    AnnualFixture f;
    open(f);
    screen->edCaminho->clear();
    EXPECT_EQ(run(), QStringList{kSucesso});
    EXPECT_EQ(cwd.entries(), (QStringList{AnnualFixture::expense, AnnualFixture::revenue, AnnualFixture::subFunction}));
    for (const auto &[name, golden] : {std::pair{AnnualFixture::revenue, "consolidado/receita.IMPT"},
                                       std::pair{AnnualFixture::expense, "consolidado/despesa.IMPT"},
                                       std::pair{AnnualFixture::subFunction, "consolidado/subfuncao.IMPT"}}) {
        SCOPED_TRACE(golden);
        QFile file(cwd.path() + name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), AnnualFixture::golden(QLatin1String(golden)));
    }
    EXPECT_TRUE(f.outputFiles().isEmpty());
    EXPECT_EQ(setting(f, "CAMINHO"), QString());
}

TEST_F(AnnualScreenTest, WithBothBoxesUntickedOnlyTheSettingsAreWritten)
{
    AnnualFixture f;
    open(f);
    screen->chReceitas->setChecked(false);
    screen->chDespesas->setChecked(false);
    screen->edEmpresa->setText(QStringLiteral("2"));
    screen->lblNome->setText(QStringLiteral("FUNDO MUNICIPAL DE SAÚDE"));
    screen->edCaminho->clear(); // no file to write: the folder is not asked for
    EXPECT_EQ(run(), QStringList{kSucesso});
    EXPECT_TRUE(f.outputFiles().isEmpty());
    EXPECT_EQ(screen->lstStatus->topLevelItemCount(), 0);
    EXPECT_EQ(setting(f, "EMPRESA"), QStringLiteral("2"));
    EXPECT_EQ(setting(f, "NOME"), QStringLiteral("FUNDO MUNICIPAL DE SAÚDE"));
    EXPECT_EQ(setting(f, "CAMINHO"), QString());
    EXPECT_EQ(setting(f, "IBGE"), AnnualFixture::ibge);
    EXPECT_EQ(setting(f, "VERSAO_ANUAL"), QStringLiteral("1.4.0"));

    // What was saved comes back the next time the screen shows.
    screen = std::make_unique<TfrmGerarAnual>();
    screen->show();
    EXPECT_EQ(screen->edEmpresa->text(), QStringLiteral("2"));
    EXPECT_EQ(screen->lblNome->text(), QStringLiteral("FUNDO MUNICIPAL DE SAÚDE"));
    EXPECT_EQ(screen->edIBGE->text(), AnnualFixture::ibge);
    EXPECT_EQ(screen->edVersao->text(), QStringLiteral("1.4.0"));
    EXPECT_TRUE(screen->chReceitas->isChecked());
    EXPECT_TRUE(screen->chDespesas->isChecked());
}

class AnnualScreenNextYearTest : public AnnualScreenTest, public ::testing::WithParamInterface<std::tuple<bool, bool>>
{
};

// Without the 2020 database the run says so at the first next-year pass and
// stops there: that pass's row keeps its gear, and no import file is written.
TEST_P(AnnualScreenNextYearTest, MissingNextYearDatabaseIsToldAndWritesNoImportFile)
{
    const auto [revenues, parallel] = GetParam();
    AnnualFixture f(false);
    open(f);
    screen->generation().readsSideBySide = parallel;
    screen->chReceitas->setChecked(revenues);
    EXPECT_EQ(run(), QStringList{QStringLiteral("Base de 2020 não encontrada!")});
    EXPECT_TRUE(f.outputFiles().isEmpty());
    ASSERT_EQ(screen->lstStatus->topLevelItemCount(), 2);
    EXPECT_EQ(screen->progress->rowState(0), RunProgress::RowState::Written);
    EXPECT_EQ(screen->progress->rowState(1), RunProgress::RowState::InProgress);
    EXPECT_TRUE(screen->btnGeraArq->isEnabled());
    // The work file keeps the year's rows.
    ClientDataSet work;
    work.LoadFromFile(
        f.dataFolder()
        + (revenues ? QStringLiteral("IMPORTAR_RECEITA_SIOPS.XML") : QStringLiteral("IMPORTAR_DESPESA_SIOPS.XML")));
    EXPECT_EQ(work.RecordCount(), revenues ? 5 : 2);
}

INSTANTIATE_TEST_SUITE_P(, AnnualScreenNextYearTest, ::testing::Combine(::testing::Bool(), ::testing::Bool()),
                         [](const auto &info) {
                             return std::string(std::get<0>(info.param) ? "BothSections" : "ExpensesOnly")
                                    + (std::get<1>(info.param) ? "_SideBySide" : "_OneAfterTheOther");
                         });

// A statement that fails stops the run with the one box of its error, shown by
// the application's handler, at the pass that reads it, whether the statements
// are read side by side or one after the other: the passes and files before it
// are done, its status row keeps the gear, and nothing after it is written.
struct AnnualFailingCase
{
    const char *name;
    int year;       // the database changed
    QString change; // what breaks the pass's statement
    QString shown;  // a part of the box's text
    QStringList files;
};

std::vector<AnnualFailingCase> annualFailingCases()
{
    return {
        {"the year's revenue, the first pass",
         2019,
         QStringLiteral("DROP TABLE RECORC_DEDUCOES"),
         QStringLiteral("RECORC_DEDUCOES"),
         {}},
        {"the next year's expense, the fourth pass",
         2020,
         QStringLiteral("DROP TABLE TABCATEC"),
         QStringLiteral("TABCATEC"),
         {AnnualFixture::revenue}},
    };
}

class AnnualScreenFailingTest : public AnnualScreenTest, public ::testing::WithParamInterface<AnnualFailingCase>
{
};

TEST_P(AnnualScreenFailingTest, FailingStatementStopsTheRunAtItsPass)
{
    const AnnualFailingCase &c = GetParam();
    AnnualFixture f;
    runSql(c.year == 2019 ? f.path2019() : f.install.meruFolder() + QStringLiteral("ARQ2020/MERU2020.FDB"), {c.change});
    open(f);
    std::vector<MessageRequest> boxes[2];
    for (bool parallel : {true, false}) {
        SCOPED_TRACE(parallel ? "statements read side by side" : "statements read one after the other");
        for (const QString &name : f.outputFiles())
            QFile::remove(f.output() + name);
        screen->generation().readsSideBySide = parallel;
        run();
        boxes[parallel] = RecordingMessageService::current().shown();
        ASSERT_EQ(boxes[parallel].size(), 1u);
        EXPECT_TRUE(boxes[parallel][0].text.contains(c.shown)) << boxes[parallel][0].text.toStdString();
        EXPECT_EQ(f.outputFiles(), c.files);
        const int rows = c.files.isEmpty() ? 1 : 4;
        ASSERT_EQ(screen->lstStatus->topLevelItemCount(), rows);
        for (int i = 0; i + 1 < rows; ++i)
            EXPECT_EQ(screen->progress->rowState(i), RunProgress::RowState::Written) << i;
        EXPECT_EQ(screen->progress->rowState(rows - 1), RunProgress::RowState::InProgress);
        EXPECT_TRUE(screen->btnGeraArq->isEnabled());
    }
    EXPECT_EQ(boxes[true][0].caption, boxes[false][0].caption);
    EXPECT_EQ(boxes[true][0].text, boxes[false][0].text);
    EXPECT_EQ(boxes[true][0].icon, boxes[false][0].icon);
}

INSTANTIATE_TEST_SUITE_P(, AnnualScreenFailingTest, ::testing::ValuesIn(annualFailingCases()), NameOfCase());

struct UnmadeFileCase
{
    const char *name;
    const char *subfolder; // of the output folder
    bool longCode;         // a municipality code that makes the name too long
    bool readOnly;
    bool earlierFile;
    QString (*shown)(const QString &output, const QString &ibge);
};

const UnmadeFileCase kUnmadeFileCases[] = {
    {"a folder that does not exist", "falta/", false, false, false,
     [](const QString &output, const QString &) {
         return QStringLiteral("Não foi possível criar o arquivo \"%1falta/%2\": a pasta não existe.")
             .arg(output, AnnualFixture::revenue);
     }},
    {"a read-only folder", "", false, true, false,
     [](const QString &output, const QString &) {
         return QStringLiteral("Não foi possível criar o arquivo \"%1\": permissão negada.")
             .arg(output + AnnualFixture::revenue);
     }},
    {"an earlier file that cannot be deleted", "", false, true, true,
     [](const QString &output, const QString &) {
         return QStringLiteral("Não foi possível apagar o arquivo \"%1\": permissão negada.")
             .arg(output + AnnualFixture::revenue);
     }},
    {"a name too long to be created", "", true, false, false,
     [](const QString &output, const QString &ibge) {
         return QStringLiteral("Não foi possível criar o arquivo \"%1EXP_03_M%2Receita_Adm_Direta.IMPT\": o nome do "
                               "arquivo é longo demais.")
             .arg(output, ibge);
     }},
};

class AnnualScreenUnmadeFileTest : public AnnualScreenTest, public ::testing::WithParamInterface<UnmadeFileCase>
{
};

// A file that cannot be made (steps before any line) stops the run with its
// reason, shown by the application's handler; the collector's warning is only
// for lines that cannot be written. The revenue passes ran, nothing after them.
TEST_P(AnnualScreenUnmadeFileTest, FileThatCannotBeMadeReachesTheHandlerWithItsReason)
{
    const UnmadeFileCase &c = GetParam();
    AnnualFixture f;
    open(f);
    // A first run connects to both databases, which the engine cannot do for a thread bound by permissions.
    ASSERT_EQ(run(), QStringList{kSucesso});
    // Under root, threads started while the folder is read-only take this
    // thread's lowered powers, and the engine refuses them an attachment: these
    // runs read their statements one after the other.
    screen->generation().readsSideBySide = false;
    const QString revenue = f.output() + AnnualFixture::revenue;
    const QByteArray earlier = "last week's file\r\n";
    const QString ibge = c.longCode ? QString(300, QLatin1Char('5')) : AnnualFixture::ibge;

    for (const QString &name : entries(f.output()))
        QFile::remove(f.output() + name);
    if (c.earlierFile)
        writeFile(revenue, earlier);
    screen->edCaminho->setText(f.output() + QLatin1String(c.subfolder));
    screen->edIBGE->setText(ibge);
    std::vector<MessageRequest> shown;
    {
        std::optional<ReadOnlyFolder> folder;
        if (c.readOnly) {
            folder.emplace(f.output());
            ASSERT_FALSE(folder->writable());
        }
        run();
        shown = RecordingMessageService::current().shown();
    }
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].text.contains(c.shown(f.output(), ibge))) << shown[0].text.toStdString();
    EXPECT_EQ(entries(f.output()), c.earlierFile ? QStringList{AnnualFixture::revenue} : QStringList{});
    if (c.earlierFile) {
        EXPECT_EQ(f.outputFile(AnnualFixture::revenue), earlier);
    }
    ASSERT_EQ(screen->lstStatus->topLevelItemCount(), 2);
    EXPECT_EQ(screen->progress->rowState(1), RunProgress::RowState::Written);
    EXPECT_TRUE(screen->btnGeraArq->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(, AnnualScreenUnmadeFileTest, ::testing::ValuesIn(kUnmadeFileCases), NameOfCase());

// The disk fills up while the revenue file's lines are written, in a run over
// the files of an earlier one: the warning about the collector, the earlier
// revenue file gone with no part of the new one under its name, and the
// sections after it not run, so their earlier files stay.
TEST_F(AnnualScreenTest, LineThatCannotBeWrittenGivesTheWarningAndLeavesNoFileUnderItsName)
{
    // Records the boxes, and lifts the limit at the first, so that only the file under test meets it.
    struct LiftAtTheFirstBox : RecordingMessageService
    {
        LiftAtTheFirstBox()
            : previous(MessageService::instance())
        {
            MessageService::install(this);
        }
        ~LiftAtTheFirstBox() override { MessageService::install(&previous); }
        MessageButton show(const MessageRequest &request) override
        {
            full.reset();
            return RecordingMessageService::show(request);
        }
        MessageService &previous;
        std::optional<FileSizeLimit> full;
    } boxes;

    AnnualFixture f;
    open(f);
    screen->generation().readsSideBySide = false;
    const QByteArray earlier = "last week's file\r\n";
    for (const QString &name : {AnnualFixture::revenue, AnnualFixture::expense, AnnualFixture::subFunction})
        writeFile(f.output() + name, earlier);

    // Once the revenue passes are done, no file can grow past 300 bytes (the revenue file has 918).
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!boxes.full && screen->lstStatus->topLevelItemCount() == 2
            && screen->progress->rowState(1) == RunProgress::RowState::Written)
            boxes.full.emplace(300);
    });
    watch.start(0);
    const QStringList shown = run();
    watch.stop();
    boxes.full.reset();

    EXPECT_EQ(shown, QStringList{kAvisoColetor});
    EXPECT_EQ(boxes.shown()[0].icon, MessageIcon::Warning);
    EXPECT_EQ(entries(f.output()), (QStringList{AnnualFixture::expense, AnnualFixture::subFunction}));
    EXPECT_EQ(f.outputFile(AnnualFixture::expense), earlier);
    EXPECT_EQ(f.outputFile(AnnualFixture::subFunction), earlier);
    EXPECT_EQ(screen->lstStatus->topLevelItemCount(), 2);
    EXPECT_TRUE(screen->btnGeraArq->isEnabled());
}

// Each new status row takes the keyboard focus to the list, from wherever it
// has gone since (seen as the next row comes).
TEST_F(AnnualScreenTest, NewStatusRowFocusesTheList)
{
    AnnualFixture f;
    open(f);
    std::vector<QWidget *> focusAsARowComes;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (int(focusAsARowComes.size()) < screen->lstStatus->topLevelItemCount()) {
            focusAsARowComes.push_back(screen->focusWidget());
            screen->edIBGE->setFocus();
        }
    });
    screen->edCaminho->setFocus();
    watch.start(0);
    EXPECT_EQ(run(), QStringList{kSucesso});
    watch.stop();
    ASSERT_EQ(focusAsARowComes.size(), 6u);
    for (size_t row = 1; row < focusAsARowComes.size(); ++row)
        EXPECT_EQ(focusAsARowComes[row], screen->lstStatus) << row;
    EXPECT_EQ(screen->focusWidget(), screen->lstStatus);
}

// The gauge strip is 35 pixels high with GParte over GTodos, the status label
// sits among the options, the status area and its legend are white, and the
// title band has a bump border.
TEST_F(AnnualScreenTest, WindowLayout)
{
    AnnualFixture f;
    open(f);
    screen->resize(1000, 700);
    screen->layout()->activate();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);

    auto *band = screen->findChild<QWidget *>(QStringLiteral("pBase"));
    ASSERT_NE(band, nullptr);
    EXPECT_EQ(band->height(), 35);
    EXPECT_EQ(screen->GParte->parentWidget(), band);
    EXPECT_EQ(screen->GTodos->parentWidget(), band);
    EXPECT_LE(screen->GParte->geometry().bottom(), screen->GTodos->geometry().top());
    EXPECT_EQ(screen->GTodos->geometry().bottom(), band->rect().bottom());
    EXPECT_GT(screen->GParte->height(), 12);

    EXPECT_EQ(screen->pTitulo->height(), 37);
    EXPECT_EQ(screen->lblStatus->parentWidget()->objectName(), QStringLiteral("Panel10"));
    EXPECT_EQ(screen->lblStatus->parentWidget()->height(), 163);
    EXPECT_TRUE(screen->lblStatus->isVisible());

    const QColor white(Qt::white);
    const QImage status = screen->progress->grab().toImage();
    EXPECT_EQ(status.pixelColor(2, 2), white);
    EXPECT_EQ(screen->progress->objectName(), QStringLiteral("Panel11"));
    const QImage legend = screen->Panel9->grab().toImage();
    EXPECT_EQ(legend.pixelColor(legend.width() - 2, legend.height() / 2), white);

    const QImage title = screen->pTitulo->grab().toImage();
    const QColor light = ColorFromBGR(Colors::clBtnHighlight, screen->pTitulo->palette());
    const QColor shadow = ColorFromBGR(Colors::clBtnShadow, screen->pTitulo->palette());
    const int right = title.width() - 1;
    const int bottom = title.height() - 1;
    EXPECT_EQ(title.pixelColor(0, 0), light);
    EXPECT_EQ(title.pixelColor(1, 1), shadow);
    EXPECT_EQ(title.pixelColor(right, bottom), shadow);
    EXPECT_EQ(title.pixelColor(right - 1, bottom - 1), light);
}

TEST_F(AnnualScreenTest, MissingListStopsAfterTheSectionsBeforeIt)
{
    AnnualFixture f;
    QFile::remove(f.quadrel() + QStringLiteral("SIOPS_DESPESA_SUB_2016.XML"));
    open(f);
    EXPECT_EQ(run(), QStringList{QStringLiteral("Arquivo de Parametro Não Encontrado!\rFaça uma Atualização do Módulo "
                                                "\"Arquivos Auxiliares (Quadrel)\"")});
    EXPECT_EQ(f.outputFiles(), (QStringList{AnnualFixture::expense, AnnualFixture::revenue}));
    EXPECT_EQ(f.outputFile(AnnualFixture::expense), AnnualFixture::golden(QStringLiteral("consolidado/despesa.IMPT")));
}

// A section whose list has no rows runs no pass and writes no file, whatever
// an earlier run of the screen left in its work dataset.
TEST_F(AnnualScreenTest, SectionWithoutPassesWritesNoFile)
{
    AnnualFixture f;
    open(f);
    ASSERT_EQ(run(), QStringList{kSucesso});
    const QString empty =
        QStringLiteral("<?xml version=\"1.0\" standalone=\"yes\"?>\n<DATAPACKET Version=\"2.0\"><METADATA>"
                       "<FIELDS><FIELD attrname=\"TIPO\" fieldtype=\"string\" WIDTH=\"30\"/><FIELD "
                       "attrname=\"CODIGO\" fieldtype=\"string\" WIDTH=\"30\"/><FIELD attrname=\"DESCRICAO\" "
                       "fieldtype=\"string\" WIDTH=\"255\"/><FIELD attrname=\"CHAVE\" fieldtype=\"string\" "
                       "WIDTH=\"30\"/><FIELD attrname=\"TAG\" fieldtype=\"string\" WIDTH=\"30\"/></FIELDS>"
                       "<PARAMS/></METADATA><ROWDATA></ROWDATA></DATAPACKET>\n");
    QFile list(f.quadrel() + QStringLiteral("SIOPS_RECEITA_2016.XML"));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly | QIODevice::Truncate));
    list.write(empty.toUtf8());
    list.close();
    QDir().mkpath(f.output() + QStringLiteral("segunda"));
    screen->edCaminho->setText(f.output() + QStringLiteral("segunda/"));
    EXPECT_EQ(run(), QStringList{kSucesso});
    EXPECT_EQ(QDir(f.output() + QStringLiteral("segunda")).entryList(QDir::Files, QDir::Name),
              (QStringList{AnnualFixture::expense, AnnualFixture::subFunction}));
    EXPECT_EQ(screen->lstStatus->topLevelItemCount(), 4);
}

TEST_F(AnnualScreenTest, EntityLookupAndHelp)
{
    AnnualFixture f;
    open(f);
    QTimer::singleShot(0, screen.get(), [] {
        ASSERT_NE(FrmPesquisaEmpresa, nullptr);
        FrmPesquisaEmpresa->gridpesquisa()->selectRow(0);
        QTest::keyClick(FrmPesquisaEmpresa, Qt::Key_Return);
    });
    screen->btnEntidade->click();
    EXPECT_EQ(screen->edEmpresa->text(), QStringLiteral("2"));
    EXPECT_EQ(screen->lblNome->text(), QStringLiteral("FUNDO MUNICIPAL DE SAÚDE"));
    EXPECT_EQ(FrmPesquisaEmpresa, nullptr);

    // A typed code is not looked up; emptying the code clears the name.
    screen->edEmpresa->setText(QStringLiteral("1"));
    screen->edEmpresaExit();
    EXPECT_EQ(screen->lblNome->text(), QStringLiteral("FUNDO MUNICIPAL DE SAÚDE"));
    screen->edEmpresa->setText(QStringLiteral("  "));
    screen->edEmpresaExit();
    EXPECT_TRUE(screen->lblNome->text().isEmpty());

    QString caption;
    QSize picture;
    QTimer::singleShot(0, screen.get(), [&] {
        ASSERT_NE(frmHelp, nullptr);
        caption = frmHelp->windowTitle();
        picture = frmHelp->Image1()->pixmap().size();
        frmHelp->close();
    });
    screen->BitHelp->click();
    EXPECT_EQ(caption, QStringLiteral("Ajuda"));
    EXPECT_EQ(picture, QSize(555, 129));
    EXPECT_EQ(frmHelp, nullptr);
}

} // namespace
