// Figures of the code relating dialog: painting a grid page against a long
// code list, the expense automatic relating, and "Salvar" of many rows on the
// embedded database.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include "components/PixelFont.h"
#include "dataset/ClientDataSet.h"
#include "db/Connection.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "platform/MessageService.h"
#include "platform/gui/StandInFonts.h"
#include "siops/common/DataSetGrid.h"
#include "siops/common/SiopsCodeList.h"
#include "siops/common/SiopsRowKind.h"
#include "siops/relate/AutomaticRelating.h"
#include "siops/relate/CodeColouring.h"
#include "siops/relate/RelatingTab.h"
#include "siops/relate/ChangeLogSave.h"

namespace {

// Wall time of one call in milliseconds on the steady clock.
double millis(const std::function<void()> &work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// A 2018 expense list: a title row every tenth, ten-digit codes spread over the leading digits.
void fillList(ClientDataSet &list, int rows)
{
    DataPacket packet;
    packet.fields = SiopsCodeList::fields(SiopsListLayout::Layout2018);
    for (int i = 0; i < rows; ++i) {
        const bool title = i % 10 == 0;
        DataRow row;
        // With rows = 6000, i = 10 gives 79190 % 6000 = 1190 and the code 1000000000 + 1190 *
        // 1333000 = 2586270000; every code is ten digits beginning with 1 to 8.
        const qlonglong code = 1000000000LL + (static_cast<qlonglong>(i) * 7919 % rows) * 1333000LL;
        row.values = {QString::number(code), QStringLiteral("Despesa %1").arg(i),
                      title ? QStringLiteral("N") : QStringLiteral("#%1").arg(i), i,
                      title ? QString() : QStringLiteral("D")};
        packet.rows.push_back(row);
    }
    // Closed before its field definitions are replaced; the row values above follow the order of
    // the same Layout2018 fields.
    list.Close();
    list.FieldDefs() = SiopsCodeList::fields(SiopsListLayout::Layout2018);
    list.setPersistentFields(true);
    list.setData(packet);
}

QString listCode(ClientDataSet &list, int i)
{
    // RecNo counts from 1 and wraps by the record count, so i = 6000 on a 6000-row list lands on
    // the first record; the list needs at least one record, as the count divides.
    list.setRecNo(i % list.RecordCount() + 1);
    return list.FieldByName(QStringLiteral("CODIGO")).AsString();
}

// The expense tab's rows: code, CATEC and name.
void fillTab(ClientDataSet &tab, const std::vector<DataRow> &rows)
{
    DataPacket packet;
    // CONTA_SIOPS_2016 is the column the colouring reads in paintFigure and the one saveFigure
    // sets.
    packet.fields = {FieldDef::text(QStringLiteral("CONTA_SIOPS_2016"), 25),
                     FieldDef::text(QStringLiteral("CATEC"), 12), FieldDef::text(QStringLiteral("NOME"), 60)};
    packet.rows = rows;
    tab.Close();
    tab.setData(packet);
}

// Milliseconds per repaint of a 40-row page of a grid over 200 records (the median of
// five batches of twenty repaints). Without colouring the cells are drawn as the
// grid draws them when no screen styles it: the drawing alone.
double paintFigure(ClientDataSet &list, bool indexed, bool colouring = true)
{
    // An empty name leaves the list without an index, which gives the scanned figure.
    list.setIndexFieldNames(indexed ? QStringLiteral("CODIGO") : QString());
    std::vector<DataRow> rows;
    for (int i = 0; i < 200; ++i) {
        DataRow row;
        // Listed codes, codes of title rows, unlisted codes and empty ones.
        QVariant code;
        // With i = 4 the code is that of RecNo 4 * 13 + 1 + 1 = 54; i = 5 reads RecNo 1; i = 6
        // gives '9999000006'; i = 7 leaves the code null. Record numbers follow the index when one
        // is set, so the same i may read another row in the indexed run.
        switch (i % 4) {
        case 0:
            code = listCode(list, i * 13 + 1);
            break;
        case 1:
            code = listCode(list, (i / 10) * 10);
            break;
        case 2:
            code = QStringLiteral("9999%1").arg(i, 6, 10, QLatin1Char('0'));
            break;
        default:
            break;
        }
        // Columns in fillTab's order: code, CATEC, NOME; i = 7 gives CATEC '33903007'.
        row.values = {code, QStringLiteral("339030%1").arg(i, 2, 10, QLatin1Char('0')),
                      QStringLiteral("CATEGORIA %1").arg(i)};
        rows.push_back(row);
    }
    // The expense tab's own grid, in the dialog's font; the tab frees its grid before the sheet goes.
    QWidget sheet;
    sheet.setFont(PixelFont(QStringLiteral("Tahoma"), 11));
    // Never opened: the tab is filled from rows and never loaded.
    db::Connection unused;
    RelatingTab tab(RelatingPage::Expense, RelatingYear::Current, unused, QStringLiteral("cdsDESPESA"));
    fillTab(tab.dataSet(), rows);
    DataSetGrid &grid = *tab.createGrid(&sheet, QStringLiteral("DBGridD_BIM"));
    if (colouring)
        grid.setCellStyler(CodeColouring(QStringLiteral("CONTA_SIOPS_2016"), list, [] { return true; }));
    // 40 * 18 + 24 = 744 pixels high, room for 40 rows of 18 pixels plus 24.
    sheet.resize(831, 40 * 18 + 24);
    grid.resize(sheet.size());
    sheet.show();
    // Lets the first layout and paint happen before any timing.
    QApplication::processEvents();
    std::vector<double> batches;
    for (int batch = 0; batch < 5; ++batch) {
        // repaint() paints at once instead of scheduling, so each call is a whole page painted
        // inside the timing.
        const int repaints = 20;
        batches.push_back(millis([&] {
                              for (int i = 0; i < repaints; ++i)
                                  grid.viewport()->repaint();
                          })
                          / repaints);
    }
    // The median of five is batches[2] after sorting, so one disturbed batch at either end does
    // not move the figure.
    std::sort(batches.begin(), batches.end());
    return batches[batches.size() / 2];
}

double automaticFigure(ClientDataSet &list, int categories)
{
    list.setIndexFieldNames(QStringLiteral("CODIGO"));
    ClientDataSet tab;
    std::vector<DataRow> rows;
    // Fixed seed, so each run builds the same categories and the related count can be compared
    // from run to run.
    QRandomGenerator random(2019);
    for (int i = 0; i < categories; ++i) {
        DataRow row;
        // Half take a list code's first eight digits; the others begin with a digit no code has and
        // take nine tries each, the last with the empty prefix.
        const QString catec = i % 2 ? listCode(list, random.bounded(list.RecordCount())).left(8)
                                    : QStringLiteral("0%1").arg(random.bounded(10000000), 7, 10, QLatin1Char('0'));
        // The code column is null, so every category starts uncoded.
        row.values = {QVariant(), catec, QStringLiteral("CATEGORIA %1").arg(i)};
        rows.push_back(row);
    }
    fillTab(tab, rows);
    int related = 0;
    // Only the relating is timed; the tab was filled before.
    const double ms = millis([&] { related = AutomaticRelating::expense(tab, list); });
    std::printf("  (%d of %d categories given a code)\n", related, categories);
    return ms;
}

double saveFigure(const QString &folder, int rows)
{
    const QString path = folder + QStringLiteral("/MERU2019.FDB");
    // qFatal stops the run when the copy fails, as when the target already exists.
    if (!QFile::copy(QStringLiteral(MERU_FIXTURES_DIR "/MERU_TEMPLATE.FDB"), path))
        qFatal("cannot copy the database template to %s", qPrintable(path));
    // Made writable for the owner, because the inserts and the save write to the copy.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    db::Connection connection;
    connection.setDatabase(path);
    connection.open();
    {
        // One transaction for all inserts, committed before the tab loads, so the load sees every
        // row.
        db::Transaction fill(connection);
        db::Query category(connection, &fill);
        category.setSql(
            QStringLiteral("INSERT INTO TABCATEC (CATEC, NOME, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO) "
                           "VALUES (:C, :N, '3', '3', '90', :E, :D)"));
        db::Query record(connection, &fill);
        record.setSql(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, FUNCAO, SUBFUNCAO, CATEC, CATEGORIA, "
                                     "GRUPO, MODALIDADE, ELEMENTO, DESDOBRO) VALUES (:F, 1, 'N', '10', '301', :C, '3', "
                                     "'3', '90', :E, :D)"));
        for (int i = 0; i < rows; ++i) {
            // i = 1234 gives element '12', breakdown '34' and CATEC '33901234'; with 5000 rows
            // elements run 00 to 49, so no two rows share a CATEC.
            const QString element = QStringLiteral("%1").arg(i / 100, 2, 10, QLatin1Char('0'));
            const QString breakdown = QStringLiteral("%1").arg(i % 100, 2, 10, QLatin1Char('0'));
            const QString catec = QStringLiteral("3390") + element + breakdown;
            category.setParam(QStringLiteral("C"), catec);
            category.setParam(QStringLiteral("N"), QStringLiteral("CATEGORIA %1").arg(i));
            category.setParam(QStringLiteral("E"), element);
            category.setParam(QStringLiteral("D"), breakdown);
            category.execute();
            record.setParam(QStringLiteral("F"), i + 1);
            record.setParam(QStringLiteral("C"), catec);
            record.setParam(QStringLiteral("E"), element);
            record.setParam(QStringLiteral("D"), breakdown);
            record.execute();
        }
        fill.commit();
    }
    RelatingTab tab(RelatingPage::Expense, RelatingYear::Current, connection, QStringLiteral("cdsDESPESA"));
    tab.load();
    ClientDataSet &ds = tab.dataSet();
    // Each row is edited to the same code, one pending change per row.
    for (ds.First(); !ds.Eof(); ds.Next()) {
        ds.Edit();
        ds.FieldByName(QStringLiteral("CONTA_SIOPS_2016")).setAsString(QStringLiteral("3390300000"));
        ds.Post();
    }
    const int pending = ds.ChangeCount();
    ChangeLogSave::Result saved;
    // Only apply is timed; the refused and still pending counts are printed after.
    const double ms = millis([&] { saved = ChangeLogSave::apply(ds, connection); });
    std::printf("  (%d rows pending, %d refused, %d left pending)\n", pending, saved.errors, ds.ChangeCount());
    connection.close();
    return ms;
}

}

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    StandInFonts::install();

    const int listRows = 6000;
    ClientDataSet list;
    fillList(list, listRows);
    // Three figures on one list: indexed and coloured, unindexed and coloured, indexed uncoloured,
    // the last being the drawing the lookups add to.
    const double indexed = paintFigure(list, true);
    const double scanned = paintFigure(list, false);
    const double drawing = paintFigure(list, true, false);
    // Set again so the lookups run on the index whatever paintFigure left.
    list.setIndexFieldNames(QStringLiteral("CODIGO"));
    QStringList codes;
    // Even i gives '9999' plus i, which no list code matches, and odd i a listed code, so half of
    // the 40 lookups miss.
    for (int i = 0; i < 40; ++i)
        codes << (i % 2 ? listCode(list, i * 13 + 1) : QStringLiteral("9999%1").arg(i));
    // 100 rounds of the 40 lookups, divided by 100: the lookup cost of one 40-row page.
    const double lookups = millis([&] {
                               for (int round = 0; round < 100; ++round)
                                   for (const QString &code : codes)
                                       SiopsRowKind::listsCodableCode(list, code);
                           })
                           / 100;
    std::printf("repaint of a 40-row grid page against a %d-row list: %.2f ms through the CODIGO index (target <= 2); "
                "%.2f ms scanning the list; %.2f ms for the same page uncoloured; 40 code lookups alone %.3f ms\n",
                listRows, indexed, scanned, drawing, lookups);

    const int categories = 5000;
    const double automatic = automaticFigure(list, categories);
    std::printf("expense automatic relating of %d uncoded categories against a %d-row list: %.0f ms (target <= 2000)\n",
                categories, listRows, automatic);

    QTemporaryDir folder;
    const int rows = 5000;
    const double save = saveFigure(folder.path(), rows);
    std::printf("Salvar of %d changed rows on the embedded database: %.0f ms (target <= 3000)\n", rows, save);
    return 0;
}
