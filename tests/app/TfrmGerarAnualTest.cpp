/*
 * Drives the annual generation screen on a demo installation through the main window. It starts
 * with the hidden side button that opens the screen and ends with checks on the three files the
 * screen writes. During the run, a zero-delay timer fires inside the run's own event processing
 * and presses "Sair", which must be refused while the run goes on. The screen is held through a
 * QPointer, so its freeing shows as a null pointer. The helper lines reads a generated file as
 * Windows-1252 text split into CRLF-ended lines.
 */
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "data/Tdm.h"
#include "platform/Win1252.h"
#include "siops/common/GenerationProgress.h"
#include "siops/export/AnnualGeneration.h"
#include "siops/export/TfrmGerarAnual.h"
#include "siops/export/TfrmGerarBimestral.h"
#include "siops/shell/TfrmPrincipalSIOPS2019.h"
#include "siops/support/ScratchCurrentFolder.h"
#include "support/DemoInstallation.h"
#include "support/RecordingMessageService.h"
#include "support/TestInstallation.h"
#include "ScreenWiring.h"

namespace {

QStringList lines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("<missing>")};
    // A file ending in CRLF leaves an empty last piece, which is removed: "a\r\nb\r\n" gives
    // ["a","b",""], then ["a","b"]. A missing file reads as the single line "<missing>", so the
    // counts below fail in plain sight.
    QStringList result = Win1252::decode(file.readAll()).split(QStringLiteral("\r\n"));
    if (result.last().isEmpty())
        result.removeLast();
    return result;
}

// The whole road on the demo installation: the hidden "ANUAL" button, made
// visible here, closes the open screen and opens the annual one; the user
// fills it in and generates the three files of the consolidated data, while
// "Sair" pressed during the run is refused.
TEST(AnnualScreenOnTheDemo, GeneratesFromTheHiddenSideButton)
{
    // The screen saves its expense work dataset in the current folder when it goes.
    ScratchCurrentFolder cwd;
    TestInstallation install;
    installDemo(install);
    QTemporaryDir output;
    Tdm module;
    // No data module is opened by hand here; the Tdm above is the one in use.
    TfrmPrincipalSIOPS2019 window({QStringLiteral("siops")});
    wireScreens(window);
    window.show();
    EXPECT_FALSE(window.RzGroup4->isVisibleTo(&window));

    // The bimonthly screen is opened first so the test can see the annual button close it:
    // frmGerarBimestral must be null afterwards.
    window.spGeraBim->click();
    ASSERT_NE(frmGerarBimestral, nullptr);
    window.RzGroup4->show();
    window.spGeraAnual->click();
    EXPECT_EQ(frmGerarBimestral, nullptr);
    ASSERT_NE(frmGerarAnual, nullptr);
    QPointer<TfrmGerarAnual> screen = frmGerarAnual;
    EXPECT_EQ(window.visibleActiveChild(), screen.data());
    // Either the screen itself or the widget holding it may carry the maximized state.
    EXPECT_TRUE(screen->isMaximized() || screen->parentWidget()->isMaximized());

    // Fixing the locale keeps the numbers in the files the same whatever the machine's locale is.
    screen->generation().locale = QLocale(QLocale::Portuguese, QLocale::Brazil);
    screen->edCaminho->setText(output.path() + QLatin1Char('/'));
    screen->edIBGE->setText(QStringLiteral("5203609"));
    screen->edVersao->setText(QStringLiteral("2.1.3"));
    RecordingMessageService::current().clear();
    bool wasRunning = false;
    QTimer::singleShot(0, &window, [&] {
        wasRunning = screen && screen->running();
        window.SpeedButton1->click();
    });
    screen->btnGeraArq->click();

    EXPECT_TRUE(wasRunning);
    ASSERT_FALSE(screen.isNull());
    // The order matters: first the refusal of "Sair", then the success box at the run's end.
    EXPECT_EQ(RecordingMessageService::current().texts(),
              (QStringList{QStringLiteral("Aguarde o término da geração dos arquivos!"),
                           QStringLiteral("Arquivos Gerados Com Sucesso!")}));
    // The status list ends with six rows, and each must be in the Written state.
    ASSERT_EQ(screen->lstStatus->topLevelItemCount(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(screen->progress->rowState(i), RunProgress::RowState::Written) << i;

    const QString folder = output.path() + QLatin1Char('/');
    // Only these three files may exist, listed by name.
    EXPECT_EQ(QDir(output.path()).entryList(QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("EXP_01_M5203609Despesa_Adm_Direta.IMPT"),
                           QStringLiteral("EXP_03_M5203609Receita_Adm_Direta.IMPT"),
                           QStringLiteral("EXP_05_M5203609SubFuncao_Adm_Direta.IMPT")}));
    const QStringList revenue = lines(folder + QStringLiteral("EXP_03_M5203609Receita_Adm_Direta.IMPT"));
    EXPECT_GE(revenue.size(), 16);
    for (const QString &line : revenue) {
        // Each revenue line must hold exactly 7 semicolons, start with the "03;" code and contain
        // the budget label.
        EXPECT_EQ(line.count(QLatin1Char(';')), 7) << line.toStdString();
        EXPECT_TRUE(line.startsWith(QLatin1String("03;"))) << line.toStdString();
        EXPECT_TRUE(line.contains(QStringLiteral("<]:-(Receita Orçada 2020);"))) << line.toStdString();
    }
    QStringList subfuncoes;
    for (const QString &line : lines(folder + QStringLiteral("EXP_05_M5203609SubFuncao_Adm_Direta.IMPT"))) {
        EXPECT_EQ(line.count(QLatin1Char(';')), 9) << line.toStdString();
        // The second field is taken: a line "05;122;..." gives "122". The codes are kept in file
        // order and compared as a list.
        subfuncoes << line.section(QLatin1Char(';'), 1, 1);
    }
    EXPECT_EQ(subfuncoes, (QStringList{"122", "301", "302", "303", "304", "305", "306"}));
    EXPECT_GE(lines(folder + QStringLiteral("EXP_01_M5203609Despesa_Adm_Direta.IMPT")).size(), 10);

    window.SpeedButton1->click(); // no run now: the screen closes and is freed
    // The QPointer turning null shows the screen object was freed, not just hidden.
    EXPECT_TRUE(screen.isNull());
    EXPECT_EQ(frmGerarAnual, nullptr);
    // The current folder holds only the expense XML the screen saved as it went.
    EXPECT_EQ(cwd.entries(), QStringList{QStringLiteral("IMPORTAR_DESPESA_SIOPS.XML")});
}

} // namespace
