/*
 * Tests the bimonthly generation screen on its own and inside the main window. It covers the
 * bimester combo and the keys that change nothing, the folder picker, and the settings file
 * VAZUDIRAD.INI, written and read back. It also covers the refusals before a run, the period and
 * file prefix of each bimester, a failure escaping a run, and every entry that could close the
 * screen mid-run. BimonthlyScreenTest opens a fixture's data module, clears the recorded boxes and
 * shows a fresh screen. Its TearDown frees the screen and removes the folder picker hook, so later
 * tests get the default picker.
 */
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "siops/support/BimonthlyFixture.h"
#include "data/BaseDados.h"
#include "data/Tdm.h"
#include "platform/IniFile.h"
#include "siops/common/BimesterCombo.h"
#include "siops/export/FolderPicker.h"
#include "siops/export/TdmGeraBimestral.h"
#include "siops/export/TfrmGerarBimestral.h"
#include "siops/shell/TfrmPrincipalSIOPS2019.h"
#include "support/CaseName.h"
#include "support/NotAFile.h"
#include "support/RecordingMessageService.h"
#include "ScreenWiring.h"
#include "platform/ShortDateFormat.h"

namespace {

// Texts compared in several tests: the success box at a run's end and the notice that refuses
// closing during a run.
const QString kSucesso = QStringLiteral("Arquivos Gerados Com Sucesso!");
const QString kAguarde = QStringLiteral("Aguarde o término da geração dos arquivos!");

class BimonthlyScreenTest : public ::testing::Test
{
protected:
    void open(BimonthlyFixture &f)
    {
        // The module is opened before the boxes are cleared, so any box from opening it does not
        // count in the test.
        f.openModule();
        RecordingMessageService::current().clear();
        screen = std::make_unique<TfrmGerarBimestral>();
        // The separator is a comma here because the output is compared byte for byte with golden
        // files further down.
        screen->dataModule().decimalSeparator = QStringLiteral(",");
        screen->show();
    }

    // The settings file lives in the fixture's data folder, beside the data the screen reads.
    QString ini(const BimonthlyFixture &f) const { return f.dataFolder() + QStringLiteral("VAZUDIRAD.INI"); }

    void TearDown() override
    {
        // The screen is freed before the picker hook is reset, so it never outlives the hook it
        // may have used.
        screen.reset();
        FolderPicker::install({});
    }

    std::unique_ptr<TfrmGerarBimestral> screen;
};

TEST_F(BimonthlyScreenTest, BimesterItemsAndKeysThatChangeNothing)
{
    BimonthlyFixture f;
    open(f);
    QStringList items;
    for (int i = 0; i < screen->cboReferencia->count(); ++i)
        items << screen->cboReferencia->itemText(i);
    EXPECT_EQ(
        items,
        (QStringList{QStringLiteral("1º Bimestre (Janeiro -  Fevereiro)"),
                     QStringLiteral("2º Bimestre (Março - Abril)"), QStringLiteral("3º Bimestre (Maio - Junho)"),
                     QStringLiteral("4º Bimestre (Julho - Agosto)"), QStringLiteral("5º Bimestre (Setembro - Outubro)"),
                     QStringLiteral("6º Bimestre (Novembro - Dezembro)")}));
    // No bimester is chosen at first: the index is -1 and the placeholder is shown instead.
    EXPECT_EQ(screen->cboReferencia->currentIndex(), -1);
    EXPECT_EQ(screen->cboReferencia->placeholderText(), QStringLiteral(" <Escolha o Mês>"));
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_End, Qt::Key_2, Qt::Key_Space}) {
        QTest::keyClick(screen->cboReferencia, key);
        EXPECT_EQ(screen->cboReferencia->currentIndex(), -1) << key;
    }
    screen->cboReferencia->setCurrentIndex(2);
    QTest::keyClick(screen->cboReferencia, Qt::Key_Down);
    EXPECT_EQ(screen->cboReferencia->currentIndex(), 2);
    EXPECT_FALSE(screen->edEmpresa->isVisible());
    EXPECT_FALSE(screen->lblNome->isVisible());
    EXPECT_EQ(ShortDateFormat::format(), QStringLiteral("dd/MM/yyyy")) << "set when the screen shows";
}

