// libFuzzer entry for the filter language: the first byte chooses the letter
// case rule, the rest is the filter text (UTF-8). Any text must either filter
// a small dataset of every field kind or raise a DatasetError, never crash or
// hang, and the filtered rows must be a part of the rows.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QVariant>

#include "dataset/ClientDataSet.h"
#include "dataset/DataSetFixtures.h"
#include "dataset/DatasetError.h"

namespace {

void fill(ClientDataSet &ds)
{
    DataSetFixtures::fill(
        ds,
        {FieldDef::text(QStringLiteral("CODIGO"), 30), FieldDef::text(QStringLiteral("DESCRICAO"), 60),
         FieldDef::of(QStringLiteral("NUMERO"), FieldType::Integer),
         FieldDef::of(QStringLiteral("GRANDE"), FieldType::LargeInt),
         FieldDef::of(QStringLiteral("VALOR"), FieldType::Float), FieldDef::of(QStringLiteral("DATA"), FieldType::Date),
         FieldDef::of(QStringLiteral("HORA"), FieldType::Time),
         FieldDef::of(QStringLiteral("QUANDO"), FieldType::DateTime),
         FieldDef::of(QStringLiteral("ATIVO"), FieldType::Boolean),
         FieldDef::of(QStringLiteral("NOTA"), FieldType::Memo)},
        {{QStringLiteral("1.001.0000"), QStringLiteral("Saúde – ações"), 1, 10000000000LL, 1.5, QDate(2019, 1, 31),
          QTime(10, 20, 30), QDateTime(QDate(2019, 2, 28), QTime(23, 59)), true, QStringLiteral("o'clock")},
         {QStringLiteral("2.002%_"), QStringLiteral("ÇÃO"), -7, -1LL, -0.25, QDate(2000, 2, 29), QTime(0, 0),
          QDateTime(QDate(1999, 12, 31), QTime(0, 0)), false, QString()},
         {QString(), QString(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(),
          QVariant()},
         {QStringLiteral("  "), QStringLiteral("[x]"), 0, 0LL, 0.0, QDate(1900, 1, 1), QTime(23, 59, 59),
          QDateTime(QDate(2100, 1, 1), QTime(12, 0)), true, QStringLiteral("%")}});
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data) + 1, static_cast<qsizetype>(size - 1));
    ClientDataSet ds;
    fill(ds);
    const int all = ds.RecordCount();
    ds.setFilterCaseInsensitive((data[0] & 1) != 0);
    ds.setIndexFieldNames((data[0] & 2) != 0 ? QStringLiteral("DESCRICAO;NUMERO") : QString());
    try {
        ds.setFilter(text);
        ds.setFiltered(true);
    } catch (const DatasetError &) {
        return 0;
    }
    int seen = 0;
    for (ds.First(); !ds.Eof(); ds.Next())
        ++seen;
    if (seen != ds.RecordCount() || seen > all)
        std::abort();
    ds.Locate(QStringLiteral("CODIGO"), QStringLiteral("2.002"), {true, true});
    return 0;
}
