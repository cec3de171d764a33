/*
 * Tests for SiopsCodeList and SiopsRowKind. Code lists are read from the auxiliary-tables folder
 * of a CodeListInstallation in one of two layouts: the 2018 one (CODIGO, DESCRICAO, LINHA,
 * LINHA_NUMERO, TAG) or the older one (TIPO, CODIGO, DESCRICAO, CHAVE, TAG). The tests check the
 * fields, the order and the cursor position each load leaves. Lists that cannot be read must raise
 * a DatasetError naming the file and leave the dataset closed, while checkInQuadrel reports a
 * missing list through the RecordingMessageService box instead of throwing. SiopsRowKind rules are
 * checked one marker at a time and then against loaded lists, each test building its own
 * installation.
 */
#include <QCoreApplication>
#include <QFile>
#include <gtest/gtest.h>

#include "siops/support/CodeListTestSupport.h"
#include "dataset/ClientDataSet.h"
#include "dataset/DatasetError.h"
#include "platform/WindowsPath.h"
#include "siops/common/SiopsCodeList.h"
#include "siops/common/SiopsRowKind.h"
#include "support/CaseName.h"
#include "support/NotAFile.h"
#include "support/RecordingMessageService.h"

namespace {

// Names in the dataset's column order, so a comparison with a QStringList checks both the layout
// and the order of its columns.
QStringList fieldNames(ClientDataSet &cds)
{
    QStringList names;
    for (int i = 0; i < cds.FieldCount(); ++i)
        names << cds.Fields(i).FieldName();
    return names;
}

// Walks from First to Eof, so the codes come out in the current index order and the cursor is left
// past the last record.
QStringList codes(ClientDataSet &cds)
{
    QStringList result;
    for (cds.First(); !cds.Eof(); cds.Next())
        result << cds.FieldByName(QStringLiteral("CODIGO")).AsString();
    return result;
}

// Only DatasetError is caught, so any other exception fails the test. An action that throws
// nothing yields "(no error)", which fails the tests' find and prefix checks, so a load that
// wrongly succeeds is caught.
std::string messageOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const DatasetError &error) {
        return error.message().toStdString();
    }
    return "(no error)";
}

// The exact text of the box for a missing list; the \r inside it separates the two sentences of
// one message and is compared as written.
const QString kMissingList = QStringLiteral(
    "Quadrel está desatualizado! Atualize o Modulo \"Quadrel\"!\rO seguinte erro ocorreu: Arquivo XML não Encontrado");

// A shipped list file with its row count, the first code in CODIGO order, and one description that
// must be locatable.
struct DemoListCase
{
    QString file;
    int rows;
    const char *firstCode;
    const char *description;
};

// Only the two 2018 lists are covered; Revenue2016 is absent from a fresh installation and is
// written by the tests that need it.
std::vector<DemoListCase> demoListCases()
{
    return {
        {SiopsCodeList::Revenue2018, 34, "1000000000", "Impostos sobre o Patrimônio e a Renda"},
        {SiopsCodeList::Expense2018, 30, "3000000000", "Aplicações Diretas"},
    };
}

class SiopsCodeListDemoTest : public ::testing::TestWithParam<DemoListCase>
{
};

