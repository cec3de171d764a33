/*
 * Checks reading and writing DATAPACKET XML files with ClientDataSet::LoadFromFile and SaveToFile.
 * One code list, kCodeList, is varied by encoding declaration and byte encoding, checked against a
 * fixed column set, and mutated into broken files. The round-trip and order tests save datasets
 * and compare what loads back, including row states and the change log. Every failing load must
 * raise a DatasetError naming the file, and the dataset must keep the three rows it already held.
 */
#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "dataset/ClientDataSet.h"
#include "dataset/DataPacketReader.h"
#include "dataset/DataPacketWriter.h"
#include "dataset/DatasetError.h"
#include "platform/Win1252.h"
#include "DataSetFixtures.h"
#include "support/CaseName.h"
#include "support/NotAFile.h"
#include "support/QtPrint.h"

namespace {

// A 2018 code list as the installation distributes it: a title row and codable rows.
const char kCodeList[] =
    "<?xml version=\"1.0\" encoding=\"%1\" standalone=\"yes\"?>\r\n"
    "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
    "<FIELD attrname=\"CODIGO\" fieldtype=\"string\" WIDTH=\"30\"/>"
    "<FIELD attrname=\"DESCRICAO\" fieldtype=\"string\" WIDTH=\"255\"/>"
    "<FIELD attrname=\"LINHA\" fieldtype=\"string\" WIDTH=\"5\"/>"
    "<FIELD attrname=\"LINHA_NUMERO\" fieldtype=\"i4\"/>"
    "<FIELD attrname=\"TAG\" fieldtype=\"string\" WIDTH=\"3\"/>"
    "</FIELDS><PARAMS/></METADATA><ROWDATA>"
    "<ROW CODIGO=\"1000000000\" DESCRICAO=\"RECEITAS CORRENTES\" LINHA=\"N\" LINHA_NUMERO=\"1\"/>"
    "<ROW CODIGO=\"1112500000\" DESCRICAO=\"Imposto sobre a Propriedade Predial e Territorial Urbana – IPTU\" "
    "LINHA=\"#12\" LINHA_NUMERO=\"2\" TAG=\"R01\"/>"
    "<ROW CODIGO=\"1113031000\" DESCRICAO=\"Arrecada&#231;&#227;o &amp; Dedu&#xE7;&#xF5;es\" LINHA=\"#13\" "
    "LINHA_NUMERO=\"3\" TAG=\"R02\"/>"
    "</ROWDATA></DATAPACKET>\r\n";

// The en dash is in Windows-1252 but not in ISO-8859-1. So the case that declares ISO-8859-1 over
// Windows-1252 bytes only passes if the reader decodes that declaration as Windows-1252.
const QString kIptu = QStringLiteral("Imposto sobre a Propriedade Predial e Territorial Urbana – IPTU");

void expectCodeList(ClientDataSet &list)
{
    ASSERT_EQ(list.FieldCount(), 5);
    EXPECT_EQ(list.FieldByName("CODIGO").DataType(), FieldType::String);
    EXPECT_EQ(list.FieldByName("CODIGO").Size(), 30);
    EXPECT_EQ(list.FieldByName("DESCRICAO").Size(), 255);
    EXPECT_EQ(list.FieldByName("LINHA_NUMERO").DataType(), FieldType::Integer);
    EXPECT_EQ(list.FieldByName("TAG").Size(), 3);
    ASSERT_EQ(list.RecordCount(), 3);
    list.First();
    EXPECT_EQ(list.FieldByName("LINHA").AsString(), "N");
    EXPECT_TRUE(list.FieldByName("TAG").IsNull()) << "a title row has no TAG";
    list.Next();
    EXPECT_EQ(list.FieldByName("DESCRICAO").AsString(), kIptu);
    EXPECT_EQ(list.FieldByName("LINHA_NUMERO").Value(), QVariant(2));
    list.Next();
    EXPECT_EQ(list.FieldByName("DESCRICAO").AsString(), QStringLiteral("Arrecadação & Deduções"));
    EXPECT_EQ(list.ChangeCount(), 0);
}

class DataPacketTest : public ::testing::Test
{
protected:
    // The QFile closes when it leaves scope, so the bytes are on disk before the caller loads the
    // returned path.
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.path() + "/" + name;
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    }

