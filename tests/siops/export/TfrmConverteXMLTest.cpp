/*
 * Tests the XML conversion window through its two buttons and one static helper. RzBitBtn1
 * rewrites the 2017 revenue list as ARQ2019/SIOPS_RECEITA_2018.XML, translating old codes through
 * the PCASP CORRELACAO_RECEITA table. RzBitBtn2 marks the title rows of a chosen 2018 list, using
 * the lists of the auxiliary-tables folder, and saves the result. ConversionTest builds the
 * installation, the Tdm module and then the window; the file-dialog hook FilePicker is replaced
 * per test and cleared in TearDown. Messages are read from RecordingMessageService, which SetUp
 * clears.
 */
#include <functional>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "data/Tdm.h"
#include "dataset/ClientDataSet.h"
#include "dataset/DataSetFixtures.h"
#include "siops/common/TfrmAguardeVista.h"
#include "siops/export/FilePicker.h"
#include "siops/export/TfrmConverteXML.h"
#include "siops/support/CodeListTestSupport.h"
#include "support/CaseName.h"
#include "support/RecordingMessageService.h"
#include "support/TestDatabase.h"

namespace {

const QString kSucesso = QStringLiteral("Convertido com sucesso!!");
// The "\r" splits the message into its two lines, as the window shows it.
const QString kFaltaLista = QStringLiteral("Quadrel está desatualizado! Atualize o Modulo \"Quadrel\"!\r"
                                           "O seguinte erro ocorreu: Arquivo XML não Encontrado");

using Row = CodeListInstallation::Row;

class ConversionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RecordingMessageService::current().clear();
        TestInstallation &install = lists.installation();
        const QString year = install.addYearDatabase(2019);
        // Uses the same state, 'GO', as the UF of the correlation rows below.
        runSql(year, {QStringLiteral("INSERT INTO CADCLI (EST, MEXER, CLNT1) VALUES ('GO', 2019, 'Prefeitura')")});
        pcasp = install.addPcaspDatabase();
        // Current-to-old revenue code pairs; the converter gives an old code the current code
        // converted to ten characters.
        runSql(pcasp,
               {QStringLiteral("INSERT INTO CORRELACAO_RECEITA (CODRE_ATUAL, CODRE_ANT, UF) VALUES ('1112043', "
                               "'1112043100', 'GO')"),
                QStringLiteral("INSERT INTO CORRELACAO_RECEITA (CODRE_ATUAL, CODRE_ANT, UF) VALUES ('111250010099', "
                               "'1112500100', 'GO')")});
        // The path the converter writes to; tests check it after a run, or check that it is
        // absent.
        converted = install.meruFolder() + QStringLiteral("ARQ2019/SIOPS_RECEITA_2018.XML");
        // The module is made before the window and, in TearDown, destroyed after it.
        module = std::make_unique<Tdm>();
        window = std::make_unique<TfrmConverteXML>();
        window->show();
    }

    void TearDown() override
    {
        window.reset();
        module.reset();
        // Removes any dialog hook a test installed, so it cannot reach a destroyed fixture.
        FilePicker::install({});
    }

    QStringList messages() const { return RecordingMessageService::current().texts(); }

    CodeListInstallation lists;
    QString pcasp;
    QString converted;
    std::unique_ptr<Tdm> module;
    std::unique_ptr<TfrmConverteXML> window;
};

TEST_F(ConversionTest, CodesAreBroughtToTenCharacters)
{
    // Short codes are padded with zeros ("1112043" to "1112043000"), long ones cut to ten
    // ("111250010099" to "1112500100"), ten-character codes kept, and the empty code becomes ten
    // zeros.
    const std::pair<const char *, const char *> cases[] = {
        {"1112043", "1112043000"}, {"111250010099", "1112500100"}, {"1112500100", "1112500100"}, {"", "0000000000"}};
    for (const auto &[correlated, expected] : cases)
        EXPECT_EQ(TfrmConverteXML::convertedCode(QLatin1String(correlated)), QLatin1String(expected)) << correlated;
}