TEST_F(BimonthlyScreenTest, FolderDialogEndsTheFolderWithASeparator)
{
    BimonthlyFixture f;
    open(f);
    QString title;
    // The fake picker records the dialog's title and returns a folder without a trailing
    // separator; the screen must add one. The second picker returns an empty string, as a
    // cancelled dialog would, and the field keeps its old text.
    FolderPicker::install([&](QWidget *, const QString &t, const QString &) {
        title = t;
        return QStringLiteral("/srv/siops");
    });
    screen->btnAbrir->click();
    EXPECT_EQ(title, QStringLiteral("Selecione o Diretório"));
    EXPECT_EQ(screen->edCaminho->text(), QStringLiteral("/srv/siops/"));
    FolderPicker::install([](QWidget *, const QString &, const QString &) { return QString(); });
    screen->btnAbrir->click();
    EXPECT_EQ(screen->edCaminho->text(), QStringLiteral("/srv/siops/"));
}

TEST_F(BimonthlyScreenTest, NoBimesterLeavesTheSettingsFileUntouched)
{
    BimonthlyFixture f;
    open(f);
    screen->edCaminho->setText(f.output());
    // With no bimester chosen, the run is refused before anything is written: no settings file and
    // no output. The refusals in BimonthlySettingsTest, by contrast, come after the settings are
    // saved.
    screen->btnGeraArq->click();
    EXPECT_EQ(RecordingMessageService::current().texts(),
              QStringList{QStringLiteral("Escolha o Bimestre de Referência !")});
    EXPECT_EQ(RecordingMessageService::current().shown()[0].caption, QStringLiteral("Atenção"));
    EXPECT_FALSE(QFile::exists(ini(f)));
    EXPECT_TRUE(f.outputFiles().isEmpty());
}

// A screen whose entity and name are filled in, refusing a run.
class BimonthlyRefusalTest : public BimonthlyScreenTest
{
protected:
    void SetUp() override
    {
        // The fixture f is a member, so it is already built when SetUp opens it.
        open(f);
        screen->edEmpresa->setText(QStringLiteral("2"));
        screen->lblNome->setText(QStringLiteral("Fundo Municipal de Saúde"));
    }

    void TearDown() override
    {
        // generate changes the global exercise year, so 2019 is put back before the base TearDown
        // runs, ready for later tests.
        ANO_EXERCICIO = 2019;
        BimonthlyScreenTest::TearDown();
    }

    // Generates the first bimester of the exercise into the folder.
    void generate(int year, const QString &folder)
    {
        // Each run starts without a settings file, so what the test reads back is what this run
        // wrote.
        QFile::remove(ini(f));
        RecordingMessageService::current().clear();
        ANO_EXERCICIO = year;
        screen->cboReferencia->setCurrentIndex(0);
        screen->edCaminho->setText(folder);
        screen->btnGeraArq->click();
    }

    BimonthlyFixture f;
};

struct RefusalCase
{
    const char *name;
    int year;
    // A null folder leaves the folder text empty; "" gives the output folder itself.
    const char *folder; // under the output folder; nullptr for none
    QString message;
};

// The first case is refused by its year even though its folder exists. The other two are refused
// by their folder: one empty, one missing. Each must still save its settings.
const RefusalCase kRefusalCases[] = {
    {"another exercise", 2020, "", QStringLiteral("Não Disponivel para o Exercício 2020 !")},
    {"empty folder", 2019, nullptr, QStringLiteral("Escolha um Diretório Válido para Salvar o Arquivo !")},
    {"missing folder", 2019, "nao/existe/", QStringLiteral("Escolha um Diretório Válido para Salvar o Arquivo !")},
};

class BimonthlySettingsTest : public BimonthlyRefusalTest, public ::testing::WithParamInterface<RefusalCase>
{
};