    QTemporaryDir dir;
};

struct EncodingCase
{
    const char *name;
    QByteArray bytes;
};

std::vector<EncodingCase> encodingCases()
{
    // %1 in the XML declaration is filled with each case's encoding name. In the cases without a
    // declaration, the whole encoding attribute is removed instead.
    const QString text = QString::fromUtf8(kCodeList);
    return {
        {"UTF-8 declared", text.arg("UTF-8").toUtf8()},
        {"ISO-8859-1 declared (Windows-1252 bytes)", Win1252::encode(text.arg("ISO-8859-1"))},
        {"windows-1252 declared", Win1252::encode(text.arg("windows-1252"))},
        {"no encoding declared, Windows-1252 bytes", Win1252::encode(QString(text).replace(" encoding=\"%1\"", ""))},
        {"no encoding declared, UTF-8 with BOM",
         "\xEF\xBB\xBF" + QString(text).replace(" encoding=\"%1\"", "").toUtf8()},
    };
}

class DataPacketEncodingTest : public DataPacketTest, public ::testing::WithParamInterface<EncodingCase>
{
};

TEST_P(DataPacketEncodingTest, ReadsACodeListInEachEncodingItComesIn)
{
    const EncodingCase &c = GetParam();
    ClientDataSet list;
    list.LoadFromFile(write("SIOPS_RECEITA_2018.XML", c.bytes));
    expectCodeList(list);
}

INSTANTIATE_TEST_SUITE_P(, DataPacketEncodingTest, ::testing::ValuesIn(encodingCases()), NameOfCase());

TEST_F(DataPacketTest, TheCodeListLoadsIntoTheFixedColumnSetOfItsReaders)
{
    const QString path = write("SIOPS_DESPESA_2018.XML", QString::fromUtf8(kCodeList).arg("UTF-8").toUtf8());
    ClientDataSet list;
    // With persistent fields, the file must supply every defined column.
    list.setPersistentFields(true);
    list.FieldDefs() = {FieldDef::text("CODIGO", 30), FieldDef::text("DESCRICAO", 255), FieldDef::text("LINHA", 5),
                        FieldDef::of("LINHA_NUMERO", FieldType::Integer), FieldDef::text("TAG", 3)};
    list.LoadFromFile(path);
    expectCodeList(list);

    QByteArray withoutTag = QString::fromUtf8(kCodeList).arg("UTF-8").toUtf8();
    withoutTag.replace("<FIELD attrname=\"TAG\" fieldtype=\"string\" WIDTH=\"3\"/>", "");
    const QString broken = write("SEM_TAG.XML", withoutTag);
    try {
        // Removing only TAG's FIELD entry leaves rows that still carry TAG attributes, but the
        // missing column alone is refused.
        list.LoadFromFile(broken);
        ADD_FAILURE() << "no error";
    } catch (const DatasetError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("O arquivo \"%1\" não tem a coluna TAG.").arg(broken));
    }
    // The refused load keeps the list as it was, still holding its 3 rows.
    EXPECT_EQ(list.RecordCount(), 3) << "a file that cannot be loaded leaves the loaded list as it was";
}

