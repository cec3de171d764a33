// Figures of the annual generation over the large synthetic municipality: a
// consolidated run of the screen (revenue, expense and sub-function files),
// with the statements of its passes read one after the other and side by side
// (the files of both must be the same), against its statements executed and
// fully fetched through the Firebird client alone, the peak memory of the
// process, and how the run grows with the length of a code list (every list
// row is looked up in the year's and the next year's data).
//
// Usage: annual_bench [WORK_FOLDER]   (a temporary folder by default)
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QLineEdit>
#include <QCheckBox>
#include <QPushButton>
#include <QTemporaryDir>

#include "data/BaseDados.h"
#include "data/Tdm.h"
#include "platform/ExecutableInfo.h"
#include "siops/export/AnnualGeneration.h"
#include "siops/export/TfrmGerarAnual.h"

#include "BenchTools.h"
#include "SilentMessages.h"
#include "SyntheticMunicipality.h"

namespace {

const QString kSuccess = QStringLiteral("Arquivos Gerados Com Sucesso!");

// The statements of a consolidated run, executed and read to the end by the client alone.
long fetchDirectly(bool show)
{
    long values = 0;
    auto fetch = [&](db::Connection &connection, const QString &sql, int year) {
        std::map<QString, QVariant> dates;
        if (year)
            dates = {{QStringLiteral("DATAINI"), QDate(year, 1, 1)}, {QStringLiteral("DATAFIM"), QDate(year, 12, 31)}};
        values += BenchTools::fetchAll(connection, sql, dates, show);
    };
    fetch(dm->Conexao, AnnualGeneration::revenueCountSql(QStringLiteral("2019")), 0);
    fetch(dm->Conexao, AnnualGeneration::expenseCountSql(), 0);
    for (int pass = 1; pass <= 6; ++pass) {
        const bool nextYear = pass % 2 == 0;
        fetch(nextYear ? dm->ConexaoSeg : dm->Conexao, AnnualGeneration::passSql(pass, false), nextYear ? 2020 : 2019);
    }
    return values;
}

// The screen filled in for a consolidated run into out.
void fillIn(TfrmGerarAnual &screen, const QString &out)
{
    screen.show();
    screen.edCaminho->setText(out);
    screen.edIBGE->setText(QStringLiteral("1234567"));
    screen.edVersao->setText(QStringLiteral("2.1.3"));
    screen.edEmpresa->clear();
    screen.generation().locale = QLocale(QLocale::Portuguese, QLocale::Brazil);
}

// Presses "Gerar Arquivos" and ends the program when the run does not succeed.
void run(TfrmGerarAnual &screen, SilentMessages &messages)
{
    messages.texts.clear();
    screen.btnGeraArq->click();
    if (messages.last() != kSuccess) {
        std::printf("run failed: %s\n", qPrintable(messages.texts.join(QStringLiteral(" | "))));
        std::exit(1);
    }
}

// The consolidated run on the large municipality, its statements read one
// after the other and side by side, against its statements alone; false when
// the two runs wrote different files.
bool consolidatedRun(const QString &work, SilentMessages &messages)
{
    ExecutableInfo::overrideFor(work, QStringLiteral("siops"));
    SyntheticMunicipality::build(work);

    Tdm module;
    ANO_EXERCICIO = 2019;
    const QString sequentialFolder = work + QStringLiteral("/out-sequential/");
    const QString parallelFolder = work + QStringLiteral("/out-parallel/");
    TfrmGerarAnual screen;
    fillIn(screen, sequentialFolder);
    // The run into a folder of its own, its statements read one after the other or side by side.
    auto timedRun = [&](bool parallel) {
        const QString out = parallel ? parallelFolder : sequentialFolder;
        QDir().mkpath(out);
        screen.edCaminho->setText(out);
        screen.generation().readsSideBySide = parallel;
        return BenchTools::seconds([&] { run(screen, messages); });
    };
    double bestDirect = 1e9;
    double bestSequential = 1e9;
    double bestParallel = 1e9;
    long values = 0;
    for (int round = 0; round < 3; ++round) {
        bestDirect = std::min(bestDirect, BenchTools::seconds([&] { values = fetchDirectly(round == 0); }));
        bestSequential = std::min(bestSequential, timedRun(false));
        bestParallel = std::min(bestParallel, timedRun(true));
    }
    const int files = QDir(sequentialFolder).entryList(QDir::Files).size();
    const int different = BenchTools::differentFiles(sequentialFolder, parallelFolder);
    std::printf("values fetched by the statements: %ld; files written: %d, %d of them different between the two runs\n",
                values, files, different);
    std::printf("statements through the client alone:              %.3f s (best of 3)\n", bestDirect);
    std::printf("consolidated annual run, one statement at a time: %.3f s (best of 3)\n", bestSequential);
    std::printf("consolidated annual run, statements side by side: %.3f s (best of 3)\n", bestParallel);
    std::printf("one at a time / client alone: %.3f (limit 1.10)\n", bestSequential / bestDirect);
    std::printf("side by side / client alone:  %.3f (limit 1.10)\n", bestParallel / bestDirect);
    std::printf("side by side / one at a time: %.3f\n", bestParallel / bestSequential);
    std::printf("peak memory (VmHWM): %.1f MB (limit 200 MB)\n", BenchTools::peakMemoryKb() / 1024.0);
    return different == 0;
}

// Revenue runs whose every list row is looked up in the year's and the next
// year's data, half of them found, over growing numbers of codes: the time a
// list row stays the same when the matching is linear.
void growingLists(const QString &work, SilentMessages &messages)
{
    std::printf("revenue codes in the data, list rows, run time, time per list row:\n");
    for (int codes : {2000, 20000, 100000}) {
        const QString folder = work + QStringLiteral("/codes%1").arg(codes);
        ExecutableInfo::overrideFor(folder, QStringLiteral("siops"));
        SyntheticMunicipality::buildManyRevenueCodes(folder, codes);
        Tdm module;
        const QString out = folder + QStringLiteral("/out/");
        QDir().mkpath(out);
        QDir().mkpath(folder + QStringLiteral("/MERU_8/ARQ2019"));
        TfrmGerarAnual screen;
        fillIn(screen, out);
        screen.chDespesas->setChecked(false);
        double best = 1e9;
        for (int round = 0; round < 3; ++round)
            best = std::min(best, BenchTools::seconds([&] { run(screen, messages); }));
        const int rows = 2 * codes + 1;
        std::printf("  %7d %7d  %7.3f s  %6.2f us\n", codes, rows, best, best * 1e6 / rows);
    }
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir temporary;
    const QString work = BenchTools::workFolder(argc, argv, temporary);
    SilentMessages messages;
    MessageService::install(&messages);
    const bool same = consolidatedRun(work + QStringLiteral("/large"), messages);
    growingLists(work, messages);
    MessageService::install(nullptr);
    return same ? 0 : 1;
}
