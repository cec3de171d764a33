/*
 * Exercises TdmPCASP together with a Tdm over a test installation holding a 2019 year database
 * and, in some tests, the auxiliary PCASP database. The fixture rewrites the single CADCLI row
 * through setCliente(), which drops and rebuilds both modules so that they start from the new
 * record. Tests that need extra rows in CONFIG_MERU or DESDIS write them before calling it. The
 * parameterised suites cover the global state predicates, Usa_Fonro and AtivaNivelDetalha. The
 * plain tests cover QUADREL_OK_PCASP's script and version checks, RETORNA_FILTRO_PCASP with
 * FakePCASP wired into both modules, and two datasets, reading shown messages back from
 * RecordingMessageService.
 */
#include <memory>

#include <gtest/gtest.h>

#include "data/DataTestSupport.h"
#include "data/IPCASP.h"
#include "data/Tdm.h"
#include "data/TdmPCASP.h"
#include "platform/ApplicationControl.h"
#include "support/CaseName.h"
#include "support/RecordingMessageService.h"

namespace {

// Text expected whenever a filter lookup fails, whether because the query errors or because no
// PCASP service is set.
const QString kFilterFailed = QStringLiteral("Não foi possível retornar o filtro do PCASP.");

// IPCASP whose four answers are public fields that the tests set directly. The defaults are
// inactive, level 8, and GO for both revenue and expense.
class FakePCASP : public IPCASP
{
public:
    bool ativo = false;
    int nivel = 8;
    QString ufReceita = QStringLiteral("GO");
    QString ufDespesa = QStringLiteral("GO");

