/*
 * Checks ClientDataSet's in-memory behaviour: the exact error texts it raises, how its change log
 * counts rows, calculated fields, filters and indexes, listener notifications, copies made through
 * Data/setData, and saving to a file on Close. RevenueDataSetTest gives most tests a named dataset
 * with persistent fields and a calculated field. Its four rows are loaded as one packet through
 * setData. The other tests build their own datasets with DataSetFixtures::fill.
 */
#include <functional>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "dataset/ClientDataSet.h"
#include "dataset/DataSetListener.h"
#include "dataset/DatasetError.h"
#include "platform/SilentAbort.h"
#include "DataSetFixtures.h"
#include "support/QtPrint.h"

namespace {

// The revenue tab's layout: an editable code, a read-only required key, a calculated formatted code.
class RevenueDataSetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ds.setName("cdsRECEITA");
        // The calculated code puts a dot after the first character, so "1112" becomes "1.112" and
        // "17" becomes "1.7". An empty or null code gives an empty string.
        ds.setOnCalcFields([](ClientDataSet &d) {
            const QString code = d.FieldByName("CONTA_SIOPS_2016").AsString();
            d.FieldByName("CONTA_SIOPS_FORMATADO")
                .setAsString(code.isEmpty() ? QString() : code.left(1) + "." + code.mid(1));
        });
        // FICHA is a required integer. Being read-only, it cannot be set through the field, which
        // is why the rows are put into the packet directly below.
        FieldDef ficha = FieldDef::of("FICHA", FieldType::Integer, true);
        ficha.readOnly = true;
        DataSetFixtures::fill(ds,
                              {FieldDef::text("CONTA_SIOPS_2016", 25), ficha, FieldDef::text("CODRE", 25, true),
                               FieldDef::calculated("CONTA_SIOPS_FORMATADO", FieldType::String, 20)},
                              {});
        // FICHA is read-only for the screens; the rows come from the source.
        DataPacket packet = ds.Data();
        // Each tuple is FICHA, code and CODRE. The row values follow the field order
        // CONTA_SIOPS_2016, FICHA, CODRE, and the calculated field has no slot.
        for (auto [f, c, code] :
             {std::tuple{3, "1112", "4.1.1"}, {1, "", "4.1.1.1"}, {2, "", "4.1.10"}, {4, "17", "7.1"}}) {
            DataRow row;
            // c[0] is the terminating zero when the code is "", so that row gets a null code
            // instead of an empty string.
            row.values = {c[0] ? QVariant(QString(c)) : QVariant(), f, QString(code)};
            packet.rows.push_back(row);
        }
        ds.setPersistentFields(true);
        ds.setData(packet);
    }

    // Fails when the action raises nothing. A DatasetError must match the message exactly, and any
    // other exception type leaves the test.
    void expectError(const std::function<void()> &action, const QString &message)
    {
        try {
            action();
            ADD_FAILURE() << "no error, expected " << message.toStdString();
        } catch (const DatasetError &e) {
            EXPECT_EQ(e.message(), message);
        }
    }

    ClientDataSet ds;
};

TEST_F(RevenueDataSetTest, RaisesThePlatformTextsTheErrorHandlerRecognises)
{
    // Still in browse mode, both posting and setting a field refuse with the same text.
    expectError([&] { ds.Post(); }, "Dataset not in edit or insert mode");
    expectError([&] { ds.FieldByName("CODRE").setAsString("x"); }, "Dataset not in edit or insert mode");
    // Only the field-not-found message is prefixed with the dataset name set in SetUp.
    expectError([&] { ds.FieldByName("NAO_EXISTE"); }, "cdsRECEITA: Field 'NAO_EXISTE' not found");
    ds.Edit();
    // Even in edit mode, both the read-only key and the calculated field refuse a value.
    expectError([&] { ds.FieldByName("FICHA").setAsInteger(9); }, "Field 'FICHA' cannot be modified");
    expectError([&] { ds.FieldByName("CONTA_SIOPS_FORMATADO").setAsString("9"); },
                "Field 'CONTA_SIOPS_FORMATADO' cannot be modified");
    // Clearing the required CODRE is allowed. The refusal only comes at Post.
    ds.FieldByName("CODRE").Clear();
    expectError([&] { ds.Post(); }, "Field 'CODRE' must have a value");
    ds.Cancel();

    ClientDataSet typed;
    DataSetFixtures::fill(typed,
                          {FieldDef::of("N", FieldType::Integer), FieldDef::of("V", FieldType::Float),
                           FieldDef::of("D", FieldType::Date), FieldDef::text("T", 3)},
                          {});
    typed.Append();
    expectError([&] { typed.FieldByName("N").setAsString("abc"); }, "'abc' is not a valid integer value");
    expectError([&] { typed.FieldByName("V").setAsString("1,2,3"); }, "'1,2,3' is not a valid floating point value");
    expectError([&] { typed.FieldByName("D").setAsString("32/13/2019"); }, "'32/13/2019' is not a valid date");
    // The width overflow is the one message here in Portuguese. It names the value, the field and
    // its size of 3.
    expectError([&] { typed.FieldByName("T").setAsString("ABCD"); },
                "O valor \"ABCD\" não cabe no campo T, de 3 caracteres.");
    typed.Cancel();
    // After Cancel the appended row is gone and the dataset is empty, so Delete has nothing to act
    // on.
    expectError([&] { typed.Delete(); }, "Cannot perform this operation on an empty dataset");

    ds.Close();
    expectError([&] { ds.First(); }, "Cannot perform this operation on a closed dataset");
    expectError([&] { ds.Edit(); }, "Cannot perform this operation on a closed dataset");
}

