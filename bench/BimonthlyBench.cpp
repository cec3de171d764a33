// Figures of the bimonthly generation over a large synthetic municipality:
// a sixth-bimester run (revenue and all expense files) through the dataset
// layer, with its statements read one after the other and side by side (the
// files of both must be the same), against the same statements executed and
// fully fetched through the Firebird client alone, and the peak memory of the
// process.
//
// Usage: bimonthly_bench [WORK_FOLDER]   (a temporary folder by default)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "data/BaseDados.h"
#include "data/Tdm.h"
#include "db/FirebirdRoot.h"
#include "db/Query.h"
#include "platform/ExecutableInfo.h"
#include "platform/MessageService.h"
#include "siops/export/TdmGeraBimestral.h"

namespace {

const int kRevenueRecords = 2000;
const int kRevenueEntries = 200000;
const int kExpenseRecords = 50000;
const int kCommitments = 100000;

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

double seconds(const std::function<void()> &work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

long peakMemoryKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').front().toLong();
    return -1;
}

const char *const kDecodes =
    "DECODE(MOD(:I, 10), 0, '122', 1, '301', 2, '302', 3, '303', 4, '304', 5, '305', 6, '306', 7, '392', 8, "
    "'131', '301')";
const char *const kSources =
    "DECODE(MOD(:I, 13), 0, '1.001.0000', 1, '1.211.0000', 2, '1.214.0000', 3, '1.215.0000', 4, '1.213.0000', 5, "
    "'1.220.0000', 6, '1.230.0000', 7, '1.240.0000', 8, '1.290.0000', 9, '2.001.0000', 10, '1.001.0001', 11, "
    "'1.002.0000', '1.001.0000')";

// The script that fills one year's database: revenue records with forecasts
// and entries (deductions and FUNDEB among them), expense categories and records
// of function 10, and for the current year commitments with their liquidations
// and payments.
QString fillScript(int year, bool movements)
{
    QString s = QStringLiteral("SET TERM ^ ;\n");
    s += QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN\n"
                        "INSERT INTO CADCLI (EST, MEXER, CLNT1, SIOPS_FONTE) VALUES ('GO', %1, 'Município Sintético', 'N');\n"
                        "WHILE (:I < 40) DO BEGIN\n"
                        "  INSERT INTO TABCATEC (CATEC, NOME, CONTA_SIOPS_2016) VALUES ('3390' || LPAD(:I, 2, '0'), "
                        "'Categoria ' || :I, '33' || LPAD(:I, 8, '0'));\n"
                        "  I = I + 1; END\n"
                        "I = 1;\n"
                        "WHILE (:I <= %2) DO BEGIN\n"
                        "  INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, CONTA_SIOPS_2016) VALUES (:I, MOD(:I, 5) + 1, "
                        "  CASE WHEN :I > %2 - 100 THEN '95' WHEN :I > %2 - 200 THEN '93' ELSE '11' END || LPAD(:I, 6, '0'), 'N', "
                        "  CASE WHEN :I > %2 - 200 AND :I <= %2 - 100 THEN NULL ELSE '17' || LPAD(MOD(:I, 60), 8, '0') END);\n"
                        "  INSERT INTO RECORC (FICHA, VALOR) VALUES (:I, MOD(:I * 7919, 100000) + 0.37);\n"
                        "  I = I + 1; END\n"
                        "I = 1;\n"
                        "WHILE (:I <= %3) DO BEGIN\n"
                        "  INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, FUNCAO, SUBFUNCAO, TIPO_MSC, FONTE_STN, CATEC, DOTAC) "
                        "  VALUES (:I, MOD(:I, 5) + 1, 'N', CASE WHEN MOD(:I, 10) = 9 THEN '04' ELSE '10' END, %4, "
                        "  DECODE(MOD(:I, 7), 0, 'SD', 1, NULL, 'N'), %5, '3390' || LPAD(MOD(:I / 3, 40), 2, '0'), "
                        "  MOD(:I * 31, 100000) / 10.0);\n"
                        "  I = I + 1; END\n")
             .arg(year)
             .arg(kRevenueRecords)
             .arg(kExpenseRecords)
             .arg(QLatin1String(kDecodes), QLatin1String(kSources));
    if (movements) {
        s += QStringLiteral(
                 "I = 1;\n"
                 "WHILE (:I <= %1) DO BEGIN\n"
                 "  IF (MOD(:I, 10) = 0) THEN\n"
                 "    INSERT INTO RECEIT (FICHA, FICHADEDUZ, VAREC, DTLAN) VALUES (%2 - 199 + MOD(:I, 100), "
                 "    MOD(:I, %2 - 200) + 1, -(MOD(:I, 500) + 0.5), DATEADD(MOD(:I, 365) DAY TO DATE '2019-01-01'));\n"
                 "  ELSE IF (MOD(:I, 10) = 5) THEN\n"
                 "    INSERT INTO RECEIT (FICHA, FICHADEDUZ, VAREC, DTLAN) VALUES (%2 - 99 + MOD(:I, 100), "
                 "    MOD(:I, %2 - 200) + 1, -(MOD(:I, 700) + 0.25), DATEADD(MOD(:I, 365) DAY TO DATE '2019-01-01'));\n"
                 "  ELSE\n"
                 "    INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (MOD(:I, %2 - 200) + 1, MOD(:I * 37, 10000) / 100.0 + 1, "
                 "    DATEADD(MOD(:I, 365) DAY TO DATE '2019-01-01'));\n"
                 "  I = I + 1; END\n"
                 "I = 1;\n"
                 "WHILE (:I <= %3) DO BEGIN\n"
                 "  INSERT INTO DESPES (PKEMP, EMPRESA, FICHA, CATEC, DATA, VALOR) VALUES (:I, 1, MOD(:I * 17, %4) + 1, "
                 "  '3390' || LPAD(MOD((MOD(:I * 17, %4) + 1) / 3, 40), 2, '0'), DATEADD(MOD(:I, 360) DAY TO DATE '2019-01-01'), "
                 "  MOD(:I * 13, 5000) + 0.25);\n"
                 "  IF (MOD(:I, 5) <> 0) THEN\n"
                 "    INSERT INTO DESLIQ (PKEMP, DATA, VALOR) VALUES (:I, DATEADD(MOD(:I, 360) + 3 DAY TO DATE '2019-01-01'), "
                 "    CASE WHEN MOD(:I, 4) = 0 THEN (MOD(:I * 13, 5000) + 0.25) / 2 ELSE MOD(:I * 13, 5000) + 0.25 END);\n"
                 "  IF (MOD(:I, 3) <> 0) THEN\n"
                 "    INSERT INTO DESPAG (PKEMP, DATA, VALOR) VALUES (:I, DATEADD(MOD(:I, 360) + 5 DAY TO DATE '2019-01-01'), "
                 "    (MOD(:I * 13, 5000) + 0.25) / 2);\n"
                 "  IF (MOD(:I, 20) = 0) THEN\n"
                 "    INSERT INTO DESALT (FICHA, DATA, VALOR) VALUES (MOD(:I * 17, %4) + 1, "
                 "    DATEADD(MOD(:I, 360) DAY TO DATE '2019-01-01'), MOD(:I, 900) - 300);\n"
                 "  I = I + 1; END\n")
                 .arg(kRevenueEntries)
                 .arg(kRevenueRecords)
                 .arg(kCommitments)
                 .arg(kExpenseRecords);
    }
    // Index statistics as a maintained database has them; those of the empty template
    // would make the procedures scan whole tables for every record.
    s += QStringLiteral("END^\n"
                        "EXECUTE BLOCK AS DECLARE N VARCHAR(63); BEGIN FOR SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES "
                        "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 INTO :N DO EXECUTE STATEMENT 'SET STATISTICS INDEX ' || :N; "
                        "END^\n"
                        "SET TERM ; ^\nCOMMIT;\n");
    return s;
}