TEST_P(BimonthlySettingsTest, SettingsAreWrittenBeforeTheOtherChecks)
{
    const RefusalCase &c = GetParam();
    // For example, "nao/existe/" gives f.output() + "nao/existe/", a folder that is never created.
    const QString folder = c.folder ? f.output() + QLatin1String(c.folder) : QString();
    generate(c.year, folder);
    EXPECT_EQ(RecordingMessageService::current().texts(), QStringList{c.message});
    IniFile settings(ini(f));
    // The "?" default tells a missing key from an empty value. In the empty-folder case the key
    // must be present and empty, not absent.
    EXPECT_EQ(settings.readString(QStringLiteral("SIOPS"), QStringLiteral("CAMINHO"), QStringLiteral("?")), folder);
    EXPECT_EQ(settings.readString(QStringLiteral("SIOPS"), QStringLiteral("EMPRESA"), QString()), QStringLiteral("2"));
    EXPECT_EQ(settings.readString(QStringLiteral("SIOPS"), QStringLiteral("NOME"), QString()),
              QStringLiteral("Fundo Municipal de Saúde"));
    EXPECT_TRUE(f.outputFiles().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(, BimonthlySettingsTest, ::testing::ValuesIn(kRefusalCases), NameOfCase());

// What was saved comes back the next time a screen shows.
TEST_F(BimonthlyRefusalTest, SavedSettingsComeBackTheNextTimeAScreenShows)
{
    const QString missing = f.output() + QStringLiteral("nao/existe/");
    generate(2019, missing);
    ANO_EXERCICIO = 2019;
    // The old screen is freed before the new one is built, so only one screen exists at a time and
    // the new one reads the saved file.
    screen.reset();
    screen = std::make_unique<TfrmGerarBimestral>();
    screen->show();
    EXPECT_EQ(screen->edCaminho->text(), missing);
    EXPECT_EQ(screen->edEmpresa->text(), QStringLiteral("2"));
}

// "VAZUDIRAD.INI" as a pipe froze the window as the screen showed, waiting
// for something to write into it. It reads as a missing file: the screen shows
// empty, and the settings of the next run take the pipe's place.
TEST_F(BimonthlyRefusalTest, SettingsFileThatIsAPipeReadsAsMissing)
{
    // The screen made in SetUp is freed before the pipe takes the settings file's place, so only
    // the new screen meets the pipe.
    screen.reset();
    NotAFile pipe(NotAFile::Kind::Pipe, ini(f));
    screen = std::make_unique<TfrmGerarBimestral>();
    screen->show();
    EXPECT_EQ(screen->edEmpresa->text(), QString());
    EXPECT_EQ(screen->lblNome->text(), QString());
    EXPECT_EQ(screen->edCaminho->text(), QString());

    screen->edEmpresa->setText(QStringLiteral("2"));
    RecordingMessageService::current().clear();
    screen->cboReferencia->setCurrentIndex(0);
    screen->edCaminho->setText(f.output() + QStringLiteral("nao/existe/"));
    screen->btnGeraArq->click();
    EXPECT_EQ(RecordingMessageService::current().texts(),
              QStringList{QStringLiteral("Escolha um Diretório Válido para Salvar o Arquivo !")});
    EXPECT_FALSE(pipe.freedABlockedRead()) << "the screen waited on the pipe";
    // The run's settings took the pipe's place: the file now reads back the entity "2".
    EXPECT_EQ(IniFile(ini(f)).readString(QStringLiteral("SIOPS"), QStringLiteral("EMPRESA"), QString()),
              QStringLiteral("2"));
}

TEST_F(BimonthlyScreenTest, SixthBimesterWithoutNextYearTouchesNoFile)
{
    BimonthlyFixture f(QStringLiteral("S"), false);
    open(f);
    // A file from an earlier run with the name the sixth bimester's revenue file would get. After
    // the refusal, its bytes and the count of one file show that nothing was touched.
    const QString old = f.output() + QStringLiteral("6º_Bimestre_") + Impt::revenue;
    {
        QFile file(old);
        file.open(QIODevice::WriteOnly);
        file.write("older run");
    }
    // Index 5 is the sixth bimester.
    screen->cboReferencia->setCurrentIndex(5);
    screen->edCaminho->setText(f.output());
    screen->btnGeraArq->click();
    EXPECT_EQ(RecordingMessageService::current().texts(), QStringList{QStringLiteral("Base de 2020 não encontrada!")});
    EXPECT_EQ(f.outputFile(QStringLiteral("6º_Bimestre_") + Impt::revenue), QByteArray("older run"));
    EXPECT_EQ(f.outputFiles().size(), 1);
}

TEST_F(BimonthlyScreenTest, FolderTextWithoutSeparatorStartsEveryFileName)
{
    BimonthlyFixture f;
    open(f);
    screen->cboReferencia->setCurrentIndex(0);
    // Without a trailing separator, "SIOPS" becomes the start of each file name:
    // "SIOPS1º_Bimestre_" plus the revenue name, written in the output folder.
    screen->edCaminho->setText(f.output() + QStringLiteral("SIOPS"));
    screen->btnGeraArq->click();
    EXPECT_EQ(RecordingMessageService::current().texts(), QStringList{kSucesso});
    EXPECT_EQ(f.outputFile(QStringLiteral("SIOPS1º_Bimestre_") + Impt::revenue),
              BimonthlyFixture::golden(QStringLiteral("b1/receita.IMPT")));
    // The dates are kept as dd.MM.yyyy: the first bimester runs from 01.01.2019 to 28.02.2019.
    EXPECT_EQ(screen->dataModule().DATA_FINAL, QStringLiteral("28.02.2019"));
    EXPECT_EQ(screen->dataModule().DATA_INICIAL, QStringLiteral("01.01.2019"));
    // After the run the button is enabled again, ready for another run.
    EXPECT_TRUE(screen->btnGeraArq->isEnabled());
}

struct PeriodCase
{
    int index;
    const char *end;
    const char *prefix;
};

// Each end date is the last day of the bimester's second month. 2019 is not a leap year, so
// February ends on the 28th.
const PeriodCase kPeriodCases[] = {
    {0, "28.02.2019", "1º_Bimestre_"}, {1, "30.04.2019", "2º_Bimestre_"}, {2, "30.06.2019", "3º_Bimestre_"},
    {3, "31.08.2019", "4º_Bimestre_"}, {4, "31.10.2019", "5º_Bimestre_"}, {5, "31.12.2019", "6º_Bimestre_"},
};

class BimonthlyPeriodTest : public BimonthlyScreenTest, public ::testing::WithParamInterface<PeriodCase>
{
};

TEST_P(BimonthlyPeriodTest, PeriodOfEachBimester)
{
    const PeriodCase &c = GetParam();
    BimonthlyFixture f;
    open(f);
    screen->edCaminho->setText(f.output());
    RecordingMessageService::current().clear();
    screen->cboReferencia->setCurrentIndex(c.index);
    screen->btnGeraArq->click();
    EXPECT_EQ(RecordingMessageService::current().texts(), QStringList{kSucesso});
    EXPECT_EQ(screen->dataModule().DATA_FINAL, QLatin1String(c.end));
    EXPECT_EQ(screen->dataModule().BIMESTRE_REF, QString::fromUtf8(c.prefix));
    // The prefix that is checked is the one the files are named with: prefix plus the revenue
    // name.
    EXPECT_TRUE(QFile::exists(f.output() + QString::fromUtf8(c.prefix) + Impt::revenue));
}

// The case names run from Bimester1 to Bimester6, the index plus one.
INSTANTIATE_TEST_SUITE_P(, BimonthlyPeriodTest, ::testing::ValuesIn(kPeriodCases),
                         [](const auto &info) { return "Bimester" + std::to_string(info.param.index + 1); });

// A failure that escapes the run (here the run's own error box fails) goes to
// the application's handler, and the screen is ready for the next run: it is
// no longer running, so it closes, and "Gerar Arquivos" is enabled again.
TEST_F(BimonthlyScreenTest, FailureEscapingTheRunLeavesTheScreenReadyForTheNext)
{
    BimonthlyFixture f;
    // Without the 2018 expense XML, the run fails with its own error box. failNextBox makes that
    // box itself fail, which is the failure that escapes the run.
    QFile::remove(f.quadrel() + QStringLiteral("SIOPS_DESPESA_2018.XML"));
    open(f);
    screen->cboReferencia->setCurrentIndex(0);
    screen->edCaminho->setText(f.output());
    RecordingMessageService &boxes = RecordingMessageService::current();
    boxes.failNextBox(QStringLiteral("Falha provocada pelo teste"));

    EXPECT_NO_THROW(screen->btnGeraArq->click());
    // Only one text is recorded, and it carries the provoked failure, reported through the
    // application's handler.
    EXPECT_EQ(boxes.texts().size(), 1);
    EXPECT_TRUE(boxes.texts().join(QLatin1Char('|')).contains(QStringLiteral("Falha provocada pelo teste")));
    EXPECT_FALSE(screen->running());
    EXPECT_TRUE(screen->btnGeraArq->isEnabled());

    boxes.clear();
    screen->btnGeraArq->click();
    // Nothing is provoked this time, so the run's real error box shows and names the missing file.
    ASSERT_EQ(boxes.texts().size(), 1) << "the run's own error box this time";
    EXPECT_TRUE(boxes.texts()[0].contains(QStringLiteral("SIOPS_DESPESA_2018.XML"))) << boxes.texts()[0].toStdString();
    QCloseEvent closing;
    // The close event is sent straight to the screen; it is accepted because no run is under way.
    QCoreApplication::sendEvent(screen.get(), &closing);
    EXPECT_TRUE(closing.isAccepted()) << "no run is under way";
}

// The whole road: the side button opens the screen, the user picks the first
// bimester and a folder and generates; "Sair" pressed during the run is
// refused. The same files come whether the run reads its statements side by
// side or, switched off for the process, one after the other.
class MainWindowRoadTest : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        // The false case switches reads to one after the other through the environment. TearDown
        // unsets the variable in both cases, so no later test inherits it.
        if (!GetParam())
            qputenv("MERU_SEQUENTIAL_READS", "1");
    }
    void TearDown() override
    {
        qunsetenv("MERU_SEQUENTIAL_READS");
        FolderPicker::install({});
    }
};