TEST_F(RevenueDataSetTest, ChangeLogCountsChangedRowsOnly)
{
    EXPECT_EQ(ds.ChangeCount(), 0);
    ds.First();
    ds.Edit();
    // Posting the value the row already had adds nothing to the log.
    ds.FieldByName("CONTA_SIOPS_2016").setAsString("1112"); // the value it had
    ds.Post();
    EXPECT_EQ(ds.ChangeCount(), 0);
    ds.Next();
    ds.Edit();
    ds.FieldByName("CONTA_SIOPS_2016").setAsString("1113");
    // Cancel restores the earlier null, as the next check shows, and logs nothing.
    ds.Cancel();
    EXPECT_TRUE(ds.FieldByName("CONTA_SIOPS_2016").IsNull());
    EXPECT_EQ(ds.ChangeCount(), 0);
    ds.Edit();
    ds.FieldByName("CONTA_SIOPS_2016").setAsString("1113");
    // Moving with an edit pending posts it, so the log grows to 1.
    ds.Next(); // moving posts the pending edit
    EXPECT_EQ(ds.ChangeCount(), 1);
    ds.Prior();
    // The calculated field is recomputed from the posted "1113", giving "1.113".
    EXPECT_EQ(ds.FieldByName("CONTA_SIOPS_FORMATADO").AsString(), "1.113");
    // Deleting the edited row keeps one log entry for it, while the visible count drops from 4 to
    // 3.
    ds.Delete();
    EXPECT_EQ(ds.RecordCount(), 3);
    EXPECT_EQ(ds.ChangeCount(), 1) << "an edited row that is deleted counts once";
    // After the merge the deleted row is gone from the data as well, leaving 3 rows in the packet.
    ds.MergeChangeLog();
    EXPECT_EQ(ds.ChangeCount(), 0);
    EXPECT_EQ(ds.Data().rows.size(), 3u);
}

TEST_F(RevenueDataSetTest, CalculatedFieldsFollowTheRecord)
{
    // Rows 2 and 3 were loaded with null codes, so their formatted codes are empty.
    EXPECT_EQ(DataSetFixtures::column(ds, "CONTA_SIOPS_FORMATADO"), (QStringList{"1.112", "", "", "1.7"}));
    ds.First();
    ds.Next();
    ds.Edit();
    ds.FieldByName("CONTA_SIOPS_2016").setAsString("2222");
    ds.Post();
    EXPECT_EQ(ds.FieldByName("CONTA_SIOPS_FORMATADO").AsString(), "2.222");
    // The packet holds only the three stored fields.
    EXPECT_TRUE(ds.Data().fields.size() == 3u) << "calculated fields are not part of the data";
}

TEST_F(RevenueDataSetTest, EditOnAnEmptyDataSetInsertsAndBeforeInsertCanAbortIt)
{
    // No row has this CODRE, so the filtered view is empty.
    ds.setFilter("CODRE = 'none'");
    ds.setFiltered(true);
    ASSERT_TRUE(ds.IsEmpty());
    ds.setBeforeInsert([](ClientDataSet &) { throw SilentAbort(); });
    // Edit on an empty view becomes an Insert, so BeforeInsert runs. Throwing SilentAbort there
    // leaves the dataset in Browse.
    EXPECT_THROW(ds.Edit(), SilentAbort);
    EXPECT_EQ(ds.State(), DataSetState::Browse);
    ds.setBeforeInsert({});
    ds.Edit();
    EXPECT_EQ(ds.State(), DataSetState::Insert);
    // The inserted row has neither FICHA nor CODRE, both required, so Post refuses.
    EXPECT_THROW(ds.Post(), DatasetError); // FICHA and CODRE are required
    ds.Cancel();
    // Cancelling the refused insert leaves nothing in the change log.
    EXPECT_EQ(ds.ChangeCount(), 0);
}

