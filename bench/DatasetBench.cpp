// Figures of the dataset layer: loading a code-list packet, filter plus index
// over 100,000 rows, and locate through an index against a scan.
#include <chrono>
#include <cstdio>
#include <functional>

#include <QCoreApplication>
#include <QRandomGenerator>

#include "dataset/ClientDataSet.h"
#include "dataset/DataPacketReader.h"
#include "dataset/DataPacketWriter.h"

namespace {

// Returns the fastest of repeat runs in milliseconds, so a run slowed by other activity does not
// count.
double millis(const std::function<void()> &work, int repeat = 5)
{
    double best = 1e9;
    for (int i = 0; i < repeat; ++i) {
        auto start = std::chrono::steady_clock::now();
        work();
        best =
            std::min(best, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

// Every tenth row is a title row with LINHA "N" and a null TAG. Codes step by 7 from 1000000000,
// so they are unique and already ascending. The packet is returned written out, so the timing
// below includes reading it.
QByteArray codeList(int rows)
{
    DataPacket packet;
    packet.fields = {FieldDef::text("CODIGO", 30), FieldDef::text("DESCRICAO", 255), FieldDef::text("LINHA", 5),
                     FieldDef::of("LINHA_NUMERO", FieldType::Integer), FieldDef::text("TAG", 3)};
    for (int i = 0; i < rows; ++i) {
        DataRow row;
        const bool title = i % 10 == 0;
        row.values = {QString::number(1000000000 + i * 7),
                      QStringLiteral("Receita de serviços de saúde número %1 – descrição longa").arg(i),
                      title ? QStringLiteral("N") : QStringLiteral("#%1").arg(i), i,
                      title ? QVariant() : QVariant(QStringLiteral("R%1").arg(i % 100))};
        packet.rows.push_back(row);
    }
    return DataPacketWriter::write(packet);
}

DataPacket expenseRows(int rows)
{
    DataPacket packet;
    packet.fields = {FieldDef::of("EMPRESA", FieldType::Integer),
                     FieldDef::text("CODIGO", 30),
                     FieldDef::text("FONTE_RECURSO_STN", 10),
                     FieldDef::text("SUBFUNCAO", 3),
                     FieldDef::text("TIPO_MSC", 2),
                     FieldDef::of("PREV_INICIAL", FieldType::Float)};
    // A fixed seed gives the same rows on every run. Codes come from 90,000 values, so 100,000
    // rows must repeat some, and TIPO_MSC is "SD" only when bounded(4) gives 0, one row in four.
    QRandomGenerator random(42);
    const char *sources[] = {"1.001.0000", "1.211.0000", "2.214.0000", "1.220.0000", "2.001.0000", "1.290.0000"};
    const char *subs[] = {"122", "301", "302", "303", "304", "305", "306", "331"};
    for (int i = 0; i < rows; ++i) {
        DataRow row;
        row.values = {int(random.bounded(5)),
                      QString::number(331900000 + random.bounded(90000)),
                      QString::fromLatin1(sources[random.bounded(6)]),
                      QString::fromLatin1(subs[random.bounded(8)]),
                      random.bounded(4) ? QStringLiteral("N") : QStringLiteral("SD"),
                      random.bounded(100000.0)};
        packet.rows.push_back(row);
    }
    return packet;
}

}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);

    const QByteArray list = codeList(6000);
    double load = millis([&] {
        ClientDataSet cds;
        cds.setData(DataPacketReader::read(list, QStringLiteral("lista.xml")));
        cds.setIndexFieldNames(QStringLiteral("CODIGO"));
    });
    std::printf("load 6,000-row code list (%lld KB) and index by CODIGO: %.1f ms (target <= 20)\n",
                static_cast<long long>(list.size() / 1024), load);

    ClientDataSet expense;
    expense.setData(expenseRows(100000));
    double filter = millis([&] {
        // Clearing the filter and the index first makes each of the five timed runs build both
        // from scratch.
        expense.setFiltered(false);
        expense.setIndexFieldNames(QString());
        // '_.211%' matches a source such as "1.211.0000" and '_.001%' one such as "2.001.0000";
        // the latter counts only with TIPO_MSC 'SD', and every row must have SUBFUNCAO '301'.
        expense.setFilter(QStringLiteral("((FONTE_RECURSO_STN LIKE '_.211%') OR (FONTE_RECURSO_STN LIKE '_.001%' AND "
                                         "TIPO_MSC = 'SD'))  AND SUBFUNCAO = '301' "));
        expense.setFiltered(true);
        expense.setIndexFieldNames(QStringLiteral("CODIGO;SUBFUNCAO"));
    });
    std::printf("filter + index over 100,000 rows (%d pass): %.1f ms (target <= 50)\n", expense.RecordCount(), filter);
    double indexAll = millis([&] {
        expense.setFiltered(false);
        // Setting an empty index before the same field list forces the index to be rebuilt on each
        // run.
        expense.setIndexFieldNames(QString());
        expense.setIndexFieldNames(QStringLiteral("FONTE_RECURSO_STN;SUBFUNCAO;CODIGO"));
    });
    std::printf("index of all 100,000 rows by FONTE_RECURSO_STN;SUBFUNCAO;CODIGO: %.1f ms\n", indexAll);

    for (int rows : {10000, 100000}) {
        ClientDataSet cds;
        cds.setData(expenseRows(rows));
        cds.setIndexFieldNames(QStringLiteral("CODIGO"));
        // Seed 7 gives both row counts the same sequence of searched codes. Among 10,000 rows most
        // of the 90,000 possible codes are absent, so many searches miss; among 100,000 most are
        // found.
        QRandomGenerator random(7);
        const int lookups = 2000;
        double indexed = millis(
            [&] {
                for (int i = 0; i < lookups; ++i)
                    cds.Locate(QStringLiteral("CODIGO"), QString::number(331900000 + random.bounded(90000)));
            },
            1);
        double scanned = millis(
            [&] {
                for (int i = 0; i < 50; ++i)
                    cds.Locate(QStringLiteral("CODIGO"), QString::number(331900000 + random.bounded(90000)),
                               {.caseInsensitive = true});
            },
            1);
        // Milliseconds times 1000 over the number of searches gives microseconds per search.
        std::printf("locate among %6d rows: through the index %.2f us each, by a scan %.1f us each\n", rows,
                    indexed * 1000 / lookups, scanned * 1000 / 50);
    }
    return 0;
}
