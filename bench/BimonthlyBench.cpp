// Figures of the bimonthly generation over a large synthetic municipality:
// a sixth-bimester run (revenue and all expense files) through the dataset
// layer against the same statements executed and fully fetched through the
// Firebird client alone, and the peak memory of the process.
//
// Usage: bimonthly_bench [WORK_FOLDER]   (a temporary folder by default)
#include <cstdio>
#include <functional>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include "data/BaseDados.h"
#include "data/Tdm.h"
#include "db/Query.h"
#include "platform/ExecutableInfo.h"
#include "platform/MessageService.h"
#include "siops/export/TdmGeraBimestral.h"
#include "BenchTools.h"
#include "SyntheticMunicipality.h"

namespace {

// Answers every box with its first button and remembers the last text.
class SilentMessages : public MessageService
{
public:
    MessageButton show(const MessageRequest &request) override
    {
        last = request.text;
        return ButtonOk;
    }
    QString last;
};

// The statements of a sixth-bimester run, executed and read to the end by the client alone.
long fetchDirectly(const TdmGeraBimestral &module, bool show)
{
    long values = 0;
    auto fetch = [&](db::Connection &connection, const QString &sql) { values += fetchAll(connection, sql, show); };
    fetch(dm->Conexao, module.sqlReceita());
    fetch(dm->ConexaoSeg, module.sqlReceitaSEG());
    fetch(dm->Conexao, module.sqlDespesa());
    fetch(dm->Conexao, module.sqlRestos());
    fetch(dm->ConexaoSeg, module.sqlDespesaSEG());
    fetch(dm->Conexao, QStringLiteral("SELECT SIOPS_FONTE FROM CADCLI"));
    return values;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir temporary;
    const QString work = argc > 1 ? QDir(QString::fromLocal8Bit(argv[1])).absolutePath() : temporary.path();
    ExecutableInfo::overrideFor(work, QStringLiteral("siops"));
    SyntheticMunicipality::install(work, QStringLiteral(MERU_FIXTURES_DIR));

    SilentMessages messages;
    MessageService::install(&messages);
    Tdm module;
    ANO_EXERCICIO = 2019;
    QDir().mkpath(work + QStringLiteral("/out"));
    TdmGeraBimestral gera;
    gera.CAMINHO_ARQUIVO = work + QStringLiteral("/out/");
    gera.BIMESTRE_REF = QStringLiteral("6º_Bimestre_");
    gera.DATA_INICIAL = QStringLiteral("01.01.2019");
    gera.DATA_FINAL = QStringLiteral("31.12.2019");

    double bestDirect = 1e9;
    double bestRun = 1e9;
    long values = 0;
    for (int round = 0; round < 3; ++round) {
        bestDirect = std::min(bestDirect, seconds([&] { values = fetchDirectly(gera, round == 0); }));
        bestRun = std::min(bestRun, seconds([&] { gera.CALCULA_ARQUIVO(); }));
        if (messages.last != QLatin1String("Arquivos Gerados Com Sucesso!")) {
            std::printf("run failed: %s\n", qPrintable(messages.last));
            return 1;
        }
    }
    const int files = QDir(work + QStringLiteral("/out")).entryList(QDir::Files).size();
    std::printf("values fetched by the statements: %ld; files written: %d\n", values, files);
    std::printf("statements through the client alone: %.3f s (best of 3)\n", bestDirect);
    std::printf("sixth-bimester run:                  %.3f s (best of 3)\n", bestRun);
    std::printf("ratio: %.3f (limit 1.10)\n", bestRun / bestDirect);
    std::printf("peak memory (VmHWM): %.1f MB (limit 200 MB)\n", peakMemoryKb() / 1024.0);
    MessageService::install(nullptr);
    return 0;
}
