// Figures of the bimonthly generation over a large synthetic municipality:
// a sixth-bimester run (revenue and all expense files) through the dataset
// layer, with its statements read one after the other and side by side (the
// files of both must be the same), against the same statements executed and
// fully fetched through the Firebird client alone, and the peak memory of the
// process. The run is also made with the screen's status list shown, as the
// user sees it; the run's status updates are replayed on that list without
// the data, and the list, filled with the run's file names, is painted over
// and over: what the screen adds to a run, and what a repaint of it costs.
//
// Usage: bimonthly_bench [WORK_FOLDER [REVENUE_CODES]]
// (a temporary folder and the synthetic municipality's 60 revenue codes by default)
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "components/TEvXPStyle.h"
#include "components/WidgetTag.h"
#include "data/BaseDados.h"
#include "data/Tdm.h"
#include "platform/ExecutableInfo.h"
#include "siops/common/GenerationProgress.h"
#include "siops/export/TdmGeraBimestral.h"

#include "BenchTools.h"
#include "SilentMessages.h"
#include "SyntheticMunicipality.h"

namespace {

// The statements of a sixth-bimester run, executed and read to the end by the
// client alone; longest: the time of the slowest of them, below which no run
// reading them side by side can go.
long fetchDirectly(const TdmGeraBimestral &module, bool show, double &longest)
{
    longest = 0;
    long values = 0;
    auto fetch = [&](db::Connection &connection, const QString &sql) {
        longest =
            std::max(longest, BenchTools::seconds([&] { values += BenchTools::fetchAll(connection, sql, {}, show); }));
    };
    fetch(dm->Conexao, module.sqlReceita());
    fetch(dm->ConexaoSeg, module.sqlReceitaSEG());
    fetch(dm->Conexao, module.sqlDespesa());
    fetch(dm->Conexao, module.sqlRestos());
    fetch(dm->ConexaoSeg, module.sqlDespesaSEG());
    fetch(dm->Conexao, QStringLiteral("SELECT SIOPS_FONTE FROM CADCLI"));
    return values;
}

// The seconds one paint of the status list takes, the best of three batches.
double paintTime(QTreeWidget &list)
{
    constexpr int kPaints = 200;
    QImage target(list.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    const auto paint = [&] {
        for (int i = 0; i < kPaints; ++i)
            list.viewport()->render(&target);
    };
    double best = 1e9;
    for (int batch = 0; batch < 3; ++batch)
        best = std::min(best, BenchTools::seconds(paint));
    return best / kPaints;
}

// The seconds the status updates of a run take on the shown list, replayed
// without the data (the best of three): what the screen adds to a run.
double replayTime(GenerationProgress &panel, const QStringList &names)
{
    RunProgress &progress = panel;
    const auto replay = [&] {
        for (const QString &name : names) {
            progress.beginRow(name);
            progress.setStatusText(name);
            progress.letScreenRepaint();
            progress.endRow(RunProgress::RowState::Written, std::nullopt);
            progress.letScreenRepaint();
        }
    };
    double best = 1e9;
    for (int round = 0; round < 3; ++round) {
        panel.clear();
        best = std::min(best, BenchTools::seconds(replay));
    }
    return best;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir temporary;
    const QString work = BenchTools::workFolder(argc, argv, temporary);
    ExecutableInfo::overrideFor(work, QStringLiteral("siops"));

    const int revenueCodes = argc > 2 ? std::atoi(argv[2]) : SyntheticMunicipality::defaultRevenueCodes;
    if (revenueCodes < 1 || revenueCodes > SyntheticMunicipality::revenueRecords) {
        std::printf("REVENUE_CODES must be between 1 and %d\n", SyntheticMunicipality::revenueRecords);
        return 2;
    }
    SyntheticMunicipality::build(work, revenueCodes);

    SilentMessages messages;
    MessageService::install(&messages);
    Tdm module;
    ANO_EXERCICIO = 2019;
    TdmGeraBimestral bimonthly;
    bimonthly.BIMESTRE_REF = QStringLiteral("6º_Bimestre_");
    bimonthly.DATA_INICIAL = QStringLiteral("01.01.2019");
    bimonthly.DATA_FINAL = QStringLiteral("31.12.2019");
    const QString sequentialFolder = work + QStringLiteral("/out-sequential/");
    const QString parallelFolder = work + QStringLiteral("/out-parallel/");
    // The bimonthly screen's progress panel, at the screen's size, inside a
    // window in the program's skin, as on the screen.
    QWidget window;
    window.resize(952, 480);
    (new TEvXPStyle(&window))->setSkipTag(kSkipTag);
    auto &panel =
        *new GenerationProgress({{QStringLiteral("Arquivo Gerado"), 440}, {QStringLiteral("Data"), 80}}, &window);
    panel.resize(window.size());
    window.show();
    // The run into a folder of its own, its statements read one after the other
    // or side by side; shown: its progress goes to the panel.
    auto run = [&](bool parallel, bool shown = false) {
        const QString out = parallel ? parallelFolder : sequentialFolder;
        QDir().mkpath(out);
        bimonthly.CAMINHO_ARQUIVO = out;
        bimonthly.readsSideBySide = parallel;
        if (shown)
            panel.clear();
        bimonthly.tela = shown ? &panel : nullptr;
        const double time = BenchTools::seconds([&] { bimonthly.CALCULA_ARQUIVO(); });
        bimonthly.tela = nullptr;
        if (messages.last() != QLatin1String("Arquivos Gerados Com Sucesso!")) {
            std::printf("run failed: %s\n", qPrintable(messages.last()));
            std::exit(1);
        }
        return time;
    };

    double bestDirect = 1e9;
    double bestLongest = 1e9;
    double bestSequential = 1e9;
    double bestParallel = 1e9;
    double bestShown = 1e9;
    long values = 0;
    for (int round = 0; round < 3; ++round) {
        double longest = 0;
        bestDirect =
            std::min(bestDirect, BenchTools::seconds([&] { values = fetchDirectly(bimonthly, round == 0, longest); }));
        bestLongest = std::min(bestLongest, longest);
        bestSequential = std::min(bestSequential, run(false));
        bestParallel = std::min(bestParallel, run(true));
        bestShown = std::min(bestShown, run(true, true));
    }
    QStringList names;
    for (int row = 0; row < panel.lstStatus()->topLevelItemCount(); ++row)
        names << panel.lstStatus()->topLevelItem(row)->text(0);
    const double replay = replayTime(panel, names);
    const double paint = paintTime(*panel.lstStatus());
    const int files = QDir(sequentialFolder).entryList(QDir::Files).size();
    const int different = BenchTools::differentFiles(sequentialFolder, parallelFolder);
    std::printf("values fetched by the statements: %ld; files written: %d, %d of them different between the two runs\n",
                values, files, different);
    std::printf("statements through the client alone:          %.3f s (best of 3)\n", bestDirect);
    std::printf("the slowest statement alone:                   %.3f s (best of 3)\n", bestLongest);
    std::printf("sixth-bimester run, one statement at a time:  %.3f s (best of 3)\n", bestSequential);
    std::printf("sixth-bimester run, statements side by side:  %.3f s (best of 3)\n", bestParallel);
    std::printf("sixth-bimester run, side by side, list shown: %.3f s (best of 3)\n", bestShown);
    std::printf("one at a time / client alone: %.3f (limit 1.10)\n", bestSequential / bestDirect);
    std::printf("side by side / one at a time: %.3f (limit 0.75; the slowest statement alone makes %.3f)\n",
                bestParallel / bestSequential, bestLongest / bestSequential);
    std::printf("side by side with the list shown / one at a time: %.3f\n", bestShown / bestSequential);
    std::printf("the run's %lld status updates on the shown list, without the data: %.3f s (best of 3)\n",
                static_cast<long long>(names.size()), replay);
    std::printf("one paint of the status list (%lld rows): %.3f ms\n", static_cast<long long>(names.size()),
                paint * 1000);
    std::printf("peak memory (VmHWM): %.1f MB (limit 250 MB)\n", BenchTools::peakMemoryKb() / 1024.0);
    MessageService::install(nullptr);
    return different == 0 ? 0 : 1;
}