INSTANTIATE_TEST_SUITE_P(Reads, MainWindowRoadTest, ::testing::Values(true, false),
                         [](const auto &info) { return info.param ? "SideBySide" : "OneAfterTheOther"; });

TEST_P(MainWindowRoadTest, GeneratesFromTheMainWindow)
{
    BimonthlyFixture f;
    f.openModule();
    TfrmPrincipalSIOPS2019 window({QStringLiteral("siops")});
    wireScreens(window);
    window.show();
    RecordingMessageService::current().clear();

    window.spGeraBim->click();
    ASSERT_NE(frmGerarBimestral, nullptr);
    QPointer<TfrmGerarBimestral> opened = frmGerarBimestral;
    // The module must follow the variable: side by side unless it is set.
    EXPECT_EQ(frmGerarBimestral->dataModule().readsSideBySide, GetParam());
    EXPECT_EQ(window.visibleActiveChild(), frmGerarBimestral);
    frmGerarBimestral->dataModule().decimalSeparator = QStringLiteral(",");
    // The picker returns the output folder without its last '/'. The screen puts the separator
    // back, so the files land in that folder.
    FolderPicker::install([&](QWidget *, const QString &, const QString &) { return f.output().chopped(1); });
    frmGerarBimestral->cboReferencia->setCurrentIndex(0);
    frmGerarBimestral->btnAbrir->click();

    bool wasRunning = false;
    QTimer::singleShot(0, &window, [&] {
        wasRunning = frmGerarBimestral && frmGerarBimestral->running();
        window.SpeedButton1->click();
    });
    frmGerarBimestral->btnGeraArq->click();

    EXPECT_TRUE(wasRunning);
    ASSERT_FALSE(opened.isNull());
    EXPECT_EQ(RecordingMessageService::current().texts(),
              (QStringList{QStringLiteral("Aguarde o término da geração dos arquivos!"), kSucesso}));
    const std::pair<QString, QString> files[] = {{Impt::revenue, QStringLiteral("b1/receita.IMPT")},
                                                 {Impt::expense(3, 12), QStringLiteral("b1/3_12.IMPT")},
                                                 {Impt::expense(4, 12), QStringLiteral("b1/4_12.IMPT")},
                                                 {Impt::expense(5, 11), QStringLiteral("b1/5_11.IMPT")},
                                                 {Impt::expense(7, 13), QStringLiteral("b1/7_13.IMPT")}};
    for (const auto &[name, golden] : files)
        EXPECT_EQ(f.outputFile(QStringLiteral("1º_Bimestre_") + name), BimonthlyFixture::golden(golden))
            << golden.toStdString();
    EXPECT_EQ(f.outputFiles().size(), 5);
    EXPECT_EQ(opened->lstStatus->topLevelItemCount(), 5);

    window.SpeedButton1->click(); // no run now: the screen closes
    EXPECT_EQ(frmGerarBimestral, nullptr);
}