// Only rows with a correlation get a new code; the title row, the apostrophe code and the 26-digit
// code become "Nao Tem". Descriptions, keys and tags are copied, and TIPO is "R" on every row.
TEST_F(ConversionTest, ConverterTranslatesTheOldCodesAndCopiesTheRest)
{
    lists.writeOlder(
        QStringLiteral("SIOPS_RECEITA_2017.XML"),
        {{QStringLiteral("1000000000"), QStringLiteral("RECEITAS CORRENTES"), QStringLiteral("N"), QString()},
         {QStringLiteral("1112043100"), QStringLiteral("IRRF – Trabalho"), QStringLiteral("#4"), QStringLiteral("R")},
         {QStringLiteral("11125001"), QStringLiteral("IPTU"), QStringLiteral("#6"), QStringLiteral("R")},
         {QStringLiteral("11'2"), QStringLiteral("Apóstrofo"), QStringLiteral("#7"), QStringLiteral("R")},
         {QString(26, QLatin1Char('9')), QStringLiteral("Longo"), QStringLiteral("#8"), QStringLiteral("R")}});
    window->RzBitBtn1->click();
    EXPECT_EQ(messages(), QStringList{kSucesso});
    // The success box carries the application's name as its caption.
    EXPECT_EQ(RecordingMessageService::current().shown()[0].caption, QCoreApplication::applicationName());
    // The wait window must be gone once the conversion ends.
    EXPECT_EQ(frmAguardeVista, nullptr);

    ClientDataSet out;
    out.LoadFromFile(converted);
    EXPECT_EQ(DataSetFixtures::column(out, QStringLiteral("CODIGO")),
              (QStringList{QStringLiteral("Nao Tem"), QStringLiteral("1112043000"), QStringLiteral("1112500100"),
                           QStringLiteral("Nao Tem"), QStringLiteral("Nao Tem")}));
    EXPECT_EQ(DataSetFixtures::column(out, QStringLiteral("TIPO")), QStringList(5, QStringLiteral("R")));
    EXPECT_EQ(DataSetFixtures::column(out, QStringLiteral("DESCRICAO")),
              (QStringList{QStringLiteral("RECEITAS CORRENTES"), QStringLiteral("IRRF – Trabalho"),
                           QStringLiteral("IPTU"), QStringLiteral("Apóstrofo"), QStringLiteral("Longo")}));
    EXPECT_EQ(DataSetFixtures::column(out, QStringLiteral("CHAVE")),
              (QStringList{QStringLiteral("N"), QStringLiteral("#4"), QStringLiteral("#6"), QStringLiteral("#7"),
                           QStringLiteral("#8")}));
    EXPECT_EQ(
        DataSetFixtures::column(out, QStringLiteral("TAG")),
        (QStringList{QString(), QStringLiteral("R"), QStringLiteral("R"), QStringLiteral("R"), QStringLiteral("R")}));
}

// With no 2017 list, the run gives the outdated-list message, writes nothing and leaves no PCASP
// connection open.
TEST_F(ConversionTest, ConverterWithoutThe2017ListWritesNothing)
{
    window->RzBitBtn1->click();
    EXPECT_EQ(messages(), QStringList{kFaltaLista});
    EXPECT_FALSE(QFile::exists(converted));
    EXPECT_FALSE(module->ConexaoPCASP.connected());
}