    bool PCASPActive() const override { return ativo; }
    int NivelPCASP() const override { return nivel; }
    QString UFReceitaPCASP() const override { return ufReceita; }
    QString UFDespesaPCASP() const override { return ufDespesa; }
};

// Values for the one CADCLI row. The defaults make a GO client for exercise 2019 without PCASP
// ("N") and with a null detail level.
struct Cliente
{
    Cliente(QString e = QStringLiteral("GO"), int m = 2019, QString p = QStringLiteral("N"), QString n = {})
        : est(std::move(e))
        , mexer(m)
        , pcasp(std::move(p))
        , nivelDetalha(std::move(n))
    {}
    QString est;
    // Exercise year stored in CADCLI.MEXER; the cases vary it to 2011, 2012 and 2013.
    int mexer;
    // Stored as given, so a lower-case "s" reaches the code under test unchanged.
    QString pcasp;
    QString nivelDetalha; // CADCLI.TCEMT_NIVELDETALHA, null when empty
};

class TdmPCASPTest : public ::testing::Test
{
protected:
    // Clears the message log and the application state, writes a local ini naming 2019, adds that
    // year's database, and gives VERSAO script 12480 (above the 12364 that one test drops to).
    // Only then does setCliente() build the modules.
    void SetUp() override
    {
        RecordingMessageService::current().clear();
        ApplicationControl::reset();
        install.writeLocalIni(QStringLiteral("2019"));
        path = install.addYearDatabase(2019);
        runSql(path, {QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (12480)")});
        setCliente({});
    }

    // Resets both pointers before ApplicationControl::reset(), so the modules are destroyed before
    // the application state is cleared. The TdmPCASP goes first, the reverse of creation.
    void TearDown() override
    {
        pcasp.reset();
        module.reset();
        ApplicationControl::reset();
    }

    // A new client record; the modules are made again so that nothing read before stays.
    void setCliente(const Cliente &c)
    {
        // Both modules are destroyed before CADCLI changes and rebuilt only after the insert, so
        // what they read comes from the new row.
        pcasp.reset();
        module.reset();
        // %4 receives either the bare word NULL or the value in single quotes, so an empty
        // nivelDetalha stores SQL NULL rather than an empty string. The other values are spliced
        // in as written.
        runSql(path, {QStringLiteral("DELETE FROM CADCLI"),
                      QStringLiteral("INSERT INTO CADCLI (EST, MEXER, CLNT1, PCASP, TCEMT_NIVELDETALHA) "
                                     "VALUES ('%1', %2, 'Prefeitura', '%3', %4)")
                          .arg(c.est)
                          .arg(c.mexer)
                          .arg(c.pcasp)
                          .arg(c.nivelDetalha.isEmpty() ? QStringLiteral("NULL")
                                                        : QLatin1Char('\'') + c.nivelDetalha + QLatin1Char('\''))});
        // Tdm is built before TdmPCASP, and the fixture owns both.
        module = std::make_unique<Tdm>();
        pcasp = std::make_unique<TdmPCASP>();
    }

    QStringList messages() const { return RecordingMessageService::current().texts(); }

    TestInstallation install;
    // The 2019 year database that SetUp() adds and that setCliente() and the tests write to.
    QString path;
    std::unique_ptr<Tdm> module;
    std::unique_ptr<TdmPCASP> pcasp;
};

// A client record and what each global predicate must return for it, in the order the test checks
// them.
struct StateCase
{
    Cliente clientValue;
    bool usa, pr, to, al, mt, rs, ro;
};

// State codes match in any case here ("pr", "to", "Al", "rs"). A lower-case "s" for PCASP leaves
// UsaPCASP false, as the "to" row shows. The two PR rows also differ in year and PCASP, and only
// the 2012 one counts as PR.
const StateCase kTdmPCASPStateCases[] = {
    {{QStringLiteral("pr"), 2012, QStringLiteral("S")}, true, true, false, false, false, false, false},
    {{QStringLiteral("PR"), 2011, QStringLiteral("N")}, false, false, false, false, false, false, false},
    {{QStringLiteral("to"), 2019, QStringLiteral("s")}, false, false, true, false, false, false, false},
    {{QStringLiteral("Al")}, false, false, false, true, false, false, false},
    {{QStringLiteral("MT")}, false, false, false, false, true, false, false},
    {{QStringLiteral("rs")}, false, false, false, false, false, true, false},
    {{QStringLiteral("RO")}, false, false, false, false, false, false, true},
    {{QStringLiteral("GO"), 2019, QStringLiteral("S")}, true, false, false, false, false, false, false},
};

class TdmPCASPStateTest : public TdmPCASPTest, public ::testing::WithParamInterface<StateCase>
{
};

// Each case needs its own client, so setCliente() runs inside the test, and the free predicates
// are read after the modules are rebuilt.
TEST_P(TdmPCASPStateTest, StateTestsReadTheClientRecordInCapitals)
{
    const StateCase &c = GetParam();
    setCliente(c.clientValue);
    EXPECT_EQ(UsaPCASP(), c.usa);
    EXPECT_EQ(EstadoPR(), c.pr);
    EXPECT_EQ(EstadoTO(), c.to);
    EXPECT_EQ(EstadoAL(), c.al);
    EXPECT_EQ(EstadoMT(), c.mt);
    EXPECT_EQ(EstadoRS(), c.rs);
    EXPECT_EQ(EstadoRO(), c.ro);
}

INSTANTIATE_TEST_SUITE_P(, TdmPCASPStateTest, ::testing::ValuesIn(kTdmPCASPStateCases), [](const auto &info) {
    // Names join the code as stored and the year, e.g. pr_2012 and PR_2011, which keeps the two PR
    // cases apart.
    return info.param.clientValue.est.toStdString() + "_" + std::to_string(info.param.clientValue.mexer);
});

// One Usa_Fonro case: the client, the HABIL_FONRO value to store under module CONTAS, and the
// expected result.
struct FonroCase
{
    const char *name;
    Cliente clientValue;
    const char *habilFonro; // nullptr: no parameter row
    bool expected;
};

// MT passes with PCASP "S" or in 2013 whatever the parameter says, and otherwise follows the
// parameter. RO and RS pass on the state alone, RS even with no parameter row. Unlike the state
// predicates, "rs" does not match RS here.
const FonroCase kTdmPCASPFonroCases[] = {
    {"MT with PCASP", {QStringLiteral("MT"), 2019, QStringLiteral("S")}, "N", true},
    {"MT in 2013", {QStringLiteral("MT"), 2013, QStringLiteral("N")}, "N", true},
    {"MT otherwise asks the parameter", {QStringLiteral("MT"), 2019, QStringLiteral("N")}, "N", false},
    {"RO", {QStringLiteral("RO")}, "N", true},
    {"RS", {QStringLiteral("RS")}, nullptr, true},
    {"rs compares exactly", {QStringLiteral("rs")}, "N", false},
    {"parameter S", {QStringLiteral("GO")}, "S", true},
    {"no parameter", {QStringLiteral("GO")}, nullptr, false},
};

class TdmPCASPFonroTest : public TdmPCASPTest, public ::testing::WithParamInterface<FonroCase>
{
};

TEST_P(TdmPCASPFonroTest, UsaFonroByStateExerciseAndParameter)
{
    const FonroCase &c = GetParam();
    // CONFIG_MERU is emptied first so that only the case's own parameter row exists, and that row
    // is written before setCliente() creates the modules.
    runSql(path, {QStringLiteral("DELETE FROM CONFIG_MERU")});
    if (c.habilFonro)
        runSql(path, {QStringLiteral("INSERT INTO CONFIG_MERU (MODULO, PARAMETRO, VALOR) VALUES ('CONTAS', "
                                     "'HABIL_FONRO', '%1')")
                          .arg(QLatin1String(c.habilFonro))});
    setCliente(c.clientValue);
    EXPECT_EQ(pcasp->Usa_Fonro(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(, TdmPCASPFonroTest, ::testing::ValuesIn(kTdmPCASPFonroCases), NameOfCase());

// One AtivaNivelDetalha case: the client state, the stored detail level, the DESDIS FICHA to ask
// about, and the expected result.
struct NivelCase
{
    const char *name;
    QString est, nivel, ficha;
    bool expected;
};

// With state MT (in either case) and level M: FICHA 1 has DOTAC 0 with credit OR and passes, and
// FICHA 2 has DOTAC 0 with SU and fails. FICHA 3 has 1500.50 and passes, while FICHA 4's null
// DOTAC with SU fails like zero. Level N or state GO fail even for FICHA 3.
const NivelCase kTdmPCASPNivelCases[] = {
    {"no appropriation, ordinary credit", QStringLiteral("MT"), QStringLiteral("M"), QStringLiteral("1"), true},
    {"no appropriation, other credit", QStringLiteral("MT"), QStringLiteral("M"), QStringLiteral("2"), false},
    {"appropriation", QStringLiteral("MT"), QStringLiteral("M"), QStringLiteral("3"), true},
    {"null appropriation counts as 0", QStringLiteral("mt"), QStringLiteral("M"), QStringLiteral("4"), false},
    {"other level", QStringLiteral("MT"), QStringLiteral("N"), QStringLiteral("3"), false},
    {"other state", QStringLiteral("GO"), QStringLiteral("M"), QStringLiteral("3"), false},
};

class TdmPCASPNivelTest : public TdmPCASPTest, public ::testing::WithParamInterface<NivelCase>
{
};

TEST_P(TdmPCASPNivelTest, AtivaNivelDetalhaAtLevelMInMatoGrosso)
{
    // The four DESDIS rows go in before setCliente(), one for each situation the cases name by
    // FICHA.
    runSql(path, {QStringLiteral("INSERT INTO DESDIS (FICHA, DOTAC, CREDITO) VALUES (1, 0, 'OR')"),
                  QStringLiteral("INSERT INTO DESDIS (FICHA, DOTAC, CREDITO) VALUES (2, 0, 'SU')"),
                  QStringLiteral("INSERT INTO DESDIS (FICHA, DOTAC, CREDITO) VALUES (3, 1500.50, NULL)"),
                  QStringLiteral("INSERT INTO DESDIS (FICHA, DOTAC, CREDITO) VALUES (4, NULL, 'SU')")});

    const NivelCase &c = GetParam();
    // Only state and level vary; year 2019 and PCASP "N" stay fixed.
    setCliente({c.est, 2019, QStringLiteral("N"), c.nivel});
    EXPECT_EQ(pcasp->AtivaNivelDetalha(c.ficha), c.expected);
}

INSTANTIATE_TEST_SUITE_P(, TdmPCASPNivelTest, ::testing::ValuesIn(kTdmPCASPNivelCases), NameOfCase());

// Script 12364 is one below the 12365 that the next test accepts. The check fails and warns,
// naming both numbers, even though false was passed, and the auxiliary database stays closed.
TEST_F(TdmPCASPTest, ScriptBelowTheMinimumIsRefusedWithAWarning)
{
    runSql(path, {QStringLiteral("UPDATE VERSAO SET NROSCRIPT = 12364")});
    setCliente({QStringLiteral("GO"), 2019, QStringLiteral("S")});
    EXPECT_FALSE(pcasp->QUADREL_OK_PCASP(false));
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].contains(QStringLiteral("12365"))) << messages()[0].toStdString();
    EXPECT_TRUE(messages()[0].contains(QStringLiteral("12364"))) << messages()[0].toStdString();
    EXPECT_EQ(RecordingMessageService::current().shown()[0].icon, MessageIcon::Warning);
    EXPECT_FALSE(module->ConexaoPCASP.connected());
}

// Script 12365 is enough, and with PCASP "N" the check passes without touching the auxiliary
// database at all.
TEST_F(TdmPCASPTest, WithoutPcaspTheAuxiliaryDatabaseIsNeverOpened)
{
    runSql(path, {QStringLiteral("UPDATE VERSAO SET NROSCRIPT = 12365")});
    setCliente({QStringLiteral("GO"), 2019, QStringLiteral("N")});
    // No auxiliary database in the installation: opening it would end the program.
    EXPECT_TRUE(pcasp->QUADREL_OK_PCASP(true));
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_FALSE(ApplicationControl::terminationRequested());
}

// Auxiliary version 1932 against the 1933 the message names: the result is false either way, and
// the argument only decides whether a warning is shown. After the version is raised to 1933 the
// check passes. The auxiliary connection is closed again after each call.
TEST_F(TdmPCASPTest, PcaspVersionIsCheckedAndWarnsOnlyWhenAsked)
{
    const QString aux = install.addPcaspDatabase();
    setCliente({QStringLiteral("GO"), 2019, QStringLiteral("S")});
    // The version row is written after the modules exist, so QUADREL_OK_PCASP reads it when
    // called.
    runSql(aux, {QStringLiteral("INSERT INTO VERSAO (NROVERSAO) VALUES (1932)")});
    EXPECT_FALSE(pcasp->QUADREL_OK_PCASP(false));
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_FALSE(module->ConexaoPCASP.connected());

    EXPECT_FALSE(pcasp->QUADREL_OK_PCASP(true));
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].contains(QStringLiteral("1933"))) << messages()[0].toStdString();
    EXPECT_TRUE(messages()[0].contains(QStringLiteral("1932"))) << messages()[0].toStdString();
    EXPECT_EQ(RecordingMessageService::current().shown()[0].icon, MessageIcon::Warning);

    RecordingMessageService::current().clear();
    runSql(aux, {QStringLiteral("UPDATE VERSAO SET NROVERSAO = 1933")});
    EXPECT_TRUE(pcasp->QUADREL_OK_PCASP(true));
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_FALSE(module->ConexaoPCASP.connected());
}

// With VERSAO gone the version cannot be read, so the check fails and shows an information box
// asking for 1933 even though false was passed.
TEST_F(TdmPCASPTest, UnreadablePcaspVersionAsksForAnUpdate)
{
    const QString aux = install.addPcaspDatabase();
    runSql(aux, {QStringLiteral("DROP TABLE VERSAO")});
    setCliente({QStringLiteral("GO"), 2019, QStringLiteral("S")});
    EXPECT_FALSE(pcasp->QUADREL_OK_PCASP(false));
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].contains(QStringLiteral("1933"))) << messages()[0].toStdString();
    EXPECT_EQ(RecordingMessageService::current().shown()[0].icon, MessageIcon::Information);
    EXPECT_FALSE(module->ConexaoPCASP.connected());
}