// A click reaches the main window whenever the run lets events through (its
// error boxes let every event through). No entry may close or free the screen
// while its run uses it: each is refused with the notice and the run ends well.
TEST_F(BimonthlyScreenTest, NoEntryClosesTheScreenDuringARun)
{
    BimonthlyFixture f;
    f.openModule();
    TfrmPrincipalSIOPS2019 window({QStringLiteral("siops"), QStringLiteral("x"), QStringLiteral("design")});
    wireScreens(window);
    window.show();
    window.spGeraBim->click();
    ASSERT_NE(frmGerarBimestral, nullptr);
    QPointer<TfrmGerarBimestral> opened = frmGerarBimestral;
    opened->dataModule().decimalSeparator = QStringLiteral(",");
    opened->cboReferencia->setCurrentIndex(0);
    opened->edCaminho->setText(f.output());
    RecordingMessageService::current().clear();

    // Every way the main window could close or replace the screen, each pressed from inside the
    // run in this order.
    const std::pair<const char *, std::function<void()>> entries[] = {
        {"bimonthly button", [&] { window.spGeraBim->click(); }},
        {"revenue relating", [&] { window.Relacionamentoda1->trigger(); }},
        {"expense relating", [&] { window.RelacionamentodaDespesaAdmDireta1->trigger(); }},
        {"reports", [&] { window.Relatrio20181->trigger(); }},
        {"annual", [&] { window.spGeraAnual->click(); }},
        {"conversion", [&] { window.ConversoXML1->trigger(); }},
        {"Sair", [&] { window.SpeedButton1->click(); }},
        {"FECHA_FORM", [&] { dm->FECHA_FORM(frmGerarBimestral); }},
        {"closing the main window", [&] { window.close(); }},
    };
    QStringList freedBy;
    bool wasRunning = false;
    QTimer::singleShot(0, &window, [&] {
        wasRunning = opened && opened->running();
        for (const auto &[name, press] : entries) {
            press();
            // Deferred deletions are carried out at once, so a deleteLater from an entry would
            // show right away as a null pointer. The first entry that frees or hides the screen is
            // recorded, and the loop stops there.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            if (opened.isNull() || !opened->isVisible()) {
                freedBy << QString::fromUtf8(name);
                return;
            }
        }
    });
    opened->btnGeraArq->click();

    EXPECT_TRUE(wasRunning);
    EXPECT_EQ(freedBy, QStringList());
    ASSERT_FALSE(opened.isNull());
    // The notice is expected once for each of the nine entries, then the success box: ten texts in
    // all.
    QStringList expected(std::size(entries), kAguarde);
    expected << kSucesso;
    EXPECT_EQ(RecordingMessageService::current().texts(), expected);
    EXPECT_EQ(f.outputFiles().size(), 5);
    // After the run the screen is still the visible active child, and the main window is still
    // open.
    EXPECT_EQ(window.visibleActiveChild(), opened.data());
    EXPECT_TRUE(window.isVisible());
}