TEST_F(RevenueDataSetTest, PropagationLoopUnderAPrefixFilterReturnsToThePickedAccount)
{
    // The pick of the relating screen: fill every empty sub-account code, then locate the account again.
    ds.setIndexFieldNames("CODRE");
    // A field list joined by ';' is matched against a list of values in the same order.
    ASSERT_TRUE(ds.Locate("FICHA;CODRE", QVariantList{3, "4.1.1"}));
    ds.DisableControls();
    // A LIKE prefix also matches 4.1.10, so three of the four rows pass the filter.
    ds.setFilter("CODRE LIKE '4.1.1%'");
    ds.setFiltered(true);
    for (ds.First(); !ds.Eof(); ds.Next()) {
        if (ds.FieldByName("CONTA_SIOPS_2016").AsString().isEmpty()) {
            ds.Edit();
            ds.FieldByName("CONTA_SIOPS_2016").setAsString("1112");
            // The edit changes only the code, not CODRE, so the posted row stays inside the filter
            // and the loop visits every matching row.
            ds.Post();
        }
    }
    ds.setFilter("");
    ds.setFiltered(false);
    // Clearing the filter moves the cursor, so the picked account is located again by its values.
    ASSERT_TRUE(ds.Locate("FICHA;CODRE", QVariantList{3, "4.1.1"}));
    ds.EnableControls();
    EXPECT_EQ(ds.FieldByName("FICHA").AsInteger(), 3);
    // In CODRE order, the two empty codes under 4.1.1 (FICHA 1 and 2) became 1112 and 7.1 kept 17,
    // giving 2 changes.
    EXPECT_EQ(DataSetFixtures::column(ds, "CONTA_SIOPS_2016"), (QStringList{"1112", "1112", "1112", "17"}));
    EXPECT_EQ(ds.ChangeCount(), 2);
}

class RecordingListener : public DataSetListener
{
public:
    void dataSetChanged() override { ++changed; }
    void recordChanged(int) override { ++records; }
    void cursorMoved(int) override { ++moves; }
    int changed = 0, records = 0, moves = 0;
};

TEST_F(RevenueDataSetTest, ViewsStopFollowingWhileControlsAreDisabled)
{
    RecordingListener listener;
    ds.addListener(&listener);
    ds.DisableControls();
    // Disabling nests. The first EnableControls below still leaves them disabled.
    ds.DisableControls();
    for (ds.First(); !ds.Eof(); ds.Next()) {
        ds.Edit();
        ds.FieldByName("CONTA_SIOPS_2016").Clear();
        ds.Post();
    }
    ds.EnableControls();
    EXPECT_EQ(listener.changed + listener.records + listener.moves, 0) << "still disabled once";
    ds.EnableControls();
    // The final EnableControls sends one dataSetChanged for everything done meanwhile, and no
    // per-record or cursor notices.
    EXPECT_EQ(listener.changed, 1);
    EXPECT_EQ(listener.records + listener.moves, 0);
    ds.First();
    ds.Next();
    // With controls enabled, First and Next each report one cursor move.
    EXPECT_EQ(listener.moves, 2);
    ds.Edit();
    ds.FieldByName("CONTA_SIOPS_2016").setAsString("9");
    ds.Post();
    // A posted edit reports one recordChanged.
    EXPECT_EQ(listener.records, 1);
    ds.removeListener(&listener);
}