// Adds an auxiliary database with two 2019 TABCATEC rows. The GO row's four filter columns hold
// ED, EC, DD and CD. The MT row's key is the bare category and its EMPENHO_DEBITO is "inteira".
class FiltroPCASPTest : public TdmPCASPTest
{
protected:
    void SetUp() override
    {
        TdmPCASPTest::SetUp();
        aux = install.addPcaspDatabase();
        runSql(aux, {QStringLiteral("INSERT INTO TABCATEC (CATEC, UF, ANO, EMPENHO_DEBITO, EMPENHO_CREDITO, "
                                    "CONTA_VARIACAO, CONTA_COMPETEN) VALUES ('1234567800', 'GO', '2019', 'ED', 'EC', "
                                    "'DD', 'CD')"),
                     QStringLiteral("INSERT INTO TABCATEC (CATEC, UF, ANO, EMPENHO_DEBITO) VALUES ('123456789', "
                                    "'MT', '2019', 'inteira')")});
        // Wires the fake into the modules that setCliente() just built.
        useService();
    }

    // Must run again after every setCliente(), because that call replaces both modules with new
    // ones.
    void useService()
    {
        pcasp->PCASP_OBJ = &service;
        module->PCASP_OBJ = &service;
    }

    // Passes the one- or two-letter selectors as Latin-1 and the code as given.
    QString filter(const char *type, const char *tpfiltro, const QString &code)
    {
        return pcasp->RETORNA_FILTRO_PCASP(QLatin1String(type), QLatin1String(tpfiltro), code);
    }

