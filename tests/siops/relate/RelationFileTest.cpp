/*
 * Checks two classes. RelationFile writes a dataset's coded rows to a two-column relation file,
 * gives the name an .xml suffix and loads the file back. RelationImport gives the codes of a
 * loaded file to an expense or revenue dataset. The fixture holds a temporary folder and one
 * dataset, m_file, into which relationFile loads a file saved as another installation would;
 * fillExpense and fillRevenue build target datasets around the code column kCode. Expense import
 * matches categories by prefix and fills only empty codes; revenue import matches CODRE exactly
 * and overwrites; a refused row must leave the target as it was.
 */
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "dataset/ClientDataSet.h"
#include "dataset/DataSetFixtures.h"
#include "dataset/DatasetError.h"
#include "platform/AppError.h"
#include "siops/relate/RelationFile.h"
#include "siops/relate/RelationImport.h"
#include "support/CaseName.h"
#include "support/QtPrint.h"

namespace {

// Name of the code column in the relation files and in the target datasets alike.
const QString kCode = QStringLiteral("CONTA_SIOPS_2016");

class RelationFileTest : public ::testing::Test
{
protected:
    QString file(const QString &name) const { return m_dir.path() + u'/' + name; }

    // A relation file written as another installation would: the two columns and these rows.
    QString relationFile(const std::vector<QVariantList> &rows)
    {
        ClientDataSet packet;
        DataSetFixtures::fill(packet, RelationFile::fields(), rows);
        const QString path = file(QStringLiteral("relacao.xml"));
        packet.SaveToFile(path);
        // m_file is closed before the load, so the load starts from a closed dataset whatever was
        // in it before.
        m_file.Close();
        RelationFile::load(m_file, path);
        return path;
    }

    static void fillExpense(ClientDataSet &tab, const std::vector<QVariantList> &rows)
    {
        DataSetFixtures::fill(tab, {FieldDef::text(kCode, 25), FieldDef::text(QStringLiteral("CATEC"), 12)}, rows);
    }

    static void fillRevenue(ClientDataSet &tab, const std::vector<QVariantList> &rows)
    {
        DataSetFixtures::fill(tab,
                              {FieldDef::text(kCode, 25), FieldDef::of(QStringLiteral("FICHA"), FieldType::Integer),
                               FieldDef::text(QStringLiteral("CODRE"), 25)},
                              rows);
        // Revenue datasets are ordered by CODRE, the column the import matches on; a test reading
        // the result switches to FICHA order to get a fixed sequence.
        tab.setIndexFieldNames(QStringLiteral("CODRE"));
    }

    static QStringList codes(ClientDataSet &tab) { return DataSetFixtures::column(tab, kCode); }