// After loading, the dataset must be indexed on CODIGO and sit on record 1, and LINHA_NUMERO must
// be an integer, not text. Locate moves to the described row, whose LINHA is "N" and whose TAG is
// empty in both lists.
TEST_P(SiopsCodeListDemoTest, LoadsTheDemo2018ListsFromTheAuxiliaryTablesFolder)
{
    CodeListInstallation installation;
    const DemoListCase &c = GetParam();
    ClientDataSet cds;
    SiopsCodeList::loadFromQuadrel(cds, c.file);
    EXPECT_EQ(fieldNames(cds), (QStringList{"CODIGO", "DESCRICAO", "LINHA", "LINHA_NUMERO", "TAG"}));
    EXPECT_EQ(cds.FieldByName(QStringLiteral("LINHA_NUMERO")).DataType(), FieldType::Integer);
    EXPECT_EQ(cds.RecordCount(), c.rows);
    EXPECT_EQ(cds.IndexFieldNames(), QStringLiteral("CODIGO"));
    EXPECT_EQ(cds.RecNo(), 1);
    EXPECT_EQ(cds.FieldByName(QStringLiteral("CODIGO")).AsString(), QString::fromLatin1(c.firstCode));
    EXPECT_TRUE(cds.Locate(QStringLiteral("DESCRICAO"), QString::fromUtf8(c.description)));
    EXPECT_EQ(cds.FieldByName(QStringLiteral("LINHA")).AsString(), QStringLiteral("N"));
    EXPECT_EQ(cds.FieldByName(QStringLiteral("TAG")).AsString(), QString());
}

// The cases carry no name, so each test name is formed from the file name through caseName.
INSTANTIATE_TEST_SUITE_P(, SiopsCodeListDemoTest, ::testing::ValuesIn(demoListCases()),
                         [](const auto &info) { return caseName(info.param.file); });

} // namespace

// Rows are written out of code order: 4900…, 4917…, 1000… come back from loadAnyLayout as 1000…,
// 4900…, 4917…, which shows the load sorts by CODIGO. The same file also loads with an explicit
// Older layout, and a 2018 file is detected as Layout2018.
TEST(SiopsCodeList, ReadsTheOlderLayoutByItsMarkerColumnInCodeOrder)
{
    CodeListInstallation installation;
    installation.writeOlder(SiopsCodeList::Revenue2016, {{"4900000000", "DEDUÇÕES", "N", ""},
                                                         {"4917280100", "Dedução do FPM", "#7", "R"},
                                                         {"1000000000", "RECEITAS CORRENTES", "N", ""}});
    const QString path = installation.path(SiopsCodeList::Revenue2016);

    ClientDataSet any;
    EXPECT_EQ(SiopsCodeList::loadAnyLayout(any, path), SiopsListLayout::Older);
    EXPECT_EQ(fieldNames(any), (QStringList{"TIPO", "CODIGO", "DESCRICAO", "CHAVE", "TAG"}));
    EXPECT_EQ(codes(any), (QStringList{"1000000000", "4900000000", "4917280100"}));
    ASSERT_TRUE(any.Locate(QStringLiteral("CODIGO"), QStringLiteral("4917280100")));
    EXPECT_EQ(any.FieldByName(QStringLiteral("CHAVE")).AsString(), QStringLiteral("#7"));
    EXPECT_EQ(any.FieldByName(QStringLiteral("DESCRICAO")).AsString(), QStringLiteral("Dedução do FPM"));

    ClientDataSet older;
    SiopsCodeList::load(older, path, SiopsListLayout::Older);
    EXPECT_EQ(older.RecordCount(), 3);

    ClientDataSet demo;
    EXPECT_EQ(SiopsCodeList::loadAnyLayout(demo, installation.path(SiopsCodeList::Expense2018)),
              SiopsListLayout::Layout2018);
}