TEST(ClientDataSetTest, IndexIsStableAndKeepsItsOrderThroughEditsAndInserts)
{
    ClientDataSet ds;
    DataSetFixtures::fill(
        ds, {FieldDef::text("FONTE", 10), FieldDef::text("SUB", 3), FieldDef::of("ID", FieldType::Integer)},
        {{"2", "301", 1}, {"1", "302", 2}, {"2", "301", 3}, {QVariant(), "999", 4}, {"1", "301", 5}});
    ds.setIndexFieldNames("FONTE;SUB");
    // Null sorts first (ID 4), then FONTE and SUB ascending. IDs 1 and 3 tie on "2"/"301" and keep
    // their natural order.
    EXPECT_EQ(DataSetFixtures::column(ds, "ID"), (QStringList{"4", "5", "2", "1", "3"}));
    ASSERT_TRUE(ds.Locate("ID", 5));
    ds.Edit();
    ds.FieldByName("FONTE").setAsString("3");
    ds.Post();
    // FONTE "3" moves the record to the end of the index, and the cursor moves with it.
    EXPECT_EQ(ds.FieldByName("ID").AsInteger(), 5) << "the cursor follows the moved record";
    ds.Insert();
    ds.FieldByName("FONTE").setAsString("2");
    ds.FieldByName("SUB").setAsString("300");
    ds.FieldByName("ID").setAsInteger(6);
    ds.Post();
    EXPECT_EQ(ds.FieldByName("ID").AsInteger(), 6);
    // The new row "2"/"300" sorts before the "2"/"301" rows.
    EXPECT_EQ(DataSetFixtures::column(ds, "ID"), (QStringList{"4", "2", "6", "1", "3", "5"}));
    ds.setIndexFieldNames("");
    // Insert placed the new row before ID 5, the current record, so natural order reads 1, 2, 3,
    // 4, 6, 5.
    EXPECT_EQ(DataSetFixtures::column(ds, "ID"), (QStringList{"1", "2", "3", "4", "6", "5"}))
        << "inserted before the current record in the natural order";
    // An index over an unknown field raises instead of being ignored.
    EXPECT_THROW(ds.setIndexFieldNames("FONTE;NAO_EXISTE"), DatasetError);
}

TEST(ClientDataSetTest, AnEditThatLeavesTheFilterMovesTheCursorToTheNextRecord)
{
    ClientDataSet ds;
    DataSetFixtures::fill(ds, {FieldDef::text("FONTE", 10), FieldDef::of("ID", FieldType::Integer)},
                          {{QVariant(), 1}, {QVariant(), 2}, {"1.001", 3}, {QVariant(), 4}});
    // LIKE '%' matches every non-null FONTE, so the filter keeps the null rows 1, 2 and 4.
    ds.setFilter("NOT (FONTE LIKE '%')");
    ds.setFiltered(true);
    ASSERT_EQ(ds.RecordCount(), 3);
    ds.First();
    ds.Edit();
    ds.FieldByName("FONTE").setAsString("2.001");
    ds.Post();
    EXPECT_EQ(ds.RecordCount(), 2);
    // The edited record left the filter, leaving 2 rows with the cursor on ID 2, the record after
    // it.
    EXPECT_EQ(ds.FieldByName("ID").AsInteger(), 2);
}

TEST(ClientDataSetTest, SetDataGivesAnIndependentCopyWithTheChangeLog)
{
    ClientDataSet source;
    DataSetFixtures::fill(source, {FieldDef::text("CATEC", 12), FieldDef::of("RESTOS", FieldType::Float)},
                          {{"3.1.90", 0.0}, {"3.3.90", 0.0}});
    source.Edit();
    source.FieldByName("RESTOS").setAsFloat(1.5);
    source.Post();
    ClientDataSet copy;
    // The copy carries the source's pending edit in its change log, so one more edit in the copy
    // makes 2 changes.
    copy.setData(source.Data());
    copy.setIndexFieldNames("CATEC");
    ASSERT_TRUE(copy.Locate("CATEC", "3.3.90"));
    copy.Edit();
    copy.FieldByName("RESTOS").setAsFloat(7);
    copy.Post();
    EXPECT_EQ(DataSetFixtures::column(copy, "RESTOS"), (QStringList{"1.5", "7"}));
    // Editing the copy leaves the source's second row at 0.
    EXPECT_EQ(DataSetFixtures::column(source, "RESTOS"), (QStringList{"1.5", "0"}));
    EXPECT_EQ(copy.ChangeCount(), 2);
    // Emptying removes the rows and the change log together.
    copy.EmptyDataSet();
    EXPECT_TRUE(copy.IsEmpty());
    EXPECT_EQ(copy.ChangeCount(), 0);
}

TEST(ClientDataSetTest, ADataSetWithAFileNameSavesItselfOnClose)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/IMPORTAR_DESPESA_SIOPS.XML";
    ClientDataSet work;
    work.setFileName(path);
    work.FieldDefs() = {FieldDef::text("CODIGO", 30), FieldDef::of("VALOR1", FieldType::Float)};
    work.CreateDataSet();
    work.Close();
    // The first Close already writes the empty dataset, creating the file.
    ASSERT_TRUE(QFile::exists(path)) << "saved while the file does not exist";
    work.CreateDataSet();
    work.Append();
    work.FieldByName("CODIGO").setAsString("10301");
    work.FieldByName("VALOR1").setAsFloat(12.34);
    work.Post();
    // The second Close overwrites the file with the posted row, which LoadFromFile then reads
    // back.
    work.Close();
    ClientDataSet read;
    read.LoadFromFile(path);
    EXPECT_EQ(DataSetFixtures::column(read, "VALOR1"), QStringList{"12.34"});
}

}
