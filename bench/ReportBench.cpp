// Figures of the sixth-bimester SIOPS reports over the large synthetic
// municipality of the bimonthly benchmark: from "&Imprimir" in the report
// dialog to the laid-out document reaching the preview, with the report's
// statements (relation checks, fund-source setting, unpaid commitments, the
// next year's and this year's rows) read one after the other and side by side
// (the documents of both must be the same), against the same statements
// executed and fully fetched through the Firebird client alone; and the peak
// memory of the process.
//
// Usage: report_bench [WORK_FOLDER]   (a temporary folder by default)
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include "data/BaseDados.h"
#include "data/Tdm.h"
#include "db/Query.h"
#include "platform/ExecutableInfo.h"
#include "platform/MessageService.h"
#include "report/ReportDocument.h"
#include "report/gui/ReportPresenter.h"
#include "siops/reports/BimesterList.h"
#include "siops/reports/TdmRelatorio.h"
#include "siops/reports/TfrmRelSiops.h"
#include "BenchTools.h"
#include "SyntheticMunicipality.h"

namespace {

class SilentMessages : public MessageService
{
public:
    MessageButton show(const MessageRequest &request) override
    {
        std::printf("message: %s\n", qPrintable(request.text.left(120)));
        shown = true;
        return ButtonOk;
    }
    bool shown = false;
};

// Takes the laid-out document where the preview would open, and notes its size
// and a digest of what its pages show.
class CountingPresenter : public ReportPresenter
{
public:
    void present(const ReportDocument &document, const ReportSettings &) override
    {
        pages = document.pageCount();
        items = 0;
        QCryptographicHash hash(QCryptographicHash::Sha1);
        for (const ReportPage &page : document.pages) {
            items += page.items.size();
            for (const PageItem &item : page.items) {
                const QRectF &r = item.rect;
                hash.addData(QStringLiteral("%1|%2|%3|%4|%5|%6\n")
                                 .arg(static_cast<int>(item.kind))
                                 .arg(r.x())
                                 .arg(r.y())
                                 .arg(r.width())
                                 .arg(r.height())
                                 .arg(item.text)
                                 .toUtf8());
            }
        }
        digest = hash.result();
    }
    int pages = 0;
    qsizetype items = 0;
    QByteArray digest;
};

// The report's statements, executed and read to the end by the client alone.
long fetchDirectly(const TdmRelatorio &module, bool expense, bool show)
{
    long values = 0;
    const std::map<QString, QVariant> period{{QStringLiteral("DATAINI"), module.dataIni},
                                             {QStringLiteral("DATAFIM"), module.dataFim}};
    auto fetch = [&](db::Connection &connection, const QString &sql, bool withPeriod) {
        values += BenchTools::fetchAll(connection, sql, withPeriod ? period : std::map<QString, QVariant>{}, show);
    };
    const QString accounts = expense ? TdmRelatorio::sqlExpenseAccounts() : TdmRelatorio::sqlRevenueAccounts();
    fetch(dm->Conexao, accounts, false);
    fetch(dm->ConexaoSeg, accounts, false);
    if (expense) {
        fetch(dm->Conexao, QStringLiteral("SELECT SIOPS_FONTE FROM CADCLI"), false);
        fetch(dm->Conexao, TdmRelatorio::sqlRestos(), false);
        fetch(dm->ConexaoSeg, module.sqlDespesaSEG(), false);
        fetch(dm->Conexao, module.sqlDespesa(true), true);
    } else {
        fetch(dm->ConexaoSeg, module.sqlReceitaSEG(), false);
        fetch(dm->Conexao, module.sqlReceita(true), true);
    }
    return values;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir temporary;
    const QString work = BenchTools::workFolder(argc, argv, temporary);
    ExecutableInfo::overrideFor(work, QStringLiteral("siops"));
    SyntheticMunicipality::build(work);

    SilentMessages messages;
    MessageService::install(&messages);
    CountingPresenter presenter;
    ReportPresenter::install(&presenter);
    Tdm module;
    ANO_EXERCICIO = 2019;
    BASE_SEGUINTE_OK = true;
    TfrmRelSiops dialog;
    dialog.cboReferencia->setCurrentIndex(5);

    bool different = false;
    for (const bool expense : {true, false}) {
        // The revenue statement's sub-selects make it slow: fewer rounds.
        const int rounds = expense ? 7 : 2;
        (expense ? dialog.rbExpense : dialog.rbRevenue)->setChecked(true);
        double bestDirect = 1e9;
        double bestSequential = 1e9;
        double bestParallel = 1e9;
        long values = 0;
        QByteArray digests[2];
        // The report from the button to the preview, its statements read one after the other or side by side.
        auto run = [&](bool parallel) {
            dialog.dataModule().readsSideBySide = parallel;
            presenter.pages = 0;
            const double time = BenchTools::seconds([&] { dialog.BtnImprimir->click(); });
            if (messages.shown || presenter.pages == 0) {
                std::printf("the report did not show\n");
                std::exit(1);
            }
            digests[parallel] = presenter.digest;
            return time;
        };
        std::printf("%s report, sixth bimester\n", expense ? "expense" : "revenue");
        for (int round = 0; round < rounds; ++round) {
            bestSequential = std::min(bestSequential, run(false));
            bestParallel = std::min(bestParallel, run(true));
            different = different || digests[false] != digests[true];
            bestDirect = std::min(bestDirect, BenchTools::seconds([&] {
                                      values = fetchDirectly(dialog.dataModule(), expense, round == 0);
                                  }));
        }
        std::printf("  values fetched by the statements: %ld; pages: %d; page items: %lld; the two documents %s\n",
                    values, presenter.pages, static_cast<long long>(presenter.items),
                    different ? "DIFFER" : "are the same");
        std::printf("  statements through the client alone:                       %.3f s (best of %d)\n", bestDirect,
                    rounds);
        std::printf("  from \"&Imprimir\" to the document, one statement at a time: %.3f s (best of %d)\n",
                    bestSequential, rounds);
        std::printf("  from \"&Imprimir\" to the document, statements side by side: %.3f s (best of %d)\n",
                    bestParallel, rounds);
        std::printf("  one at a time / client alone: %.3f (limit 1.10)\n", bestSequential / bestDirect);
        std::printf("  side by side / client alone:  %.3f (limit 1.10)\n", bestParallel / bestDirect);
        std::printf("  side by side / one at a time: %.3f\n", bestParallel / bestSequential);
    }
    std::printf("peak memory (VmHWM): %.1f MB (limit 250 MB)\n", BenchTools::peakMemoryKb() / 1024.0);
    ReportPresenter::install(nullptr);
    MessageService::install(nullptr);
    return different ? 1 : 0;
}