    QString aux;
    FakePCASP service;
};

// "1.2.34.56.78.9" loses its dots to 123456789 and gets 00 appended, matching the GO key
// 1234567800. Each filter type returns its own column, and an unknown filter type (XX) or kind (X)
// gives an empty string.
TEST_F(FiltroPCASPTest, ExpenseCategoryKeyOutsideTheSixStatesEndsIn00)
{
    const QString categoria = QStringLiteral("1.2.34.56.78.9");
    EXPECT_EQ(filter("D", "ED", categoria), QStringLiteral("ED"));
    EXPECT_EQ(filter("D", "EC", categoria), QStringLiteral("EC"));
    EXPECT_EQ(filter("D", "DD", categoria), QStringLiteral("DD"));
    EXPECT_EQ(filter("D", "CD", categoria), QStringLiteral("CD"));
    EXPECT_EQ(filter("D", "XX", categoria), QString());
    EXPECT_EQ(filter("X", "ED", categoria), QString());

    // An MT client with an MT expense state uses the nine digits as the key, so the MT row
    // answers. A code longer than any stored key finds no row and shows nothing.
    setCliente({QStringLiteral("MT")});
    useService();
    service.ufDespesa = QStringLiteral("MT");
    EXPECT_EQ(filter("D", "ED", categoria), QStringLiteral("inteira")) << "the six states use the whole category";
    EXPECT_EQ(filter("D", "ED", QStringLiteral("3.3.90.39.00.00.01.99")), QString()) << "longer than any category";
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_FALSE(module->ConexaoPCASP.connected());
}