void makeDatabase(const QString &path, int year, bool movements)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile::remove(path);
    if (!QFile::copy(QStringLiteral(MERU_FIXTURES_DIR "/MERU_TEMPLATE.FDB"), path))
        qFatal("cannot copy the database template to %s", qPrintable(path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
    QProcess isql;
    isql.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-ch"), QStringLiteral("UTF8"),
                                           QStringLiteral("-bail"), path});
    isql.waitForStarted();
    isql.write(fillScript(year, movements).toUtf8());
    isql.closeWriteChannel();
    isql.waitForFinished(-1);
    if (isql.exitCode() != 0)
        qFatal("isql-fb failed: %s", isql.readAllStandardError().constData());
}

QByteArray codeList(const QString &prefix, int codes, int leaveOut)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<DATAPACKET Version=\"2.0\"><METADATA>"
                     "<FIELDS><FIELD attrname=\"CODIGO\" fieldtype=\"string\" WIDTH=\"30\"/><FIELD attrname=\"DESCRICAO\" "
                     "fieldtype=\"string\" WIDTH=\"255\"/><FIELD attrname=\"LINHA\" fieldtype=\"string\" WIDTH=\"5\"/>"
                     "<FIELD attrname=\"LINHA_NUMERO\" fieldtype=\"i4\"/><FIELD attrname=\"TAG\" fieldtype=\"string\" "
                     "WIDTH=\"3\"/></FIELDS><PARAMS/></METADATA><ROWDATA>\n";
    for (int i = 0; i < codes - leaveOut; ++i)
        xml += QStringLiteral("<ROW CODIGO=\"%1%2\" DESCRICAO=\"Código %2\" LINHA=\"#%3\" LINHA_NUMERO=\"%3\" TAG=\"X\"/>\n")
                   .arg(prefix)
                   .arg(i, 8, 10, QLatin1Char('0'))
                   .arg(i)
                   .toUtf8();
    return xml + "</ROWDATA></DATAPACKET>\n";
}