namespace {

// expected is a fragment the error must contain; the file name must appear in it as well.
struct UnreadableCase
{
    const char *name;
    QString file;
    SiopsListLayout layout;
    const char *expected;
};

// Each case reads a file in the layout it lacks, a file with a column of the wrong type, a missing
// file, or a truncated one. For the damaged file, only its name is required in the message.
std::vector<UnreadableCase> unreadableCases()
{
    return {
        {"older list read as a 2018 list", "OLDER.XML", SiopsListLayout::Layout2018, "não tem a coluna LINHA"},
        {"2018 list read as an older list", SiopsCodeList::Revenue2018, SiopsListLayout::Older,
         "não tem a coluna TIPO"},
        {"column of another type", "WRONGTYPE.XML", SiopsListLayout::Layout2018,
         "coluna LINHA_NUMERO com um tipo diferente"},
        {"missing file", "NONE.XML", SiopsListLayout::Layout2018, "não foi encontrado"},
        {"damaged file", "DAMAGED.XML", SiopsListLayout::Layout2018, "DAMAGED.XML"},
    };
}

class SiopsCodeListUnreadableTest : public ::testing::TestWithParam<UnreadableCase>
{
};

TEST_P(SiopsCodeListUnreadableTest, ListsThatCannotBeReadRaiseAnErrorNamingTheFile)
{
    CodeListInstallation installation;
    installation.writeOlder(QStringLiteral("OLDER.XML"), {{"1", "Um", "#1", "R"}});
    installation.writeText(QStringLiteral("DAMAGED.XML"), "<DATAPACKET><METADATA><FIELDS>");
    installation.writeText(
        QStringLiteral("WRONGTYPE.XML"),
        "<?xml version=\"1.0\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS><FIELD attrname=\"CODIGO\" "
        "fieldtype=\"string\" WIDTH=\"30\"/><FIELD attrname=\"DESCRICAO\" fieldtype=\"string\" WIDTH=\"255\"/><FIELD "
        "attrname=\"LINHA\" fieldtype=\"string\" WIDTH=\"5\"/><FIELD attrname=\"LINHA_NUMERO\" fieldtype=\"string\" "
        "WIDTH=\"5\"/><FIELD attrname=\"TAG\" fieldtype=\"string\" WIDTH=\"3\"/></FIELDS></METADATA><ROWDATA/></DATAPACKET>");

    const UnreadableCase &c = GetParam();
    ClientDataSet cds;
    // The load is given the full local path, but the checks below require only the bare file name
    // in the message and an inactive dataset afterwards.
    const std::string message = messageOf([&] { SiopsCodeList::load(cds, installation.path(c.file), c.layout); });
    EXPECT_NE(message.find(c.expected), std::string::npos) << message;
    EXPECT_NE(message.find(c.file.toStdString()), std::string::npos) << message;
    EXPECT_FALSE(cds.Active());
}

INSTANTIATE_TEST_SUITE_P(, SiopsCodeListUnreadableTest, ::testing::ValuesIn(unreadableCases()), NameOfCase());

} // namespace

// The filter is set before any load and must hold across two loads: 6 of the 2018 revenue codes
// start with 1721, the count stays 6 on reload, and the cursor rests on the first match in CODIGO
// order, 1721000000.
TEST(SiopsCodeList, FilterOfTheDatasetStaysInForceAcrossLoading)
{
    CodeListInstallation installation;
    ClientDataSet cds;
    cds.setFilter(QStringLiteral("CODIGO LIKE '1721%'"));
    cds.setFiltered(true);
    SiopsCodeList::loadFromQuadrel(cds, SiopsCodeList::Revenue2018);
    EXPECT_EQ(cds.RecordCount(), 6);
    SiopsCodeList::loadFromQuadrel(cds, SiopsCodeList::Revenue2018);
    EXPECT_EQ(cds.RecordCount(), 6);
    EXPECT_EQ(cds.FieldByName(QStringLiteral("CODIGO")).AsString(), QStringLiteral("1721000000"));
}

// The box takes its caption from the application name set here, with no icon and only an OK
// button. A present list passes silently, with no box shown.
TEST(SiopsCodeList, MissingListIsToldInThePlainBoxOfTheApplication)
{
    CodeListInstallation installation;
    QCoreApplication::setApplicationName(QStringLiteral("Gerador de Arquivos - SIOPS"));
    auto &messages = RecordingMessageService::current();
    messages.clear();

    EXPECT_TRUE(SiopsCodeList::checkInQuadrel(SiopsCodeList::Expense2018));
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_FALSE(SiopsCodeList::checkInQuadrel(SiopsCodeList::Revenue2016));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].caption, QStringLiteral("Gerador de Arquivos - SIOPS"));
    EXPECT_EQ(messages.shown()[0].text, kMissingList);
    EXPECT_EQ(messages.shown()[0].icon, MessageIcon::None);
    EXPECT_EQ(messages.shown()[0].buttons, ButtonOk);
    // pathInQuadrel forms the path with backslashes; WindowsPath::toLocal must turn it into the
    // very path the installation wrote the file under.
    EXPECT_EQ(WindowsPath::toLocal(SiopsCodeList::pathInQuadrel(SiopsCodeList::Revenue2016)),
              installation.path(SiopsCodeList::Revenue2016));
    messages.clear();
}