// Revenue rows of the state whose keys run from 8 to 16 digits, each filter naming its key length.
class FiltroPCASPRevenueTest : public FiltroPCASPTest
{
protected:
    void SetUp() override
    {
        FiltroPCASPTest::SetUp();
        // Keys are the first 8, 10, 12, 14 and 16 of these digits, e.g. 12345678 with filter F8
        // and 1234567890 with F10, so the filter returned names the key length that matched.
        const QString digits = QStringLiteral("123456789012345678");
        QStringList rows;
        for (int n : {8, 10, 12, 14, 16})
            rows << QStringLiteral("INSERT INTO TABRECEITA (CODRE, UF, ANO, FILTRO_VARIACAO) VALUES ('%1', 'GO', "
                                   "'2019', 'F%2')")
                        .arg(digits.left(n))
                        .arg(n);
        runSql(aux, rows);
    }

    // Without its dots this is the 18 digits above, so every stored key is a prefix of it, and the
    // fake's level and active flag decide which one is returned.
    const QString code = QStringLiteral("1.2.3.4.5.6.7.8.9.0.1.2.3.4.5.6.7.8");
};

// Fake settings and the filter expected for them.
struct LevelCase
{
    bool ativo;
    int nivel;
    const char *expected;
};

// Active: level 8 takes the 8-digit key and each level above adds two digits, so level 11 gives
// F14, and level 7 still gives F8. Inactive gives two more digits for the same level, so level 8
// gives F10, while level 12 gives F8.
const LevelCase kFiltroPCASPLevelCases[] = {
    {true, 11, "F14"},  {true, 10, "F12"},  {true, 9, "F10"},  {true, 8, "F8"},   {true, 7, "F8"},
    {false, 11, "F16"}, {false, 10, "F14"}, {false, 9, "F12"}, {false, 8, "F10"}, {false, 12, "F8"}};