TEST_F(DataPacketTest, SavedAndLoadedGivesTheSameFieldsRowsAndChangeLog)
{
    const std::vector<FieldDef> fields = {
        FieldDef::text("CODIGO", 40, true),      FieldDef::of("N", FieldType::Integer),
        FieldDef::of("G", FieldType::LargeInt),  FieldDef::of("V", FieldType::Float),
        FieldDef::of("D", FieldType::Date),      FieldDef::of("H", FieldType::Time),
        FieldDef::of("DH", FieldType::DateTime), FieldDef::of("B", FieldType::Boolean),
        FieldDef::of("M", FieldType::Memo),      FieldDef::of("X", FieldType::Blob)};
    ClientDataSet ds;
    ds.FieldDefs() = fields;
    ds.CreateDataSet();
    const QVariantList rows[] = {
        {"Ação \"quoted\" <&> 'x' €", -7, 9007199254740993LL, 0.1, QDate(2019, 12, 31), QTime(23, 59, 58, 123),
         QDateTime(QDate(2019, 1, 2), QTime(3, 4, 5, 6)), true, "linha 1\r\nlinha 2\ttab 😀",
         QByteArray("\x00\x01\xFF", 3)},
        {"só o código", QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), false, QVariant(),
         QVariant()},
        {"", 0, 0LL, -1234567.891, QDate(1900, 1, 1), QTime(0, 0), QDateTime(QDate(2000, 2, 29), QTime(12, 0)),
         QVariant(), "", QByteArray()},
    };
    for (const QVariantList &row : rows) {
        ds.Append();
        for (int i = 0; i < row.size(); ++i)
            ds.Fields(i).setValue(row[i]);
        ds.Post();
    }
    // Merging makes the three rows the base. Only the append, the edit and the delete below are
    // logged, giving the 3 changes expected after loading.
    ds.MergeChangeLog();
    ds.Append(); // a new row, an edited row and a deleted row for the change log
    ds.FieldByName("CODIGO").setAsString("novo");
    ds.Post();
    ds.First();
    ds.Edit();
    ds.FieldByName("N").setAsInteger(8);
    ds.Post();
    ds.Next();
    // The second row is deleted. It stays in the log, so Data() still holds it with its state.
    ds.Delete();
    // Set after the rows are in, to check that the read-only flag is also saved.
    ds.FieldByName("CODIGO").setReadOnly(true);

    const QString path = dir.path() + "/volta.xml";
    ds.SaveToFile(path);
    ClientDataSet back;
    back.LoadFromFile(path);

    const DataPacket a = ds.Data();
    const DataPacket b = back.Data();
    ASSERT_EQ(a.fields.size(), b.fields.size());
    for (size_t f = 0; f < a.fields.size(); ++f) {
        SCOPED_TRACE(a.fields[f].name.toStdString());
        EXPECT_EQ(b.fields[f].name, a.fields[f].name);
        EXPECT_EQ(b.fields[f].type, a.fields[f].type);
        EXPECT_EQ(b.fields[f].size, a.fields[f].size);
        EXPECT_EQ(b.fields[f].required, a.fields[f].required);
        EXPECT_EQ(b.fields[f].readOnly, a.fields[f].readOnly);
    }
    ASSERT_EQ(a.rows.size(), b.rows.size());
    for (size_t r = 0; r < a.rows.size(); ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(b.rows[r].state, a.rows[r].state);
        EXPECT_EQ(b.rows[r].values, a.rows[r].values);
        EXPECT_EQ(b.rows[r].original, a.rows[r].original);
    }
    EXPECT_EQ(back.ChangeCount(), 3);
    EXPECT_EQ(back.RecordCount(), 3) << "the deleted row stays in the log, not in the view";
}