// Esc typed in a control of the screen is not meant for the main window; typed
// on the main window itself, it closes it.
TEST_F(BimonthlyScreenTest, EscInTheScreensControlsLeavesTheProgramOpen)
{
    BimonthlyFixture f;
    f.openModule();
    TfrmPrincipalSIOPS2019 window({QStringLiteral("siops")});
    wireScreens(window);
    window.show();
    window.spGeraBim->click();
    ASSERT_NE(frmGerarBimestral, nullptr);
    // The window must be active so the key clicks below are delivered as a user's keys would be.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // Escape is tried in two different controls: the folder line edit and the status tree.
    for (QWidget *control :
         {static_cast<QWidget *>(frmGerarBimestral->edCaminho), static_cast<QWidget *>(frmGerarBimestral->lstStatus)}) {
        control->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), control);
        QTest::keyClick(control, Qt::Key_Escape);
        EXPECT_TRUE(window.isVisible()) << control->metaObject()->className();
        EXPECT_NE(frmGerarBimestral, nullptr);
    }

    window.SpeedButton1->click();
    EXPECT_EQ(frmGerarBimestral, nullptr);
    QWidget *focused = QApplication::focusWidget();
    // After "Sair" frees the screen there may be no focus widget at all, so Escape then goes to
    // the window itself.
    QTest::keyClick(focused ? focused : &window, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
}

TEST(BimonthlyFolderTest, FolderPartEndsAtTheLastSeparatorOrDriveColon)
{
    // The folder part ends at the last backslash, slash or drive colon: "C:arquivo" gives "C:". A
    // path that ends in a separator is kept whole. Text with no separator, or no text at all,
    // gives an empty folder.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("C:\\SIOPS\\arquivo"), QStringLiteral("C:\\SIOPS\\")},
        {QStringLiteral("C:arquivo"), QStringLiteral("C:")},
        {QStringLiteral("\\\\SRV\\SIOPS\\"), QStringLiteral("\\\\SRV\\SIOPS\\")},
        {QStringLiteral("/srv/siops"), QStringLiteral("/srv/")},
        {QStringLiteral("arquivo"), QString()},
        {QString(), QString()},
    };
    for (const auto &[text, folder] : cases)
        EXPECT_EQ(TfrmGerarBimestral::folderOf(text), folder) << text.toStdString();
}

} // namespace