class MarkTitlesTest : public ConversionTest
{
protected:
    void SetUp() override
    {
        ConversionTest::SetUp();
        writeLists();
        input = folder.path() + QStringLiteral("/entrada.xml");
        output = folder.path() + QStringLiteral("/saida.xml");
        // The input list is deliberately out of code order, so the saved order and LINHA_NUMERO
        // can be checked.
        write2018(input,
                  {{QStringLiteral("1112500100"), QStringLiteral("IPTU"), QStringLiteral("#6"), QStringLiteral("R")},
                   {QStringLiteral("1100000000"), QStringLiteral("IMPOSTOS"), QStringLiteral("#2"), QStringLiteral("")},
                   {QStringLiteral("1112043000"), QStringLiteral("IRRF"), QStringLiteral("#4"), QStringLiteral("R")},
                   {QStringLiteral("1000000000"), QStringLiteral("RECEITAS"), QStringLiteral("#1"), QString()}});
        // Counts the dialogs, records each start path (0 for open, 1 for save) and returns the
        // chosen path; an empty chosenInput acts as a cancelled open.
        FilePicker::install([this](QWidget *, FilePicker::Mode mode, const QString &, const QString &start) {
            ++asked;
            initial[mode == FilePicker::Mode::Open ? 0 : 1] = start;
            return mode == FilePicker::Mode::Open ? chosenInput : chosenOutput;
        });
        // Set after the hook is installed; the lambda reads these members each time it is called.
        chosenInput = input;
        chosenOutput = output;
    }

    // The lists of the auxiliary-tables folder: the 2017 one and the converted one.
    void writeLists()
    {
        lists.writeOlder(QStringLiteral("SIOPS_RECEITA_2017.XML"),
                         {{QStringLiteral("1100000000"), QStringLiteral("Título"), QStringLiteral("N"), QString()}});
        // The converted list (older layout) stands in the auxiliary-tables folder under the 2018 name.
        lists.writeOlder(
            QStringLiteral("SIOPS_RECEITA_2018.XML"),
            {{QStringLiteral("1100000000"), QStringLiteral("Título"), QStringLiteral("N"), QString()},
             {QStringLiteral("1112043000"), QStringLiteral("IRRF"), QStringLiteral("#4"), QStringLiteral("R")},
             {QStringLiteral("1000000000"), QStringLiteral("Título"), QStringLiteral("N"), QString()},
             {QStringLiteral("Nao Tem"), QStringLiteral("Sem código"), QStringLiteral("N"), QString()},
             {QStringLiteral("1112500100"), QStringLiteral("IPTU"), QStringLiteral("n"), QStringLiteral("R")}});
    }

    // A 2018-layout list outside the auxiliary-tables folder.
    void write2018(const QString &path, const std::vector<Row> &rows)
    {
        // The helper writes only into the lists folder, so the list is written under a scratch
        // name and moved; the old target is removed first because QFile::rename does not
        // overwrite.
        lists.write2018(QStringLiteral("scratch.xml"), rows);
        QFile::remove(path);
        QFile::rename(lists.path(QStringLiteral("scratch.xml")), path);
    }

    QTemporaryDir folder;
    QString input;
    QString output;
    QString chosenInput;
    QString chosenOutput;
    QString initial[2];
    // The hook increments this once per dialog.
    int asked = 0; // file dialogs shown
};