TEST_F(DataPacketTest, ARelationExportCarriesItsRowsAsNewRows)
{
    ClientDataSet rows;
    rows.FieldDefs() = {FieldDef::text("CONTA_SIOPS_2016", 30), FieldDef::text("CODIGO", 30)};
    rows.CreateDataSet();
    const QString path = dir.path() + "/relacao.xml";
    // Saving once while the dataset is still empty and then again with rows checks that the second
    // save fully replaces the first file.
    rows.SaveToFile(path);
    for (auto [siops, catec] : {std::pair{"33903900", "3.3.90.39"}, {"33903000", "3.3.90.30"}}) {
        rows.Append();
        rows.FieldByName("CONTA_SIOPS_2016").setAsString(siops);
        rows.FieldByName("CODIGO").setAsString(catec);
        rows.Post();
    }
    rows.SaveToFile(path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray xml = file.readAll();
    // Each appended row is written with RowState="4" and its values as attributes.
    EXPECT_TRUE(xml.contains("<ROW RowState=\"4\" CONTA_SIOPS_2016=\"33903900\" CODIGO=\"3.3.90.39\"/>"))
        << xml.constData();
    // The exact change-log attribute for the two new rows is expected in the file.
    EXPECT_TRUE(xml.contains("CHANGE_LOG=\"1 0 4 2 0 4\"")) << xml.constData();
    ClientDataSet imported;
    imported.LoadFromFile(path);
    EXPECT_EQ(DataSetFixtures::column(imported, "CODIGO"), (QStringList{"3.3.90.39", "3.3.90.30"}));
}

TEST_F(DataPacketTest, SaveWritesRowsInTheOrderOfTheActiveIndex)
{
    ClientDataSet ds;
    DataSetFixtures::fill(ds, {FieldDef::text("CODIGO", 30), FieldDef::text("LINHA", 5)},
                          {{"3000000000", "#1"}, {"1000000000", "N"}, {"2000000000", "#2"}});
    const QString natural = dir.path() + "/natural.xml";
    ds.SaveToFile(natural);
    ds.setIndexFieldNames("CODIGO");
    ASSERT_TRUE(ds.Locate("CODIGO", "3000000000"));
    ds.Edit();
    // In the indexed save, the modified row's logged entries are written next to each other at its
    // index position.
    ds.FieldByName("LINHA").setAsString("N"); // a modified row keeps its two entries together
    ds.Post();
    const QString indexed = dir.path() + "/indexed.xml";
    ds.SaveToFile(indexed);

    ClientDataSet back;
    back.LoadFromFile(natural);
    // The natural save keeps the rows in the order they were filled.
    EXPECT_EQ(DataSetFixtures::column(back, "CODIGO"), (QStringList{"3000000000", "1000000000", "2000000000"}));
    back.LoadFromFile(indexed);
    EXPECT_EQ(DataSetFixtures::column(back, "CODIGO"), (QStringList{"1000000000", "2000000000", "3000000000"}));
    EXPECT_EQ(DataSetFixtures::column(back, "LINHA"), (QStringList{"N", "#2", "N"}));
    // Loading the indexed file gives rows in CODIGO order, with the one edit still pending.
    EXPECT_EQ(back.ChangeCount(), 1);
}

struct BadFileCase
{
    const char *fragment;
    QByteArray bytes;
};

std::vector<BadFileCase> badFileCases()
{
    const QByteArray good = QString::fromUtf8(kCodeList).arg("UTF-8").toUtf8();
    // Each bad file starts from the good UTF-8 code list with a single change. Each fragment is a
    // piece the expected message must contain.
    QByteArray badNumber = good, tooLong = good, unknownType = good, otherRoot = good, noFields = good;
    badNumber.replace("LINHA_NUMERO=\"2\"", "LINHA_NUMERO=\"2a\"");
    tooLong.replace("TAG=\"R01\"", "TAG=\"R0123\"");
    unknownType.replace("fieldtype=\"i4\"", "fieldtype=\"nested\"");
    otherRoot.replace("DATAPACKET", "PACOTE");
    // This cut removes everything from <METADATA> up to <ROWDATA>, so the file declares no columns
    // at all.
    noFields.replace(good.mid(good.indexOf("<METADATA>"), good.indexOf("<ROWDATA>") - good.indexOf("<METADATA>")), "");
    return {
        {"está vazio", ""},
        {"não é um pacote de dados XML", "isto não é XML"},
        {"está incompleto", good.left(good.size() / 2)},
        {"não é um pacote de dados: o elemento principal é PACOTE", otherRoot},
        {"colunas (METADATA)", noFields},
        {"o valor \"2a\" na coluna LINHA_NUMERO", badNumber},
        {"um texto de 5 caracteres na coluna TAG, de 3", tooLong},
        {"com o tipo \"nested\", que não é suportado", unknownType},
        {"declara a codificação \"klingon\"", QByteArray(good).replace("UTF-8", "klingon")},
    };
}

class DataPacketBadFileTest : public DataPacketTest, public ::testing::WithParamInterface<BadFileCase>
{
};

TEST_P(DataPacketBadFileTest, BadFilesRaiseAMessageNamingTheFileAndLoseNothing)
{
    const QByteArray good = QString::fromUtf8(kCodeList).arg("UTF-8").toUtf8();
    ClientDataSet list;
    // A good file is loaded first, so the test can show that the failed load leaves its 3 rows.
    list.LoadFromFile(write("BOM.XML", good));
    const BadFileCase &c = GetParam();
    const QString path = write("RUIM.XML", c.bytes);
    try {
        list.LoadFromFile(path);
        ADD_FAILURE() << "no error";
    } catch (const DatasetError &e) {
        // The path must appear in double quotes, in addition to the case's fragment.
        EXPECT_TRUE(e.message().contains(QStringLiteral("\"%1\"").arg(path))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.fragment))) << e.message().toStdString();
    }
    EXPECT_EQ(list.RecordCount(), 3);
}

