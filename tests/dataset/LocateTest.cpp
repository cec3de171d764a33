/*
 * Tests ClientDataSet::Locate on six rows whose codes share prefixes ('1112', '11125') and whose
 * LINHA values either start with '#' or are 'N'. Every LocateCase runs under each of four index
 * orders, starting from the last record. Each run checks the returned flag, and that the cursor
 * moves to the expected ID on success and stays put on failure. A second test checks index-driven
 * locates against case-insensitive locates over 3000 random rows.
 */
#include <QRandomGenerator>
#include <gtest/gtest.h>

#include "dataset/ClientDataSet.h"
#include "DataSetFixtures.h"
#include "support/CaseName.h"
#include "support/QtPrint.h"

namespace {

class LocateTest : public ::testing::Test
{
protected:
    // IDs 3 and 4 share code '1112' and ID 5 extends it, so exact and partial keys pick different
    // rows. ID 6 holds the only letters, for the case tests.
    void SetUp() override
    {
        DataSetFixtures::fill(
            ds, {FieldDef::of("ID", FieldType::Integer), FieldDef::text("CODIGO", 30), FieldDef::text("LINHA", 5)},
            {{1, "4110", "#1"},
             {2, "1000", "N"},
             {3, "1112", "#2"},
             {4, "1112", "N"},
             {5, "11125", "#3"},
             {6, "abc", "#4"}});
    }

    ClientDataSet ds;
};

struct LocateCase
{
    const char *name;
    QString fields;
    QVariantList values;
    LocateOptions options;
    int expectedId; // 0: not found
};

// With partialKey, the cases show that only the last key field is matched as a prefix. {"1112",
// "#"} finds ID 3 ('#2'), while {"111", "#"} finds nothing because '111' must equal the whole
// CODIGO. A key the field cannot convert, such as "x" for ID, gives not-found rather than an
// error.
const LocateCase kLocateCases[] = {
    {"exact, first of two", "CODIGO", {"1112"}, {}, 3},
    {"exact on two fields", "CODIGO;LINHA", {"1112", "N"}, {}, 4},
    {"partial key on the last field only", "CODIGO;LINHA", {"1112", "#"}, {.partialKey = true}, 3},
    {"partial key: the first field still matches whole", "CODIGO;LINHA", {"111", "#"}, {.partialKey = true}, 0},
    {"partial key: a title row has no '#'", "CODIGO;LINHA", {"1000", "#"}, {.partialKey = true}, 0},
    {"partial key on one field", "CODIGO", {"111"}, {.partialKey = true}, 3},
    {"exact does not match a prefix", "CODIGO", {"111"}, {}, 0},
    {"case matters by default", "CODIGO", {"ABC"}, {}, 0},
    {"case-insensitive", "CODIGO", {"ABC"}, {.caseInsensitive = true}, 6},
    {"case-insensitive partial key", "CODIGO", {"AB"}, {.caseInsensitive = true, .partialKey = true}, 6},
    {"integer key given as text", "ID", {"5"}, {}, 5},
    {"a key the field cannot hold", "ID", {"x"}, {}, 0},
};

// Stable indexes keep the natural order among equal keys, so every order finds the same record.
const char *const kIndexes[] = {"", "CODIGO", "CODIGO;LINHA", "LINHA"};

class LocateCaseTest : public LocateTest, public ::testing::WithParamInterface<std::tuple<LocateCase, const char *>>
{
};

TEST_P(LocateCaseTest, FindsTheFirstMatchingRecordWithAndWithoutAnIndex)
{
    // Moving to the last record first makes a failed locate visible: the cursor must still show
    // that record's ID afterwards.
    const auto &[c, index] = GetParam();
    ds.setIndexFieldNames(QString::fromUtf8(index));
    ds.Last();
    const int before = ds.FieldByName("ID").AsInteger();
    const bool found = ds.Locate(c.fields, c.values, c.options);
    EXPECT_EQ(found, c.expectedId != 0);
    EXPECT_EQ(ds.FieldByName("ID").AsInteger(), found ? c.expectedId : before);
}

// Combine yields every case under every index. The generator appends _By plus the index name, or
// _Unindexed for the empty one, so names stay unique.
INSTANTIATE_TEST_SUITE_P(, LocateCaseTest,
                         ::testing::Combine(::testing::ValuesIn(kLocateCases), ::testing::ValuesIn(kIndexes)),
                         [](const auto &info) {
                             const char *index = std::get<1>(info.param);
                             return caseName(std::get<0>(info.param).name)
                                    + (*index ? "_By" + caseName(index) : "_Unindexed");
                         });

TEST_F(LocateTest, LocateThroughTheIndexAgreesWithAScanOnManyRows)
{
    ClientDataSet big;
    std::vector<QVariantList> rows;
    // The fixed seed makes the 3000 rows and the probes repeat on every run. bounded(3) is nonzero
    // two times in three, so about two thirds of the lines are '#1'.
    QRandomGenerator random(20190101);
    for (int i = 0; i < 3000; ++i)
        rows.push_back({i, QString::number(random.bounded(100000)), random.bounded(3) ? "#1" : "N"});
    DataSetFixtures::fill(
        big, {FieldDef::of("ID", FieldType::Integer), FieldDef::text("CODIGO", 30), FieldDef::text("LINHA", 5)}, rows);
    // The case-insensitive option walks the rows one by one (codes are digits, so it matches the same);
    // without it the locate searches the index: on every key field, or on the code alone, the
    // line then tested on the rows of that code.
    for (const QString index : {"CODIGO;LINHA", "CODIGO"}) {
        big.setIndexFieldNames(index);
        for (int k = 0; k < 400; ++k) {
            // Codes are cut to their first 1 to 5 digits, so many probes are prefixes that only a
            // partial key can match. Even k use partialKey.
            const QString code = QString::number(random.bounded(100000)).left(1 + random.bounded(5));
            const bool partial = k % 2 == 0;
            SCOPED_TRACE(code.toStdString() + " / index " + index.toStdString());
            for (const auto &[fields, values] : {std::pair<QString, QVariantList>{"CODIGO;LINHA", {code, "#"}},
                                                 std::pair<QString, QVariantList>{"CODIGO;LINHA", {code, "N"}},
                                                 std::pair<QString, QVariantList>{"CODIGO", {code}}}) {
                // The case-insensitive locate is the reference. The plain locate must return the
                // same flag and, when found, stop on the same ID.
                const bool scanned = big.Locate(fields, values, {.caseInsensitive = true, .partialKey = partial});
                const int scannedId = big.FieldByName("ID").AsInteger();
                ASSERT_EQ(big.Locate(fields, values, {.partialKey = partial}), scanned) << fields.toStdString();
                if (scanned) {
                    EXPECT_EQ(big.FieldByName("ID").AsInteger(), scannedId) << fields.toStdString();
                }
            }
        }
    }
}

}
