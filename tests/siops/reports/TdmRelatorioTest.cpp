/*
 * Tests of TdmRelatorio. Its creation loads both SIOPS code lists in file order, or throws a
 * DatasetError naming the missing one. IMPRIMIR is checked to refuse the sixth bimester without
 * the next year's database, to stop on codes without relation, and to end with one error box when
 * a statement fails. For a good run it must lay out the expected lines and preview settings. Tests
 * that change a database first drop the report module and close the base module. They then run the
 * SQL, reopen and remake the module. Most run each case with statements read side by side and one
 * after the other, and expect the same result.
 */
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "PageModelText.h"
#include "RelatorioFixture.h"
#include "report/gui/ReportOutput.h"
#include "support/CaseName.h"
#include "support/TestDatabase.h"

#include "data/Tdm.h"
#include "dataset/DatasetError.h"
#include "platform/gui/MeruApplication.h"
#include "siops/common/SiopsCodeList.h"
#include "siops/reports/TdmRelatorio.h"
#include "siops/support/FonteSTNFixture.h"
#include "support/QtPrint.h"
#include "support/RecordingMessageService.h"

namespace {

// Walks the dataset from First to Eof and collects CODIGO in record order; the cursor is left at
// Eof.
QStringList codes(ClientDataSet &list)
{
    QStringList values;
    for (list.First(); !list.Eof(); list.Next())
        values << list.FieldByName(QStringLiteral("CODIGO")).AsString();
    return values;
}

TEST(TdmRelatorioTest, CreationLoadsBothListsInTheOrderOfTheirFiles)
{
    FonteSTNFixture f;
    // The three rows are written out of code order, so the expected order shows that the file's
    // order is kept, not a sorted one.
    f.lists.write2018(
        SiopsCodeList::Revenue2018,
        {{QStringLiteral("1718010100"), QStringLiteral("FPM"), QStringLiteral("#2"), QStringLiteral("R")},
         {QStringLiteral("1000000000"), QStringLiteral("CORRENTES"), QStringLiteral("N"), QString()},
         {QStringLiteral("1112500100"), QStringLiteral("IPTU"), QStringLiteral("#1"), QStringLiteral("R")}});
    f.openModule();
    {
        TdmRelatorio module;
        // While the module lives, the global dmRelatorio points at it; after the scope ends it
        // must be null again.
        EXPECT_EQ(dmRelatorio, &module);
        EXPECT_EQ(codes(module.cdsXMLReceita), (QStringList{QStringLiteral("1718010100"), QStringLiteral("1000000000"),
                                                            QStringLiteral("1112500100")}));
        // A dataset loaded straight from the expense list file gives the codes the module must
        // hold.
        ClientDataSet demo;
        demo.LoadFromFile(f.lists.path(SiopsCodeList::Expense2018));
        EXPECT_EQ(codes(module.cdsXMLDespesa), codes(demo));
        // Without this check, two empty lists would also compare equal.
        EXPECT_GT(module.cdsXMLDespesa.RecordCount(), 0);
        EXPECT_FALSE(module.cdsFichas.Active());
    }
    EXPECT_EQ(dmRelatorio, nullptr);
}

class TdmRelatorioMissingListTest : public ::testing::TestWithParam<QString>
{
};

TEST_P(TdmRelatorioMissingListTest, AMissingListFailsTheCreation)
{
    const QString &missing = GetParam();
    FonteSTNFixture f;
    // The list file is removed before the base module opens, so the report module's constructor
    // meets it missing.
    ASSERT_TRUE(QFile::remove(f.lists.path(missing)));
    f.openModule();
    try {
        TdmRelatorio module;
        // This is reached only when the constructor did not throw.
        ADD_FAILURE() << "created without its list";
    } catch (const DatasetError &error) {
        EXPECT_TRUE(error.message().contains(missing)) << error.message().toStdString();
    }
    // A failed creation must not leave the global pointer set.
    EXPECT_EQ(dmRelatorio, nullptr);
}

// The lists' names are read when the cases are made, after every static of the program is set.
INSTANTIATE_TEST_SUITE_P(, TdmRelatorioMissingListTest,
                         ::testing::ValuesIn(std::vector<QString>{SiopsCodeList::Revenue2018,
                                                                  SiopsCodeList::Expense2018}),
                         [](const auto &info) { return caseName(info.param); });

}