class FiltroPCASPLevelTest : public FiltroPCASPRevenueTest, public ::testing::WithParamInterface<LevelCase>
{
};

TEST_P(FiltroPCASPLevelTest, RevenueKeyLengthFollowsTheStructureLevel)
{
    const LevelCase &c = GetParam();
    service.ativo = c.ativo;
    service.nivel = c.nivel;
    EXPECT_EQ(filter("R", "V", code), QLatin1String(c.expected));
    EXPECT_TRUE(messages().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(, FiltroPCASPLevelTest, ::testing::ValuesIn(kFiltroPCASPLevelCases), [](const auto &info) {
    // Names such as ActiveLevel11 and InactiveLevel12.
    return (info.param.ativo ? "Active" : "Inactive") + std::string("Level") + std::to_string(info.param.nivel);
});

// Inactive level 12 gives F8 for GO, so the empty result here comes from the revenue state being
// MT while every row is GO.
TEST_F(FiltroPCASPRevenueTest, RevenueRowsOfAnotherStateGiveNoFilter)
{
    service.ativo = false;
    service.nivel = 12;
    service.ufReceita = QStringLiteral("MT");
    EXPECT_EQ(filter("R", "V", code), QString()) << "rows of another state";
    EXPECT_TRUE(messages().isEmpty());
}

// Code 1.1.1.2.50.01 without dots is 11125001, the first row's key. V returns FILTRO_VARIACAO as
// stored, while C finds FILTRO_COMPETEN blank and builds a LIKE on CONTA_COMPETEN instead. The
// second row has no filters, and Z is not a filter kind.
TEST_F(FiltroPCASPTest, RevenueFilterFallsBackToTheAccount)
{
    runSql(aux, {QStringLiteral("INSERT INTO TABRECEITA (CODRE, UF, ANO, FILTRO_VARIACAO, CONTA_VARIACAO, "
                                "FILTRO_COMPETEN, CONTA_COMPETEN) VALUES ('11125001', 'GO', '2019', 'X.FILTRO = 1', "
                                "'4.1.1', '  ', '1.1.2')"),
                 QStringLiteral("INSERT INTO TABRECEITA (CODRE, UF, ANO) VALUES ('11130501', 'GO', '2019')")});
    EXPECT_EQ(filter("R", "V", QStringLiteral("1.1.1.2.50.01")), QStringLiteral("X.FILTRO = 1"));
    EXPECT_EQ(filter("R", "C", QStringLiteral("1.1.1.2.50.01")), QStringLiteral("/*CONTA*/ LIKE '1.1.2' "));
    EXPECT_EQ(filter("R", "V", QStringLiteral("1.1.1.3.05.01")), QString());
    EXPECT_EQ(filter("R", "Z", QStringLiteral("1.1.1.2.50.01")), QString());
    // A code holding a quote gives no filter, and the check below expects no failure message for
    // it either.
    EXPECT_EQ(filter("R", "V", QStringLiteral("1'1")), QString()) << "a code is only data";
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(FiltroPCASPTest, BlankCodeRunsNoQuery)
{
    // With both tables dropped any query would fail, so the silent empty results for a blank and
    // an empty code show that no query runs. "1.1" does query, fails, and shows kFilterFailed as
    // information.
    runSql(aux, {QStringLiteral("DROP TABLE TABRECEITA"), QStringLiteral("DROP TABLE TABCATEC")});
    EXPECT_EQ(filter("R", "V", QStringLiteral("   ")), QString());
    EXPECT_EQ(filter("D", "ED", QString()), QString());
    EXPECT_TRUE(messages().isEmpty());

    EXPECT_EQ(filter("R", "V", QStringLiteral("1.1")), QString());
    EXPECT_EQ(messages(), QStringList{kFilterFailed});
    EXPECT_EQ(RecordingMessageService::current().shown()[0].icon, MessageIcon::Information);
    EXPECT_FALSE(module->ConexaoPCASP.connected());
}

// With no service set on either module the lookup fails with kFilterFailed, and the auxiliary
// connection is not left open.
TEST_F(FiltroPCASPTest, WithoutThePcaspServiceTheFilterIsEmpty)
{
    pcasp->PCASP_OBJ = nullptr;
    module->PCASP_OBJ = nullptr;
    EXPECT_EQ(filter("D", "ED", QStringLiteral("1.2.34.56.78.9")), QString());
    EXPECT_EQ(messages(), QStringList{kFilterFailed});
    EXPECT_FALSE(module->ConexaoPCASP.connected());
}

// These rows go into the year database, not the auxiliary one. Of the three TABCATEC rows only the
// valid, non-excluded one is read, and CONPLA_TCE's SALDO reads back as 10.5.
TEST_F(TdmPCASPTest, DatasetsReadTheirTables)
{
    runSql(path,
           {QStringLiteral("INSERT INTO TABCATEC (CATEC, NOME, VALIDO) VALUES ('3.1.90.11', 'Vencimentos', 'S')"),
            QStringLiteral("INSERT INTO TABCATEC (CATEC, NOME, VALIDO, EXCLUIDO) VALUES ('3.1.90.13', 'x', 'S', 'S')"),
            QStringLiteral("INSERT INTO TABCATEC (CATEC, NOME, VALIDO) VALUES ('3.1.90.16', 'y', 'N')"),
            QStringLiteral("INSERT INTO CONPLA_TCE (BALCO, TITCO, SALDO) VALUES ('1.1.1', 'Caixa', 10.5)")});
    pcasp->CdsValidaCatec.Open();
    ASSERT_EQ(pcasp->CdsValidaCatec.RecordCount(), 1);
    EXPECT_EQ(pcasp->CdsValidaCatec.FieldByName(QStringLiteral("CATEC")).AsString(), QStringLiteral("3.1.90.11"));
    pcasp->CDSCONPLA_TCE.Open();
    ASSERT_EQ(pcasp->CDSCONPLA_TCE.RecordCount(), 1);
    EXPECT_EQ(pcasp->CDSCONPLA_TCE.FieldByName(QStringLiteral("SALDO")).AsFloat(), 10.5);
}

}