namespace {

// One marker string and the answer each SiopsRowKind predicate must give for it.
struct MarkerCase
{
    const char *name;
    const char *marker;
    bool refusedOnDoubleClick;
    bool paintedAsTitle;
    bool mayFill;
    bool codable;
};

// Only the exact upper-case "N" is refused on a double-click; "n", " N" and "X" behave like
// ordinary rows. Only a "#" marker such as "#12" is codable, and an empty marker is painted as a
// title like "N" yet may still fill an empty code.
const MarkerCase kSiopsRowKindMarkerCases[] = {
    {"N", "N", true, true, false, false},
    {"empty", "", false, true, true, false},
    {"line number", "#12", false, false, true, true},
    {"lower-case n", "n", false, false, true, false},
    {"X", "X", false, false, true, false},
    {"N after a blank", " N", false, false, true, false},
};

class SiopsRowKindMarkerTest : public ::testing::TestWithParam<MarkerCase>
{
};

TEST_P(SiopsRowKindMarkerTest, EachReaderAppliesItsOwnRule)
{
    const MarkerCase &c = GetParam();
    const QString marker = QString::fromLatin1(c.marker);
    EXPECT_EQ(SiopsRowKind::refusedOnDoubleClick(marker), c.refusedOnDoubleClick);
    EXPECT_EQ(SiopsRowKind::paintedAsTitle(marker), c.paintedAsTitle);
    EXPECT_EQ(SiopsRowKind::mayFillEmptyCode(marker), c.mayFill);
    EXPECT_EQ(SiopsRowKind::isCodable(marker), c.codable);
}

INSTANTIATE_TEST_SUITE_P(, SiopsRowKindMarkerTest, ::testing::ValuesIn(kSiopsRowKindMarkerCases), NameOfCase());

} // namespace

// refusedAsTitle follows its own rule: a null string is refused, while "R" is not.
TEST(SiopsRowKind, ARowWithoutAMarkerIsRefusedAsATitle)
{

    EXPECT_TRUE(SiopsRowKind::refusedAsTitle(QString()));
    EXPECT_FALSE(SiopsRowKind::refusedAsTitle(QStringLiteral("R")));
}

namespace {

// The 2018 revenue list, an older one, and a list never loaded.
class SiopsRowKindListTest : public ::testing::Test
{
protected:
    // Revenue2016 is written in the older layout and loaded with an explicit Older layout, while
    // list2018 comes from the shipped file; closed is never loaded.
    void SetUp() override
    {
        installation.writeOlder(SiopsCodeList::Revenue2016,
                                {{"4900000000", "DEDUÇÕES", "N", ""}, {"4917280100", "Dedução do FPM", "#7", "R"}});
        SiopsCodeList::loadFromQuadrel(list2018, SiopsCodeList::Revenue2018);
        SiopsCodeList::loadFromQuadrel(older, SiopsCodeList::Revenue2016, SiopsListLayout::Older);
    }

