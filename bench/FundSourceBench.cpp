// Figures of the fund-source screen over 20,000 health expense records:
// opening the screen (its module, the listing and the grid) against the
// screen's statement executed and fetched through the Firebird client alone,
// and the painting of one page of the search grid, whose every cell asks the
// validity rule, and of the screen's grid.
//
// Usage: fundsource_bench [WORK_FOLDER]   (a temporary folder by default)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QTemporaryDir>

#include "data/Tdm.h"
#include "db/Query.h"
#include "platform/ExecutableInfo.h"
#include "platform/MessageService.h"
#include "platform/gui/StandInFonts.h"
#include "siops/relate/TFrmFonteSTN.h"
#include "siops/relate/TfrmRelacionaFONTESTN.h"

#include "BenchTools.h"

namespace {

// Number of DESDIS rows the fill script inserts through %1; each is one expense record of the
// screen.
const int kRecords = 20000;
// Each figure is the fastest of these rounds, so a round slowed by other work on the machine does
// not set it.
const int kRounds = 9;

// Prints at most the first 120 characters of a box's text and answers OK, so no box can stop the
// unattended run.
class SilentMessages : public MessageService
{
public:
    MessageButton show(const MessageRequest &request) override
    {
        std::printf("message: %s\n", qPrintable(request.text.left(120)));
        return ButtonOk;
    }
};

// Uses the steady clock, so a change to the system clock during the work cannot make the figure
// jump or turn negative.
double millis(const std::function<void()> &work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Starts at 1e12 ms so the first round always replaces it; with rounds of 0 the result stays 1e12.
double best(int rounds, const std::function<void()> &work)
{
    double fastest = 1e12;
    for (int i = 0; i < rounds; ++i)
        fastest = std::min(fastest, millis(work));
    return fastest;
}

// Health records (every tenth without a source, every fiftieth of another
// function), with their categories, funds and vínculos, and the fund sources.
QString fillScript()
{
    // The first EXECUTE BLOCK inserts 40 categories, fund groups, fund codes and vínculos (I =
    // 0..39), then 400 FONTE_STN rows whose leading digit alternates between 1 and 2 (I = 7 gives
    // '2.003.0000'), then the records. A record's source is '1.' plus MOD(I, 200), so I = 213
    // gives '1.013.0000', the source row of I = 26. The second block recomputes the statistics of
    // every user index after the load, and SET TERM lets the blocks hold semicolons.
    return QStringLiteral(
               "SET TERM ^ ;\n"
               "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN\n"
               "INSERT INTO CADCLI (EST, MEXER, CLNT1, SIOPS_FONTE) VALUES ('GO', 2019, 'Município Sintético', 'N');\n"
               "WHILE (:I < 40) DO BEGIN\n"
               "  INSERT INTO TABCATEC (CATEC, NOME) VALUES ('3390' || LPAD(:I, 2, '0') || '00', 'Categoria de despesa ' || :I);\n"
               "  INSERT INTO FONGRUPO (FONGRUPO, FONGRUPODESC) VALUES (LPAD(:I, 3, '0'), 'Grupo de fonte ' || :I);\n"
               "  INSERT INTO FONCODIGO (FONCODIGO, FONCODIGODESC) VALUES (LPAD(:I, 4, '0'), 'Código de fonte de recurso ' || :I);\n"
               "  INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES (LPAD(:I, 3, '0'), 'Vínculo ' || :I);\n"
               "  INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES (LPAD(:I, 3, '0'), '000', 'Geral ' || :I);\n"
               "  I = I + 1; END\n"
               "I = 0;\n"
               "WHILE (:I < 400) DO BEGIN\n"
               "  INSERT INTO FONTE_STN (FONTE_STN, NOME) VALUES (CAST(1 + MOD(:I, 2) AS VARCHAR(1)) || '.' || "
               "  LPAD(:I / 2, 3, '0') || '.0000', 'Fonte de recursos número ' || :I);\n"
               "  I = I + 1; END\n"
               "I = 1;\n"
               "WHILE (:I <= %1) DO BEGIN\n"
               "  INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, FUNCAO, SUBFUNCAO, TIPO, FONTE_STN, CATEC, DOTAC, CODLO, CFPRO, "
               "  VINGRUPO, VINCODIGO, FONINDUSO, FONGRUPO, FONCODIGO) VALUES (:I, MOD(:I, 5) + 1, 'N', "
               "  CASE WHEN MOD(:I, 50) = 0 THEN '04' ELSE '10' END, '301', '01', "
               "  CASE WHEN MOD(:I, 10) = 0 THEN NULL ELSE '1.' || LPAD(MOD(:I, 200), 3, '0') || '.0000' END, "
               "  '3390' || LPAD(MOD(:I, 40), 2, '0') || '00', MOD(:I * 31, 100000) / 10.0, '0201', '10.301.0011.2021', "
               "  LPAD(MOD(:I, 40), 3, '0'), '000', 0, LPAD(MOD(:I, 40), 3, '0'), LPAD(MOD(:I, 40), 4, '0'));\n"
               "  I = I + 1; END\n"
               "END^\n"
               "EXECUTE BLOCK AS DECLARE N VARCHAR(63); BEGIN FOR SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES "
               "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 INTO :N DO EXECUTE STATEMENT 'SET STATISTICS INDEX ' || :N; "
               "END^\n"
               "SET TERM ; ^\nCOMMIT;\n")
        .arg(kRecords);
}

// The screen's statement, executed and read to the end by the client alone.
long fetchDirectly()
{
    // Counts values, not rows: each fetched row adds its column count.
    long values = 0;
    db::Query query(dm->Conexao);
    // Built by the screen's own sqlFichas, so this timing runs the screen's statement and not a
    // copy of it.
    query.setSql(TfrmRelacionaFONTESTN::sqlFichas(QString()));
    query.open();
    while (query.next())
        values += static_cast<long>(query.row().size());
    return values;
}

// One page of a grid painted into a picture; the best of many rounds.
double paintPage(QWidget *viewport)
{
    // The first render stays outside the timing, so any one-time cost of the first paint does not
    // enter the figure.
    QPixmap page(viewport->size());
    viewport->render(&page);
    // Renders into the same pixmap 50 times and keeps the fastest.
    return best(50, [&] { viewport->render(&page); });
}

} // namespace

int main(int argc, char **argv)
{
    // Set before QApplication is built, because the platform plugin is chosen then; offscreen lets
    // windows be shown and painted without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    StandInFonts::install();
    QTemporaryDir temporary;
    // The first argument when given, else the temporary folder, which lives until main returns.
    const QString work = BenchTools::workFolder(argc, argv, temporary);
    const QString base = work + QStringLiteral("/MERU_8/");
    ExecutableInfo::overrideFor(work, QStringLiteral("siops"));
    {
        // Closed at the end of the braces, so the ini is complete on disk before the data module
        // is built.
        QFile ini(work + QStringLiteral("/MERU.INI"));
        ini.open(QIODevice::WriteOnly | QIODevice::Truncate);
        ini.write(
            QStringLiteral("[MERU]\r\nAno=2019\r\nSO_Servidor=LINUX\r\nCaminho_Base_Dados=%1\r\n").arg(base).toUtf8());
    }
    std::printf("generating %d expense records...\n", kRecords);
    std::fflush(stdout);
    // The database is placed under the folder the ini names, in the year's subfolder, and filled
    // by fillScript.
    BenchTools::makeDatabase(base + QStringLiteral("ARQ2019/MERU2019.FDB"), fillScript());
    QDir().mkpath(base + QStringLiteral("QUADREL"));
    for (const char *list : {"SIOPS_RECEITA_2018.XML", "SIOPS_DESPESA_2018.XML"})
        QFile::copy(QStringLiteral(MERU_SOURCE_DIR "/demo/quadrel/") + QLatin1String(list),
                    base + QStringLiteral("QUADREL/") + QLatin1String(list));

    SilentMessages messages;
    // Installed before the data module and any screen exist, so every box they raise goes to the
    // console.
    MessageService::install(&messages);
    Tdm module;
    // Cleared so every round starts from the same FILTRO_TELA_STN.
    dm->FILTRO_TELA_STN.clear();

    long values = 0;
    int records = 0;
    // Both start high so the first round's times replace them.
    double direct = 1e12, opening = 1e12;
    for (int round = 0; round < kRounds; ++round) {
        // The bare statement and the screen are timed one after the other in each round, so both
        // meet the same conditions.
        direct = std::min(direct, millis([&] { values = fetchDirectly(); }));
        TfrmRelacionaFONTESTN *screen = nullptr;
        // Timed from construction through show(), covering the module, the listing and the grid;
        // the delete stays outside the timing.
        opening = std::min(opening, millis([&] {
                               screen = new TfrmRelacionaFONTESTN;
                               screen->resize(1280, 800);
                               screen->show();
                           }));
        // Read before the delete; the last round's count is the one printed.
        records = screen->FONTES_PENDENTES;
        delete screen;
    }
    std::printf("records listed: %d, values fetched: %ld\n", records, values);
    std::printf("statement through the client alone: %8.1f ms (best of %d)\n", direct, kRounds);
    std::printf("opening the screen:                 %8.1f ms (best of %d)\n", opening, kRounds);
    // 1.10 allows the screen ten percent more than the bare statement.
    std::printf("ratio: %.3f (limit 1.10)\n", opening / direct);

    // A fresh screen for the paint figure, at the 1280 by 800 size of the timed rounds.
    auto *screen = new TfrmRelacionaFONTESTN;
    screen->resize(1280, 800);
    screen->show();
    // The row under the viewport's last pixel line, plus one, gives the rows of one page, counting
    // a partly shown last row.
    const int screenRows = screen->DBGrid1()->rowAt(screen->DBGrid1()->viewport()->height() - 1) + 1;
    std::printf("screen grid, a page of %d rows:   %8.3f ms\n", screenRows, paintPage(screen->DBGrid1()->viewport()));

    {
        // Scoped so the search window is gone before the screen is deleted and the message service
        // removed.
        TFrmFonteSTN search;
        search.show();
        const int searchRows = search.gridpesquisa()->rowAt(search.gridpesquisa()->viewport()->height() - 1) + 1;
        std::printf("search grid, a page of %d rows with the validity colouring: %.3f ms (limit 2 ms)\n", searchRows,
                    paintPage(search.gridpesquisa()->viewport()));
    }
    delete screen;
    // Removed after every window is gone, as messages is a local of main.
    MessageService::install(nullptr);
    return 0;
}