// The statements of a sixth-bimester run, executed and read to the end by the
// client alone; longest: the time of the slowest of them, below which no run
// reading them side by side can go.
long fetchDirectly(const TdmGeraBimestral &module, bool show, double &longest)
{
    longest = 0;
    long values = 0;
    auto fetch = [&](db::Connection &connection, const QString &sql) {
        long rows = 0;
        const double time = seconds([&] {
            db::Query query(connection);
            query.setSql(sql);
            query.open();
            while (query.next()) {
                values += static_cast<long>(query.row().size());
                ++rows;
            }
        });
        longest = std::max(longest, time);
        if (show)
            std::printf("  %-40.40s %8ld rows %8.3f s\n", qPrintable(sql.simplified()), rows, time);
    };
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
    try {
        db::FirebirdRoot::prepare(db::FirebirdRoot::userFolder());
    } catch (const std::exception &error) {
        std::fprintf(stderr, "cannot prepare the Firebird root: %s\n", error.what());
        return 1;
    }
    QTemporaryDir temporary;
    const QString work = argc > 1 ? QDir(QString::fromLocal8Bit(argv[1])).absolutePath() : temporary.path();
    const QString base = work + QStringLiteral("/MERU_8/");
    ExecutableInfo::overrideFor(work, QStringLiteral("siops"));
    {
        QFile ini(work + QStringLiteral("/MERU.INI"));
        ini.open(QIODevice::WriteOnly | QIODevice::Truncate);
        ini.write(QStringLiteral("[MERU]\r\nAno=2019\r\nSO_Servidor=LINUX\r\nCaminho_Base_Dados=%1\r\n").arg(base).toUtf8());
    }

    std::printf("generating: %d revenue entries over %d records, %d expense records, %d commitments...\n",
                kRevenueEntries, kRevenueRecords, kExpenseRecords, kCommitments);
    std::fflush(stdout);
    const double generation = seconds([&] {
        makeDatabase(base + QStringLiteral("ARQ2019/MERU2019.FDB"), 2019, true);
        makeDatabase(base + QStringLiteral("ARQ2020/MERU2020.FDB"), 2020, false);
        QDir().mkpath(base + QStringLiteral("QUADREL"));
        QFile revenue(base + QStringLiteral("QUADREL/SIOPS_RECEITA_2018.XML"));
        revenue.open(QIODevice::WriteOnly);
        revenue.write(codeList(QStringLiteral("17"), 60, 5));
        QFile expense(base + QStringLiteral("QUADREL/SIOPS_DESPESA_2018.XML"));
        expense.open(QIODevice::WriteOnly);
        expense.write(codeList(QStringLiteral("33"), 40, 4));
    });
    std::printf("generated in %.1f s\n", generation);
    std::fflush(stdout);

    SilentMessages messages;
    MessageService::install(&messages);
    Tdm module;
    ANO_EXERCICIO = 2019;
    TdmGeraBimestral gera;
    gera.BIMESTRE_REF = QStringLiteral("6º_Bimestre_");
    gera.DATA_INICIAL = QStringLiteral("01.01.2019");
    gera.DATA_FINAL = QStringLiteral("31.12.2019");
    // The run into a folder of its own, its statements read one after the other or side by side.
    auto run = [&](bool parallel) {
        const QString out = work + (parallel ? QStringLiteral("/out-parallel/") : QStringLiteral("/out-sequential/"));
        QDir().mkpath(out);
        gera.CAMINHO_ARQUIVO = out;
        gera.LeituraParalela = parallel;
        const double time = seconds([&] { gera.CALCULA_ARQUIVO(); });
        if (messages.last != QLatin1String("Arquivos Gerados Com Sucesso!")) {
            std::printf("run failed: %s\n", qPrintable(messages.last));
            std::exit(1);
        }
        return time;
    };

    double bestDirect = 1e9;
    double bestLongest = 1e9;
    double bestSequential = 1e9;
    double bestParallel = 1e9;
    long values = 0;
    for (int round = 0; round < 3; ++round) {
        double longest = 0;
        bestDirect = std::min(bestDirect, seconds([&] { values = fetchDirectly(gera, round == 0, longest); }));
        bestLongest = std::min(bestLongest, longest);
        bestSequential = std::min(bestSequential, run(false));
        bestParallel = std::min(bestParallel, run(true));
    }
    const QStringList files = QDir(work + QStringLiteral("/out-sequential")).entryList(QDir::Files);
    int different = 0;
    for (const QString &name : files) {
        QFile a(work + QStringLiteral("/out-sequential/") + name);
        QFile b(work + QStringLiteral("/out-parallel/") + name);
        if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly) || a.readAll() != b.readAll())
            ++different;
    }
    std::printf(
        "values fetched by the statements: %ld; files written: %lld, %d of them different between the two runs\n",
        values, static_cast<long long>(files.size()), different);
    std::printf("statements through the client alone:      %.3f s (best of 3)\n", bestDirect);
    std::printf("the slowest statement alone:               %.3f s (best of 3)\n", bestLongest);
    std::printf("sixth-bimester run, one statement a time: %.3f s (best of 3)\n", bestSequential);
    std::printf("sixth-bimester run, statements side by side: %.3f s (best of 3)\n", bestParallel);
    std::printf("one at a time / client alone: %.3f (limit 1.10)\n", bestSequential / bestDirect);
    std::printf("side by side / one at a time: %.3f (limit 0.75; the slowest statement alone makes %.3f)\n",
                bestParallel / bestSequential, bestLongest / bestSequential);
    std::printf("peak memory (VmHWM): %.1f MB (limit 250 MB)\n", peakMemoryKb() / 1024.0);
    MessageService::install(nullptr);
    return different == 0 ? 0 : 1;
}
