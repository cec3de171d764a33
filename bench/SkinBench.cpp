// Painting time of the program's windows under the skin against plain Fusion,
// in one run: each scene is built twice, once with the skin and once with the
// skin deleted (its widgets then paint with Fusion), and the whole window is
// rendered over and over, the two alternating round by round. The skin should
// take at most 1.5 times as long.
//
// A scene is one line of kScenes. The scenes run on a copy of the demo
// installation.
//
// Usage: skin_bench [ROUNDS]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>

#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QStatusBar>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "ScreenWiring.h"
#include "components/TEvGauge.h"
#include "components/TEvXPStyle.h"
#include "platform/ExecutableInfo.h"
#include "platform/MessageService.h"
#include "platform/gui/MeruApplication.h"
#include "data/Tdm.h"
#include "dataset/ClientDataSet.h"
#include "siops/export/TfrmGerarBimestral.h"
#include "siops/relate/TFRelacionar.h"
#include "support/DemoInstallation.h"
#include "support/TestInstallation.h"
#include "siops/shell/TfrmPrincipalSIOPS2019.h"

namespace {

constexpr int kPaintsPerRound = 20;
const QSize kScreen(1280, 800);

class SilentMessages : public MessageService
{
public:
    MessageButton show(const MessageRequest &) override { return ButtonOk; }
};

// The widget to render, built inside the main window.
using SceneSetUp = std::function<QWidget *(TfrmPrincipalSIOPS2019 &)>;

QWidget *bimonthlyScreen(TfrmPrincipalSIOPS2019 &window)
{
    TfrmGerarBimestral *screen = nullptr;
    window.ABRE(screen);
    const QList<TEvGauge *> gauges = screen->findChildren<TEvGauge *>();
    for (TEvGauge *gauge : gauges) {
        gauge->setMaxValue(100);
        gauge->setProgress(50);
    }
    if (auto *list = screen->findChild<QTreeWidget *>())
        for (int i = 0; i < 40; ++i)
            new QTreeWidgetItem(
                list, {QStringLiteral("DESPESA_%1_10_06_Bimestre_.IMPT").arg(i), QStringLiteral("31/12/2019")});
    return &window;
}

// The code-relating dialog on its expense page, its grid a full page of categories.
QWidget *relatingDialog(TfrmPrincipalSIOPS2019 &window)
{
    auto *dialog = new TFRelacionar(&window);
    dialog->openPage(RelatingPage::Expense);
    dialog->resize(kScreen);
    dialog->show();
    ClientDataSet &categories = dialog->cdsDESPESA();
    for (int i = 0; i < 60; ++i) {
        categories.Append();
        categories.FieldByName(QStringLiteral("CATEC"))
            .setAsString(QStringLiteral("339030%1").arg(i, 2, 10, QLatin1Char('0')));
        categories.FieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("Material de consumo %1").arg(i));
        categories.FieldByName(QStringLiteral("CONTA_SIOPS_2016"))
            .setAsString(i % 3 ? QStringLiteral("3390300000") : QString());
        categories.Post();
    }
    categories.First();
    return dialog;
}

// A grid with titles and an indicator column, without the skip tag, so the
// skin draws its titles, its indicator cells and its frame: the program's own
// grids carry the tag and draw their titles themselves.
QWidget *skinnedGrid(TfrmPrincipalSIOPS2019 &window)
{
    auto *dialog = new QDialog(&window);
    auto *layout = new QVBoxLayout(dialog);
    auto *grid = new QTableWidget(60, 5, dialog);
    grid->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Descrição"),
                                     QStringLiteral("Conta SIOPS"), QStringLiteral("Fonte STN"),
                                     QStringLiteral("Valor")});
    for (int row = 0; row < grid->rowCount(); ++row) {
        grid->setItem(row, 0, new QTableWidgetItem(QStringLiteral("339030%1").arg(row, 2, 10, QLatin1Char('0'))));
        grid->setItem(row, 1, new QTableWidgetItem(QStringLiteral("Material de consumo %1").arg(row)));
        grid->setItem(row, 2, new QTableWidgetItem(QStringLiteral("3390300000")));
        grid->setItem(row, 3, new QTableWidgetItem(QStringLiteral("1.001.0000")));
        grid->setItem(row, 4, new QTableWidgetItem(QStringLiteral("1.234,56")));
    }
    grid->horizontalHeader()->setSortIndicatorShown(true);
    grid->horizontalHeader()->setSortIndicator(0, Qt::AscendingOrder);
    grid->setCurrentCell(3, 1);
    layout->addWidget(grid);
    dialog->resize(kScreen);
    dialog->show();
    return dialog;
}

struct Scene
{
    const char *name;
    SceneSetUp setUp;
};

const Scene kScenes[] = {
    {"main window with the bimonthly screen", bimonthlyScreen},
    {"code-relating dialog with a full grid page", relatingDialog},
    {"skinned grid with titles and indicator", skinnedGrid},
};

// Milliseconds per paint of the scene, one round.
double paintRound(const Scene &scene, bool skinned)
{
    TfrmPrincipalSIOPS2019 window({QStringLiteral("siops")});
    if (!skinned)
        delete window.EvXPStyle1;
    window.resize(kScreen);
    window.show();
    QWidget *target = scene.setUp(window);
    QApplication::processEvents();
    if (skinned && !window.EvXPStyle1->isHooked(window.statusBar()))
        qFatal("the skin did not take up the window: nothing to measure");
    if (auto *grid = target->findChild<QTableWidget *>(); grid && skinned && !window.EvXPStyle1->isHooked(grid))
        qFatal("the skin did not take up the grid: nothing to measure");
    QImage image(kScreen, QImage::Format_ARGB32_Premultiplied);
    target->render(&image); // lays out and fills the caches once, unmeasured
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kPaintsPerRound; ++i)
        target->render(&image);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    return std::chrono::duration<double, std::milli>(elapsed).count() / kPaintsPerRound;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    MeruApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    TestInstallation install;
    installDemo(install);
    SilentMessages messages;
    MessageService::install(&messages);
    Tdm module;

    bool withinTarget = true;
    for (const Scene &scene : kScenes) {
        double bestSkin = 1e9;
        double bestFusion = 1e9;
        for (int round = 0; round < rounds; ++round) {
            bestFusion = std::min(bestFusion, paintRound(scene, false));
            bestSkin = std::min(bestSkin, paintRound(scene, true));
        }
        const double ratio = bestSkin / bestFusion;
        withinTarget = withinTarget && ratio <= 1.5;
        std::printf("%s, %dx%d, best of %d rounds of %d paints:\n", scene.name, kScreen.width(), kScreen.height(),
                    rounds, kPaintsPerRound);
        std::printf("  plain Fusion %8.3f ms per paint\n", bestFusion);
        std::printf("  skin         %8.3f ms per paint\n", bestSkin);
        std::printf("  ratio        %8.2f (target at most 1.50)\n", ratio);
    }
    MessageService::install(nullptr);
    return withinTarget ? 0 : 1;
}