namespace {

// The one box expected when the sixth bimester needs a 2020 database that is not there.
const QString kBase2020 = QStringLiteral("Base de 2020 não encontrada!");

class TdmRelatorioSixthBimesterTest : public ::testing::TestWithParam<QString>
{
};

TEST_P(TdmRelatorioSixthBimesterTest, SixthBimesterWithoutTheNextYearsDatabaseTellsAndPrintsNothing)
{
    // With withNextYear false, no 2020 database is set up and the flag stays false. Even the
    // unknown "Outro" report gets the box, so the check comes before the report is chosen.
    RelatorioFixture f(QStringLiteral("N"), false);
    EXPECT_EQ(f.print(GetParam(), 6), QStringList{kBase2020});
    EXPECT_TRUE(f.documentos().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(, TdmRelatorioSixthBimesterTest,
                         ::testing::Values(QStringLiteral("Receita"), QStringLiteral("Despesa"),
                                           QStringLiteral("Outro")),
                         [](const auto &info) { return info.param.toStdString(); });

TEST(TdmRelatorioTest, NextYearsDatabaseGoneSinceStartUpIsLookedForAgain)
{
    RelatorioFixture f;
    // The flag was set at start-up. Removing the file afterwards checks that each sixth-bimester
    // print looks for it again.
    ASSERT_TRUE(QFile::remove(f.path2020()));
    EXPECT_EQ(f.print(QStringLiteral("Despesa"), 6), QStringList{kBase2020});
    EXPECT_EQ(f.print(QStringLiteral("Receita"), 6), QStringList{kBase2020});
    EXPECT_TRUE(f.documentos().isEmpty());
    // Bimester 5 does not read the next year, so the same fixture still prints.
    EXPECT_EQ(f.print(QStringLiteral("Receita"), 5), QStringList()) << "only the sixth bimester needs it";
    EXPECT_EQ(f.documentos().size(), 1);
}

struct UnrelatedCase
{
    const char *name;
    QString relatorio;
    int bimester;
    int ano; // whose database loses the relation
    QString relacao;
    QString mensagem;
};

// Each case blanks or nulls the SIOPS code of ficha 1 or of category 319011, in the database of
// its ano, and %1 in the message is that year. The 2020 cases use bimester 6 because only that
// bimester reads the next year.
std::vector<UnrelatedCase> unrelatedCases()
{
    const QString semReceita = QStringLiteral("Existem Contas de Receita do Ano %1 sem Relacionamento! Acesse o Menu "
                                              "Relacionamento das Tabelas!");
    const QString semDespesa = QStringLiteral("Existem Contas de Despesa do Ano %1 sem Relacionamento! Acesse o Menu "
                                              "Relacionamento das Tabelas!");
    return {
        {"revenue, null code", QStringLiteral("Receita"), 2, 2019,
         QStringLiteral("UPDATE RECDIS SET CONTA_SIOPS_2016 = NULL WHERE FICHA = 1"), semReceita.arg(2019)},
        {"revenue, empty code", QStringLiteral("Receita"), 2, 2019,
         QStringLiteral("UPDATE RECDIS SET CONTA_SIOPS_2016 = '' WHERE FICHA = 1"), semReceita.arg(2019)},
        {"revenue, next year", QStringLiteral("Receita"), 6, 2020,
         QStringLiteral("UPDATE RECDIS SET CONTA_SIOPS_2016 = '' WHERE FICHA = 1"), semReceita.arg(2020)},
        {"expense, null code", QStringLiteral("Despesa"), 1, 2019,
         QStringLiteral("UPDATE TABCATEC SET CONTA_SIOPS_2016 = NULL WHERE CATEC = '319011'"), semDespesa.arg(2019)},
        {"expense, empty code", QStringLiteral("Despesa"), 6, 2019,
         QStringLiteral("UPDATE TABCATEC SET CONTA_SIOPS_2016 = '' WHERE CATEC = '319011'"), semDespesa.arg(2019)},
        {"expense, next year", QStringLiteral("Despesa"), 6, 2020,
         QStringLiteral("UPDATE TABCATEC SET CONTA_SIOPS_2016 = '' WHERE CATEC = '319011'"), semDespesa.arg(2020)},
    };
}

class TdmRelatorioUnrelatedTest : public ::testing::TestWithParam<UnrelatedCase>
{
};

TEST_P(TdmRelatorioUnrelatedTest, CodesWithoutRelationStopTheReport)
{
    // Ficha 1's account is in RECTAB; category 319011 matches its records part by part.
    const QStringList contaReceita{QStringLiteral("INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('11125001', 'IPTU')")};
    const QStringList categoria{
        QStringLiteral("UPDATE TABCATEC SET CATEGORIA = '3', GRUPO = '1', MODALIDADE = '90', ELEMENTO = '11', "
                       "DESDOBRO = '00' WHERE CATEC = '319011'"),
        QStringLiteral("UPDATE DESDIS SET CATEGORIA = '3', GRUPO = '1', MODALIDADE = '90', ELEMENTO = '11', "
                       "DESDOBRO = '00' WHERE CATEC = '319011'")};

    const UnrelatedCase &c = GetParam();
    RelatorioFixture f;
    f.module.reset();
    f.base.closeModule();
    // The relation is broken in the database of the case's year.
    const QString base = c.ano == 2019 ? f.base.path2019() : f.path2020();
    // The revenue case gets the RECTAB row and the expense case gets the category parts, then the
    // broken relation. Without these rows the checks would not count the code and the report would
    // go on.
    runSql(base, (c.relatorio == QLatin1String("Receita") ? contaReceita : categoria) + QStringList{c.relacao});
    f.base.openModule();
    f.module = std::make_unique<TdmRelatorio>();
    // One module serves both readings. Each print must show only the relation message and no
    // document.
    for (bool parallel : {true, false}) {
        SCOPED_TRACE(parallel ? "statements read side by side" : "statements read one after the other");
        f.module->readsSideBySide = parallel;
        EXPECT_EQ(f.print(c.relatorio, c.bimester), QStringList{c.mensagem});
        EXPECT_TRUE(f.documentos().isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(, TdmRelatorioUnrelatedTest, ::testing::ValuesIn(unrelatedCases()), NameOfCase());

// A statement that fails ends the report with the one box of its error, shown
// by the application's handler, at the point where the report reaches it,
// whether the statements are read side by side or one after the other; the
// others, still running or done, are given up, and nothing is shown.
struct FailingCase
{
    const char *name;
    QString relatorio;
    int bimester;
    int ano;          // the database changed
    QString change;   // what breaks a statement of the report
    QString mostrado; // a part of the box's text
};

// Each case removes a table or column that exactly one statement of the report needs, in the year
// its name gives.
const FailingCase kTdmRelatorioFailingCases[] = {
    {"expense, the relation count", QStringLiteral("Despesa"), 6, 2019, QStringLiteral("DROP TABLE TABCATEC"),
     QStringLiteral("TABCATEC")},
    {"expense, the next year's dotation after the unpaid commitments", QStringLiteral("Despesa"), 6, 2020,
     QStringLiteral("DROP TABLE TABSUBFUNCAO"), QStringLiteral("TABSUBFUNCAO")},
    {"expense, the rows of the year", QStringLiteral("Despesa"), 3, 2019, QStringLiteral("DROP TABLE FONTE_STN"),
     QStringLiteral("FONTE_STN")},
    {"expense, the fund-source setting", QStringLiteral("Despesa"), 6, 2019,
     QStringLiteral("ALTER TABLE CADCLI DROP SIOPS_FONTE"), QStringLiteral("SIOPS_FONTE")},
    {"revenue, the next year's relation count", QStringLiteral("Receita"), 6, 2020, QStringLiteral("DROP TABLE RECTAB"),
     QStringLiteral("RECTAB")},
};

class TdmRelatorioFailingTest : public ::testing::TestWithParam<FailingCase>
{
};

TEST_P(TdmRelatorioFailingTest, FailingStatementEndsTheReportWhereItIsReached)
{
    const FailingCase &c = GetParam();
    RelatorioFixture f;
    f.module.reset();
    f.base.closeModule();
    runSql(c.ano == 2019 ? f.base.path2019() : f.path2020(), {c.change});
    f.base.openModule();
    f.module = std::make_unique<TdmRelatorio>();
    // The array is indexed by the reading mode: false is 0 and true is 1.
    std::vector<MessageRequest> caixas[2];
    for (bool parallel : {true, false}) {
        SCOPED_TRACE(parallel ? "statements read side by side" : "statements read one after the other");
        f.module->readsSideBySide = parallel;
        // The print runs under the application's guard, which is expected to report failure
        // instead of the lambda's true.
        EXPECT_FALSE(MeruApplication::deliverGuarded([&] {
            f.print(c.relatorio, c.bimester);
            return true;
        }));
        caixas[parallel] = RecordingMessageService::current().shown();
        // Exactly one box must be shown, even when other statements were running at the same time.
        ASSERT_EQ(caixas[parallel].size(), 1u);
        EXPECT_TRUE(caixas[parallel][0].text.contains(c.mostrado)) << caixas[parallel][0].text.toStdString();
        EXPECT_TRUE(f.documentos().isEmpty());
    }
    // Both readings must show the same box: caption, text and icon.
    EXPECT_EQ(caixas[true][0].caption, caixas[false][0].caption);
    EXPECT_EQ(caixas[true][0].text, caixas[false][0].text);
    EXPECT_EQ(caixas[true][0].icon, caixas[false][0].icon);
}

INSTANTIATE_TEST_SUITE_P(, TdmRelatorioFailingTest, ::testing::ValuesIn(kTdmRelatorioFailingCases), NameOfCase());

// The fund-source setting, read ahead of its turn for the expense rows read
// side by side, keeps its error for its turn: codes without relation, checked
// before it, are all the report tells.
TEST(TdmRelatorioTest, UnreadableFundSourceSettingWaitsForItsTurn)
{
    RelatorioFixture f;
    f.module.reset();
    f.base.closeModule();
    // The setting column is dropped and, in the same run, 319011 loses its code but gets the
    // category parts the check counts.
    runSql(f.base.path2019(), {QStringLiteral("ALTER TABLE CADCLI DROP SIOPS_FONTE"),
                               QStringLiteral("UPDATE TABCATEC SET CONTA_SIOPS_2016 = NULL WHERE CATEC = '319011'"),
                               QStringLiteral("UPDATE TABCATEC SET CATEGORIA = '3', GRUPO = '1', MODALIDADE = '90', "
                                              "ELEMENTO = '11', DESDOBRO = '00' WHERE CATEC = '319011'"),
                               QStringLiteral("UPDATE DESDIS SET CATEGORIA = '3', GRUPO = '1', MODALIDADE = '90', "
                                              "ELEMENTO = '11', DESDOBRO = '00' WHERE CATEC = '319011'")});
    f.base.openModule();
    f.module = std::make_unique<TdmRelatorio>();
    for (bool parallel : {true, false}) {
        SCOPED_TRACE(parallel ? "statements read side by side" : "statements read one after the other");
        f.module->readsSideBySide = parallel;
        // Bimester 2 keeps the next year out. The expected box is the relation message, so the
        // missing SIOPS_FONTE column raises nothing before its turn.
        EXPECT_EQ(f.print(QStringLiteral("Despesa"), 2),
                  QStringList{QStringLiteral("Existem Contas de Despesa do Ano 2019 sem Relacionamento! Acesse o Menu "
                                             "Relacionamento das Tabelas!")});
        EXPECT_TRUE(f.documentos().isEmpty());
    }
}

class TdmRelatorioEmptyCodeTest : public ::testing::TestWithParam<QString>
{
};

TEST_P(TdmRelatorioEmptyCodeTest, AnEmptyCodeThatPassesTheCheckPrintsNoCodeOfTheList)
{
    // Neither code is counted by the checks (no RECTAB row; no category parts), so both reach the lists.
    RelatorioFixture f;
    f.module.reset();
    f.base.closeModule();
    // Ficha 6 and category 449052 get an empty code, not a null one.
    runSql(f.base.path2019(), {QStringLiteral("UPDATE RECDIS SET CONTA_SIOPS_2016 = '' WHERE FICHA = 6"),
                               QStringLiteral("UPDATE TABCATEC SET CONTA_SIOPS_2016 = '' WHERE CATEC = '449052'")});
    f.base.openModule();
    f.module = std::make_unique<TdmRelatorio>();
    const QString &relatorio = GetParam();
    // Bimester 1 needs no next-year database, and no box is expected.
    EXPECT_EQ(f.print(relatorio, 1), QStringList());
    const QStringList texts = f.ultimo().pages[0].texts();
    // An empty code must not match the first entries of either list, whose descriptions or
    // formatted codes are shown here.
    for (const QString &primeiraDaLista : {QStringLiteral("RECEITAS CORRENTES"), QStringLiteral("DESPESAS CORRENTES"),
                                           QStringLiteral("1.0.00.00.00.00"), QStringLiteral("3.0.00.00.00.00")})
        EXPECT_FALSE(texts.contains(primeiraDaLista)) << primeiraDaLista.toStdString();
    const QStringList linhas = lineTexts(printedLines(f.ultimo(), {QStringLiteral("detalhe")}));
    // Exactly one detail line may have a blank code and description.
    EXPECT_EQ(std::count_if(linhas.begin(), linhas.end(),
                            [](const QString &line) { return line.startsWith(QStringLiteral("||")); }),
              1);
}

INSTANTIATE_TEST_SUITE_P(, TdmRelatorioEmptyCodeTest,
                         ::testing::Values(QStringLiteral("Receita"), QStringLiteral("Despesa")),
                         [](const auto &info) { return info.param.toStdString(); });

TEST(TdmRelatorioTest, TwoEntitiesOfOneKeyPrintTwoLinesAndTheFirstTakesTheMergedAmounts)
{
    RelatorioFixture f;
    f.module.reset();
    f.base.closeModule();
    // Ficha 14 adds entity 2's dotation of 70 on the same key as ficha 1 (1.001.0000, 301,
    // 319011).
    runSql(f.base.path2019(), {QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, FUNCAO, SUBFUNCAO, TIPO_MSC, "
                                              "FONTE_STN, CATEC, DOTAC) VALUES (14, 2, 'N', '10', '301', 'N', "
                                              "'1.001.0000', '319011', 70)")});
    f.base.openModule();
    f.module = std::make_unique<TdmRelatorio>();
    EXPECT_EQ(f.print(QStringLiteral("Despesa"), 6), QStringList());
    const QStringList linhas = lineTexts(printedLines(f.ultimo(), {QStringLiteral("detalhe")}));
    const QString vencimentos = QStringLiteral("3.1.90.11.00.00|Vencimentos e Vantagens Fixas|");
    // indexOf gives -1 when the line is absent, which the assert below catches.
    const qsizetype primeira =
        linhas.indexOf(vencimentos + QStringLiteral("1.010,00|1.110,00|650,50|500,00|400,00|150,50|1.500,00"));
    ASSERT_GE(primeira, 0) << "entity 1, with the unpaid and the next year's amounts of the key";
    // value() gives an empty string past the end, so a missing second line fails the comparison
    // rather than the test program.
    EXPECT_EQ(linhas.value(primeira + 1), vencimentos + QStringLiteral("70,00|70,00|0,00|0,00|0,00|0,00|0,00"))
        << "entity 2, right after it";
}

TEST(TdmRelatorioTest, AnyOtherReportPrintsNothing)
{
    RelatorioFixture f;
    // A report name IMPRIMIR does not know, in a bimester with no next-year check, yields neither
    // a box nor a document.
    EXPECT_EQ(f.print(QStringLiteral("Balanço"), 2), QStringList());
    EXPECT_TRUE(f.documentos().isEmpty());
}

TEST(TdmRelatorioTest, PreviewSettingsAndThePdfSavedFromIt)
{
    RelatorioFixture f;
    EXPECT_EQ(f.print(QStringLiteral("Despesa"), 6), QStringList());
    ASSERT_EQ(f.documentos().size(), 1);
    // These are the settings given with the last document shown.
    const ReportSettings &settings = f.presenter.settings.last();
    EXPECT_TRUE(settings.outlineVisible);
    EXPECT_TRUE(settings.thumbnailsVisible);
    EXPECT_TRUE(settings.textSearchVisible);
    EXPECT_EQ(settings.defaultFileFormat, FileFormat::Pdf);
    EXPECT_EQ(settings.pageDisplay, PageDisplay::Continuous);

    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("despesa.pdf"));
    // The PDF is saved from the same document and settings the preview got.
    ReportOutput(f.ultimo(), settings).saveToFile(pdf);
    keepSample(pdf);
    // simplified() folds runs of whitespace, so the fixed phrases below match however the tool
    // spaces them. 842 x 595 pts is A4 turned to landscape.
    const QString info = pdfInfo(pdf).simplified();
    EXPECT_TRUE(info.contains(QStringLiteral("Pages: 1"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("Page size: 842 x 595 pts (A4)"))) << "landscape: " << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("Varandel Sociedade Civil Ltda. - Software")));
    const QString text = pdfText(pdf);
    qsizetype last = -1;
    for (const QString &wanted :
         {QStringLiteral("Página 1 de 1"), QStringLiteral("Município de Teste"),
          QStringLiteral("Despesas de 01/01/2019 a 31/12/2019"), QStringLiteral("Inscritas em Restos a"),
          QStringLiteral("1.001.0000"), QStringLiteral("Recursos Ordinários"),
          QStringLiteral("Vencimentos e Vantagens Fixas"), QStringLiteral("1.500,00"), QStringLiteral("1.290.0000"),
          QStringLiteral("33,33"), QStringLiteral("TOTAL GERAL"), QStringLiteral("723,83")}) {
        // Each text is searched after the position of the one before it, so the texts must appear
        // in this order.
        const qsizetype at = text.indexOf(wanted, last + 1);
        EXPECT_GT(at, last) << wanted.toStdString() << "\n" << text.toStdString();
        // When a text is not found, at is -1. max keeps last where it was, so the next texts are
        // still searched from the last one found.
        last = std::max(last, at);
    }
}

}