    QTemporaryDir m_dir;
    ClientDataSet m_file;
};

TEST_F(RelationFileTest, ExportWritesTheCodedAccountsAsInsertedRowsOfTwoColumnsAndReadsBack)
{
    ClientDataSet tab;
    fillExpense(
        tab,
        {{"3190110000", "31901100"}, {QVariant(), "31901101"}, {"3190130000", "31901300"}, {"3390300000", "33903000"}});
    // The cursor is left on the last record so that the RecNo check below shows write leaves it on
    // the first.
    tab.Last();
    ClientDataSet packet;
    const QString path = file(QStringLiteral("despesa.xml"));
    // Of the four rows the second has no code, so 3 rows are written; CATEC is the column written
    // out as CODIGO, as the read-back below shows.
    EXPECT_EQ(RelationFile::write(tab, QStringLiteral("CATEC"), packet, path), 3);
    EXPECT_EQ(tab.RecNo(), 1);
    EXPECT_EQ(packet.RecordCount(), 3) << "the packet keeps the rows";

    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray xml = written.readAll();
    // Both columns are declared 30 wide in the file, wider than the 25 characters of the dataset's
    // code column.
    EXPECT_TRUE(xml.contains(
        R"(<FIELD attrname="CONTA_SIOPS_2016" fieldtype="string" WIDTH="30"/><FIELD attrname="CODIGO" fieldtype="string" WIDTH="30"/>)"))
        << xml.toStdString();
    EXPECT_EQ(xml.count("RowState=\"4\""), 3) << "inserted rows of a fresh dataset";

    ClientDataSet loaded;
    RelationFile::load(loaded, path);
    EXPECT_EQ(DataSetFixtures::column(loaded, kCode), (QStringList{"3190110000", "3190130000", "3390300000"}));
    EXPECT_EQ(DataSetFixtures::column(loaded, QStringLiteral("CODIGO")),
              (QStringList{"31901100", "31901300", "33903000"}));
}

TEST_F(RelationFileTest, XmlIsAppendedOnlyToANameWithoutItAnywhere)
{
    // A name that already holds .xml in any letter case is returned unchanged, even in the middle
    // as in b.XMLx or d.Xml.bak; e.xm does not match and gains the suffix.
    const std::pair<const char *, const char *> cases[] = {
        {"a", "a.xml"},     {"/tmp/relacao", "/tmp/relacao.xml"}, {"b.XMLx", "b.XMLx"},
        {"c.xml", "c.xml"}, {"d.Xml.bak", "d.Xml.bak"},           {"e.xm", "e.xm.xml"},
    };
    for (const auto &[given, expected] : cases)
        EXPECT_EQ(RelationFile::withXmlSuffix(QString::fromLatin1(given)), QString::fromLatin1(expected)) << given;
}

TEST_F(RelationFileTest, AFileOfOtherColumnsIsRefusedNamingTheColumn)
{
    ClientDataSet other;
    DataSetFixtures::fill(
        other, {FieldDef::text(QStringLiteral("CODIGO"), 30), FieldDef::text(QStringLiteral("DESCRICAO"), 60)},
        {{"1", "x"}});
    const QString path = file(QStringLiteral("lista.xml"));
    other.SaveToFile(path);
    try {
        RelationFile::load(m_file, path);
        FAIL() << "loaded";
    } catch (const DatasetError &error) {
        // The error names the path and the missing column, and m_file stays closed afterwards.
        EXPECT_EQ(error.message(), QStringLiteral("O arquivo \"%1\" não tem a coluna CONTA_SIOPS_2016.").arg(path));
    }
    EXPECT_FALSE(m_file.Active());
}

TEST_F(RelationFileTest, RevenueImportOverwritesTheFirstAccountOfAnExactCode)
{
    ClientDataSet tab;
    fillRevenue(tab,
                {{"1111111111", 7, "4120"}, {QVariant(), 8, "4120"}, {QVariant(), 1, "411"}, {QVariant(), 4, "4110"}});
    // Traced: 4120 gives 1112500100 to FICHA 7, the first of the two 4120 records, replacing
    // 1111111111, while FICHA 8 is left alone. 411 gives 1718010100 to FICHA 1 only, not to 4110,
    // so the match is exact. 41 finds no record, and the 4110 row carries no code. That makes two
    // rows matched and two records related.
    relationFile({{"1112500100", "4120"}, {"1718010100", "411"}, {"2222222222", "41"}, {QVariant(), "4110"}});
    const RelationImport::Outcome imported = RelationImport::revenue(m_file, tab);
    EXPECT_EQ(imported.matched, 2);
    EXPECT_EQ(imported.related, 2);
    tab.setIndexFieldNames(QStringLiteral("FICHA"));
    EXPECT_EQ(codes(tab), (QStringList{"1718010100", "", "1112500100", ""}))
        << "FICHA 1 exactly, FICHA 7 overwritten, FICHA 8 (same code, second) and 4110 (no code in the file) untouched";
}

TEST_F(RelationFileTest, ExpenseImportFillsOnlyEmptyCodesOfTheCategoriesThatBeginWithTheFilesCode)
{
    ClientDataSet tab;
    fillExpense(
        tab,
        {{QVariant(), "31901100"}, {"3190130000", "31901300"}, {QVariant(), "31901101"}, {QVariant(), "33903000"}});
    // Rows apply in file order. 319011 fills both empty categories that begin with it, 31901100
    // and 31901101, with 3190110000. 3190 then finds only coded categories, so it counts as
    // matched but gives nothing. The row with an empty CODIGO gives nothing, though every category
    // begins with it. 4490 finds no category.
    relationFile({{"3190110000", "319011"}, {"9999999999", "3190"}, {"3390300000", ""}, {"4490520000", "4490"}});
    const RelationImport::Outcome imported = RelationImport::expense(m_file, tab);
    EXPECT_EQ(imported.related, 2);
    EXPECT_EQ(imported.matched, 2) << "the second row finds only coded categories: found, though given nothing";
    EXPECT_EQ(codes(tab), (QStringList{"3190110000", "3190130000", "3190110000", ""}))
        << "a row without CODIGO gives nothing";
    // No filter remains on tab and its controls are enabled again; ChangeCount 2 equals the two
    // records that were given a code.
    EXPECT_FALSE(tab.Filtered());
    EXPECT_TRUE(tab.Filter().isEmpty());
    EXPECT_FALSE(tab.ControlsDisabled());
    EXPECT_EQ(tab.ChangeCount(), 2);
}

TEST_F(RelationFileTest, AnApostropheInACodeStaysInsideTheFilterText)
{
    ClientDataSet tab;
    fillExpense(tab, {{QVariant(), "3'1"}, {QVariant(), "3'12"}, {QVariant(), "31"}});
    // The prefix 3'1 matches 3'1 and 3'12 but not 31, so the quote was neither dropped nor read as
    // the end of the filter text.
    relationFile({{"1234", "3'1"}});
    EXPECT_EQ(RelationImport::expense(m_file, tab).related, 2);
    EXPECT_EQ(codes(tab), (QStringList{"1234", "1234", ""}));
}

// A row that cannot be given stops the import before or after other rows
// were given: either way the tab is left as it was, change log included, and
// the message names the code and its row in the file.
struct RefusedRowCase
{
    const char *name;
    // Rows of the relation file, code then CODIGO, followed by the exact text the AppError must
    // carry.
    std::vector<QVariantList> file;
    QString message;
};

std::vector<RefusedRowCase> refusedRowCases()
{
    // 28 characters, three more than the 25 of the code column.
    const QString tooLong = QStringLiteral("3").repeated(28);
    return {
        {"a code longer than the code column, checked before any row is given",
         {{"3190110000", "3190"}, {QVariant(), "3"}, {tooLong, "3390"}},
         QStringLiteral("O código \"%1\", na linha 3 do arquivo, não cabe no campo CONTA_SIOPS_2016, de 25 "
                        "caracteres. Nenhuma conta foi alterada.")
             .arg(tooLong)},
        {"a record that refuses the code after others took theirs",
         {{"3190110000", "3190"}, {"3390300000", "3390"}},
         QStringLiteral("O código \"3390300000\", na linha 2 do arquivo, não pôde ser importado. Nenhuma conta foi "
                        "alterada.\rField 'NOME' must have a value")},
    };
}

class RelationFileRefusedRowTest : public RelationFileTest, public ::testing::WithParamInterface<RefusedRowCase>
{
};

TEST_P(RelationFileRefusedRowTest, AnImportThatCannotGiveARowChangesNoRecord)
{
    const RefusedRowCase &c = GetParam();
    ClientDataSet tab;
    DataPacket rows;
    // The third record is given no NOME, so posting a code to it fails with the required-value
    // message expected in the second case.
    rows.fields = {FieldDef::text(kCode, 25), FieldDef::text(QStringLiteral("CATEC"), 12),
                   FieldDef::text(QStringLiteral("NOME"), 60, true)};
    for (const QVariantList &values :
         {QVariantList{QVariant(), "31901100", "Vencimentos"}, QVariantList{"4490520000", "44905200", "Equipamentos"},
          QVariantList{QVariant(), "33903000", QVariant()}}) // no name: not postable
        rows.rows.push_back(DataRow{{values.begin(), values.end()}, {}, RowState::Unchanged});
    tab.setData(rows);
    ASSERT_TRUE(tab.Locate(QStringLiteral("CATEC"), QStringLiteral("44905200")));
    tab.Edit();
    tab.FieldByName(kCode).setAsString(QStringLiteral("4490529999"));
    tab.Post(); // a change of the clerk's, pending before the import
    // In the first case row 3 is too long and nothing is given. In the second, the 3190 row gives
    // 31901100 its code before 3390 reaches the unnamed 33903000 and fails.
    relationFile(c.file);
    try {
        RelationImport::expense(m_file, tab);
        ADD_FAILURE() << "imported";
    } catch (const AppError &error) {
        EXPECT_EQ(error.message(), c.message);
    }
    // 31901100 is empty again even in the case that had given it a code, and 44905200 keeps the
    // clerk's 4490529999.
    EXPECT_EQ(codes(tab), (QStringList{"", "4490529999", ""}));
    EXPECT_EQ(tab.ChangeCount(), 1) << "the pending change stays, and only it";
    EXPECT_FALSE(tab.Filtered());
    EXPECT_TRUE(tab.Filter().isEmpty());
    EXPECT_FALSE(tab.ControlsDisabled());
    EXPECT_EQ(tab.State(), DataSetState::Browse);
}

INSTANTIATE_TEST_SUITE_P(, RelationFileRefusedRowTest, ::testing::ValuesIn(refusedRowCases()), NameOfCase());

}