INSTANTIATE_TEST_SUITE_P(, DataPacketBadFileTest, ::testing::ValuesIn(badFileCases()),
                         [](const auto &info) { return caseName(info.param.fragment); });

TEST_F(DataPacketTest, AMissingFileRaisesAMessageNamingIt)
{
    const QByteArray good = QString::fromUtf8(kCodeList).arg("UTF-8").toUtf8();
    ClientDataSet list;
    list.LoadFromFile(write("BOM.XML", good));
    try {
        list.LoadFromFile(dir.path() + "/NAO_EXISTE.XML");
        ADD_FAILURE() << "no error";
    } catch (const DatasetError &e) {
        // A missing file gets this exact message, with the full path in quotes.
        EXPECT_EQ(e.message(), QStringLiteral("O arquivo \"%1/NAO_EXISTE.XML\" não foi encontrado.").arg(dir.path()));
    }
}

struct NotAFileCase
{
    NotAFile::Kind kind;
    const char *reason;
};

const NotAFileCase kNotAFileCases[] = {
    {NotAFile::Kind::Pipe, "não é um arquivo comum, e sim um pipe ou um dispositivo"},
    {NotAFile::Kind::Folder, "existe uma pasta com esse nome"},
    {NotAFile::Kind::Device, "não é um arquivo comum, e sim um pipe ou um dispositivo"},
};

class DataPacketNotAFileTest : public DataPacketTest, public ::testing::WithParamInterface<NotAFileCase>
{
};

// A code list, a relation file or a work file that is a pipe blocked the
// program until something wrote into it; a folder was refused in English.
// Each is a file that cannot be opened, told in Portuguese, at once; the
// dataset keeps what it held.
TEST_P(DataPacketNotAFileTest, IsAFileThatCannotBeOpened)
{
    const NotAFileCase &c = GetParam();
    ClientDataSet list;
    list.LoadFromFile(write("BOM.XML", QString::fromUtf8(kCodeList).arg("UTF-8").toUtf8()));
    const QString path = dir.path() + "/SIOPS_RECEITA_2018.XML";
    // The entry of the given kind is created at the path the list then tries to load.
    NotAFile entry(c.kind, path);
    try {
        list.LoadFromFile(path);
        ADD_FAILURE() << "no error";
    } catch (const DatasetError &e) {
        EXPECT_EQ(
            e.message(),
            QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2.").arg(path, QString::fromUtf8(c.reason)));
    }
    // False means the load returned without waiting for anything to be written to the entry.
    EXPECT_FALSE(entry.freedABlockedRead()) << "the read waited on the pipe";
    EXPECT_EQ(list.RecordCount(), 3);
}

// Cases are named after their kind, since two of them share the same reason text.
INSTANTIATE_TEST_SUITE_P(, DataPacketNotAFileTest, ::testing::ValuesIn(kNotAFileCases),
                         [](const auto &info) { return caseName(NotAFile::name(info.param.kind)); });

}