    CodeListInstallation installation;
    ClientDataSet list2018, older, closed;
};

// list points to a fixture member, so a static case can name which of the three datasets to query
// before any fixture exists.
struct StoredCodeCase
{
    const char *name;
    ClientDataSet SiopsRowKindListTest::*list;
    const char *code;
    bool valid;
};

class SiopsRowKindStoredCodeTest : public SiopsRowKindListTest, public ::testing::WithParamInterface<StoredCodeCase>
{
public:
    // A code is valid only on an exact match with a codable row, so prefixes and longer codes
    // fail. In the older list the row kind is read from CHAVE: "#7" is codable, "N" is not.
    static std::vector<StoredCodeCase> cases()
    {
        return {
            {"codable row", &SiopsRowKindStoredCodeTest::list2018, "1721010200", true},
            {"title row", &SiopsRowKindStoredCodeTest::list2018, "1721000000", false},
            {"prefix of a codable code", &SiopsRowKindStoredCodeTest::list2018, "17210102", false},
            {"code with more digits", &SiopsRowKindStoredCodeTest::list2018, "172101020000", false},
            {"code not listed", &SiopsRowKindStoredCodeTest::list2018, "9999999999", false},
            {"empty code", &SiopsRowKindStoredCodeTest::list2018, "", false},
            {"older list, codable by CHAVE", &SiopsRowKindStoredCodeTest::older, "4917280100", true},
            {"older list, title by CHAVE", &SiopsRowKindStoredCodeTest::older, "4900000000", false},
            {"list not loaded", &SiopsRowKindStoredCodeTest::closed, "1721010200", false},
        };
    }
};

TEST_P(SiopsRowKindStoredCodeTest, StoredCodeIsValidOnlyOnACodableRowWithExactlyThatCode)
{
    const StoredCodeCase &c = GetParam();
    // this->*c.list resolves the member pointer against the fixture of the running test.
    EXPECT_EQ(SiopsRowKind::listsCodableCode(this->*c.list, QString::fromLatin1(c.code)), c.valid);
}

INSTANTIATE_TEST_SUITE_P(, SiopsRowKindStoredCodeTest, ::testing::ValuesIn(SiopsRowKindStoredCodeTest::cases()),
                         NameOfCase());

} // namespace

namespace {

// Each parameter is a kind of entry NotAFile puts where the list file should be: a pipe, a folder
// or a device.
class SiopsCodeListNotAFileTest : public ::testing::TestWithParam<NotAFile::Kind>
{
};

// A list that is a pipe blocked the bimonthly run and the reports, which load
// the lists without testing for them, until something wrote into it. The test
// for the list takes it as missing, and loading it says the file cannot be
// opened, at once.
TEST_P(SiopsCodeListNotAFileTest, IsAMissingListToTheTestAndUnreadableToTheLoad)
{
    // The real file is removed first so the entry can take its path. The check must show exactly
    // the missing-list box. The load must fail at once with the unreadable-file message, path
    // given as WindowsPath::forMessage forms it, without freeing a read blocked on the pipe.
    CodeListInstallation installation;
    const QString path = installation.path(SiopsCodeList::Revenue2018);
    QFile::remove(path);
    NotAFile entry(GetParam(), path);
    RecordingMessageService::current().clear();
    EXPECT_FALSE(SiopsCodeList::checkInQuadrel(SiopsCodeList::Revenue2018));
    EXPECT_EQ(RecordingMessageService::current().texts(), QStringList{kMissingList});
    RecordingMessageService::current().clear();

    ClientDataSet cds;
    const std::string message = messageOf([&] { SiopsCodeList::loadFromQuadrel(cds, SiopsCodeList::Revenue2018); });
    const std::string unreadable =
        QStringLiteral("Não foi possível abrir o arquivo \"%1\": ").arg(WindowsPath::forMessage(path)).toStdString();
    // Only the prefix up to the colon is compared; the reason that follows it is left free.
    EXPECT_EQ(message.substr(0, unreadable.size()), unreadable) << message;
    EXPECT_FALSE(entry.freedABlockedRead()) << "the load waited on the pipe";
}

// Test names come from NotAFile::name of each kind, passed through caseName.
INSTANTIATE_TEST_SUITE_P(, SiopsCodeListNotAFileTest,
                         ::testing::Values(NotAFile::Kind::Pipe, NotAFile::Kind::Folder, NotAFile::Kind::Device),
                         [](const auto &info) { return caseName(NotAFile::name(info.param)); });

} // namespace