// Rows that the converted list keys "N" in upper case come out as "N"; IPTU, keyed "n" there,
// keeps "#6". LINHA_NUMERO is the 1-based input position, e.g. RECEITAS was fourth in the input
// and sorts first by CODIGO.
TEST_F(MarkTitlesTest, ArrumaMarksTheTitleRowsAndSavesThemByCodigo)
{
    window->RzBitBtn2->click();
    EXPECT_EQ(messages(), QStringList{kSucesso});
    // The save dialog opens at the home folder with the 2018 file name.
    EXPECT_EQ(initial[1], QDir::homePath() + QStringLiteral("/SIOPS_RECEITA_2018.XML"));
    EXPECT_EQ(frmAguardeVista, nullptr);

    ClientDataSet out;
    out.LoadFromFile(output);
    EXPECT_EQ(DataSetFixtures::column(out, QStringLiteral("CODIGO")),
              (QStringList{QStringLiteral("1000000000"), QStringLiteral("1100000000"), QStringLiteral("1112043000"),
                           QStringLiteral("1112500100")}));
    EXPECT_EQ(DataSetFixtures::column(out, QStringLiteral("LINHA")),
              (QStringList{QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("#4"), QStringLiteral("#6")}));
    EXPECT_EQ(DataSetFixtures::column(out, QStringLiteral("DESCRICAO")),
              (QStringList{QStringLiteral("RECEITAS"), QStringLiteral("IMPOSTOS"), QStringLiteral("IRRF"),
                           QStringLiteral("IPTU")}));
    EXPECT_EQ(DataSetFixtures::column(out, QStringLiteral("LINHA_NUMERO")),
              (QStringList{QStringLiteral("4"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("1")}));
}

// Refusing the overwrite question keeps the old bytes and shows only that question; agreeing gives
// the question and then the success message.
TEST_F(MarkTitlesTest, AnExistingOutputIsReplacedOnlyWhenTheUserAgrees)
{
    QFile file(output);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("antigo");
    file.close();
    RecordingMessageService::current().answer(ButtonNo);
    window->RzBitBtn2->click();
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].contains(output)) << messages()[0].toStdString();
    EXPECT_EQ(RecordingMessageService::current().shown()[0].buttons, ButtonYes | ButtonNo);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("antigo"));
    file.close();

    RecordingMessageService::current().clear();
    RecordingMessageService::current().answer(ButtonYes);
    window->RzBitBtn2->click();
    EXPECT_EQ(messages().size(), 2);
    EXPECT_EQ(messages().value(1), kSucesso);
    ClientDataSet out;
    out.LoadFromFile(output);
    EXPECT_EQ(out.RecordCount(), 4);
}

// Declared ahead so that MissingListCase's function pointer can name the fixture.
class MarkTitlesMissingListTest;

struct MissingListCase
{
    const char *name;
    void (*prepare)(MarkTitlesMissingListTest &);
    // The dialogs shown before the stop: none when the 2017 list is missing, and one, the open
    // dialog, otherwise.
    int dialogs;
};

class MarkTitlesMissingListTest : public MarkTitlesTest, public ::testing::WithParamInterface<MissingListCase>
{
public:
    static std::vector<MissingListCase> cases()
    {
        return {
            {"the 2017 list",
             [](MarkTitlesMissingListTest &t) {
                 QFile::remove(t.lists.path(QStringLiteral("SIOPS_RECEITA_2017.XML")));
             },
             0},
            {"the converted list",
             [](MarkTitlesMissingListTest &t) {
                 QFile::remove(t.lists.path(QStringLiteral("SIOPS_RECEITA_2018.XML")));
             },
             1},
            {"the chosen 2018 list",
             [](MarkTitlesMissingListTest &t) { t.chosenInput = t.folder.path() + QStringLiteral("/nao_existe.xml"); },
             1},
        };
    }
};

// Without the 2017 list of the auxiliary-tables folder the step asks for
// nothing; a list it would load that is missing stops it too. Each time the
// missing-list message, as it stands, and no file written.
TEST_P(MarkTitlesMissingListTest, MissingListsGiveTheMessageAndWriteNothing)
{
    const MissingListCase &c = GetParam();
    // Lists, input choice and counters are restored so that only `prepare`'s change differs from a
    // normal run.
    writeLists();
    chosenInput = input;
    asked = 0;
    RecordingMessageService::current().clear();
    c.prepare(*this);
    window->RzBitBtn2->click();
    EXPECT_EQ(messages(), QStringList{kFaltaLista});
    EXPECT_EQ(asked, c.dialogs);
    EXPECT_FALSE(QFile::exists(output));
}

INSTANTIATE_TEST_SUITE_P(, MarkTitlesMissingListTest, ::testing::ValuesIn(MarkTitlesMissingListTest::cases()),
                         NameOfCase());

TEST_F(MarkTitlesTest, CancellingTheOpenDialogWritesNothing)
{
    RecordingMessageService::current().clear();
    // An empty path makes the hook report the open dialog as cancelled, and the step must end
    // silently with no file.
    chosenInput.clear(); // the open dialog cancelled
    window->RzBitBtn2->click();
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_FALSE(QFile::exists(output));
}

}
