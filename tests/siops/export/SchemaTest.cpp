/*
 * Checks the accounting database schema by loading a fixed set of revenue and expense rows into a
 * fresh 2019 year database, then running its stored procedures and the statements the program
 * builds against those rows. The SchemaTest fixture installs the year, loads kData through isql
 * and connects; its rows and procedure helpers turn each result set into a map from joined key
 * columns to amounts, so every test compares whole maps. Parameterized suites derived from the
 * fixture cover CALCULA_APAGAR at several dates, the per-state SQL fragments and the screen and
 * report statements with their expected row counts. PcaspSchemaTest works on its own copy of the
 * PCASP template in a temporary folder.
 */
#include <map>

#include <QDate>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "data/BaseDados.h"
#include "data/StateSqlFragments.h"
#include "data/Tdm.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "siops/export/TdmGeraBimestral.h"
#include "support/CaseName.h"
#include "support/TestDatabase.h"
#include "support/TestInstallation.h"

// The accounting schema: the period sums of its three procedures, the
// statements of the bimonthly generation and the state fragments as the
// program builds them, and those of the relating screens and the reports,
// run against it.
namespace {

// A revenue account with a forecast re-estimate, entries on both period edges
// and outside them, a FUNDEB deduction and another deduction; two health expense
// records and one outside health, with commitments, liquidations and payments
// inside and after the first bimester.
const char *const kData = R"(
INSERT INTO CADCLI (EST, MEXER, CLNT1, SIOPS_FONTE) VALUES ('GO', 2019, 'MUNICIPIO DE TESTE', 'N');
INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('11180111', 'IPTU');
INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('17180121', 'COTA-PARTE DO FPM');
INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('95171812', 'DEDUÇÃO FUNDEB FPM');
INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('96111801', 'RESTITUIÇÃO IPTU');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, CONTA_SIOPS_2016) VALUES (1, 1, '11180111', 'N', '1118011100');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, CONTA_SIOPS_2016) VALUES (2, 1, '17180121', 'N', '1718012100');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA) VALUES (3, 1, '95171812', 'N');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA) VALUES (4, 1, '96111801', 'N');
INSERT INTO RECORC (FICHA, VALOR) VALUES (1, 1000);
INSERT INTO RECORC (FICHA, VALOR) VALUES (2, 5000);
INSERT INTO RECORC_DEDUCOES (FICHA, CODRE, CODRE_REF, VALOR) VALUES (2, '17180121', '95171812', -1000);
INSERT INTO RECORC_ALTERACAO (FICHA, DATA, VALOR) VALUES (1, '15.02.2019', 200);
INSERT INTO RECORC_ALTERACAO (FICHA, DATA, VALOR) VALUES (1, '01.03.2019', 999);
INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (1, 9, '31.12.2018');
INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (1, 100, '01.01.2019');
INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (1, 50.25, '28.02.2019');
INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (1, 70, '01.03.2019');
INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (2, 3000, '10.01.2019');
INSERT INTO RECEIT (FICHA, FICHADEDUZ, VAREC, DTLAN) VALUES (3, 2, -600, '10.01.2019');
INSERT INTO RECEIT (FICHA, FICHADEDUZ, VAREC, DTLAN) VALUES (4, 1, -25, '20.02.2019');
INSERT INTO TABCATEC (CATEC, NOME, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, CONTA_SIOPS_2016)
  VALUES ('31901100', 'VENCIMENTOS E VANTAGENS FIXAS', '3', '1', '90', '11', '00', '3190110000');
INSERT INTO TABCATEC (CATEC, NOME, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, CONTA_SIOPS_2016)
  VALUES ('33903000', 'MATERIAL DE CONSUMO', '3', '3', '90', '30', '00', '3390300000');
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, FUNCAO, SUBFUNCAO, FONTE_STN, CATEC, CATEGORIA, GRUPO, MODALIDADE,
  ELEMENTO, DESDOBRO, DOTAC) VALUES (10, 2, 'N', '10', '301', '1.001.0000', '31901100', '3', '1', '90', '11', '00', 10000);
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, FUNCAO, SUBFUNCAO, FONTE_STN, CATEC, CATEGORIA, GRUPO, MODALIDADE,
  ELEMENTO, DESDOBRO, DOTAC) VALUES (11, 2, 'N', '10', '302', '1.214.0000', '33903000', '3', '3', '90', '30', '00', 4000);
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, FUNCAO, SUBFUNCAO, FONTE_STN, CATEC, CATEGORIA, GRUPO, MODALIDADE,
  ELEMENTO, DESDOBRO, DOTAC) VALUES (12, 1, 'N', '04', '122', '1.001.0000', '33903000', '3', '3', '90', '30', '00', 777);
INSERT INTO DESALT (FICHA, DATA, VALOR) VALUES (10, '01.02.2019', 500);
INSERT INTO DESALT (FICHA, DATA, VALOR) VALUES (10, '01.05.2019', 100);
INSERT INTO DESPES (PKEMP, EMPRESA, FICHA, CATEC, DATA, VALOR) VALUES (100, 2, 10, '31901100', '05.01.2019', 3000);
INSERT INTO DESPES (PKEMP, EMPRESA, FICHA, CATEC, DATA, VALOR) VALUES (101, 2, 11, '33903000', '28.02.2019', 800);
INSERT INTO DESPES (PKEMP, EMPRESA, FICHA, CATEC, DATA, VALOR) VALUES (102, 2, 11, '33903000', '02.03.2019', 50);
INSERT INTO DESLIQ (PKEMP, DATA, VALOR) VALUES (100, '31.01.2019', 3000);
INSERT INTO DESLIQ (PKEMP, DATA, VALOR) VALUES (101, '10.03.2019', 300);
INSERT INTO DESPAG (PKEMP, DATA, VALOR) VALUES (100, '05.02.2019', 2500);
INSERT INTO DESPAG (PKEMP, DATA, VALOR) VALUES (100, '05.03.2019', 500);
COMMIT;
)";

using Row = std::vector<double>;

// Gives each test its own installed 2019 database with kData loaded and committed, and a
// connection opened on it.
class SchemaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        install.writeLocalIni(QStringLiteral("2019"));
        path = install.addYearDatabase(2019);
        // isql reports failures in its printed output, so the output is searched for "Statement
        // failed"; the assertion ends SetUp, so no test runs on half-loaded data.
        const QString out = TestDatabase::runIsql(path, QString::fromUtf8(kData));
        ASSERT_FALSE(out.contains(QStringLiteral("Statement failed"))) << out.toStdString();
        // The connection opens only after kData's final COMMIT, so every inserted row is visible
        // to it.
        connection.setDatabase(path);
    }

    // BimonthlyStatementsRun sets the global ANO_EXERCICIO to 2019; resetting it here keeps that
    // value from leaking into later tests.
    void TearDown() override { ANO_EXERCICIO = 0; }

    // Rows keyed by the text of the first `keyColumns` columns; the remaining columns as amounts (null = -1).
    std::map<QString, Row> rows(db::Query &q, int keyColumns = 1)
    {
        std::map<QString, Row> result;
        for (q.open(); q.next();) {
            QStringList key;
            for (int i = 0; i < keyColumns; ++i)
                key << q.value(i).toString();
            Row amounts;
            // A null becomes -1 so it cannot be mistaken for a zero amount; the revenue
            // expectation in BimonthlyStatementsRun relies on this, as in {1000, 1200, 150.25, 25,
            // -1}.
            for (int i = keyColumns; i < static_cast<int>(q.columns().size()); ++i)
                amounts.push_back(q.value(i).isNull() ? -1 : q.value(i).toDouble());
            // Key columns are joined with '|', as in "10|31901100". A repeated key fails the test,
            // and emplace keeps the first row, not the later one.
            EXPECT_TRUE(result.emplace(key.join(QLatin1Char('|')), amounts).second)
                << "repeated " << key.join('|').toStdString();
        }
        return result;
    }

    // Binds DATAINI always and DATAFIM only for a valid end date, so a one-date procedure such as
    // CALCULA_APAGAR is called with QDate() as the end.
    std::map<QString, Row> procedure(const QString &sql, const QDate &start, const QDate &end, int keyColumns = 1)
    {
        db::Query q(connection);
        q.setSql(sql);
        q.setParam(QStringLiteral("DATAINI"), start);
        if (end.isValid())
            q.setParam(QStringLiteral("DATAFIM"), end);
        return rows(q, keyColumns);
    }

    // Overload for statements that take no parameters.
    std::map<QString, Row> rows(const QString &sql, int keyColumns = 1)
    {
        db::Query q(connection);
        q.setSql(sql);
        return rows(q, keyColumns);
    }

    TestInstallation install;
    QString path;
    db::Connection connection;
};

TEST_F(SchemaTest, ReceitaNivelSumsEachRecordOverThePeriodInclusive)
{
    const auto result = procedure(
        QStringLiteral("SELECT FICHA, ORCADA_INICIAL, ORCADA_ATUAL, ATUAL, MES FROM RECEITA_NIVEL(:DATAINI, :DATAFIM)"),
        QDate(2019, 1, 1), QDate(2019, 2, 28));
    // Records 3 and 4 have no forecast, so their forecast columns come back as zero, not null, and
    // their realized amounts are their own negative entries.
    const std::map<QString, Row> expected{
        {QStringLiteral("1"), {1000, 1200, 150.25, 150.25}},
        {QStringLiteral("2"), {5000, 5000, 3000, 3000}},
        {QStringLiteral("3"), {0, 0, -600, -600}},
        {QStringLiteral("4"), {0, 0, -25, -25}},
    };
    EXPECT_EQ(result, expected);
}

// Rows are keyed by FICHA and CATEC. Record 10 gets only the 500 change of 01.02 (not the one of
// 01.05), and only the 2500 payment of 05.02 (not the one of 05.03). Record 11 counts the 800
// commitment of 28.02 but not the 50 of 02.03, and its liquidation of 10.03 falls outside the
// period.
TEST_F(SchemaTest, DespesaNivelSumsEachRecordOverThePeriodInclusive)
{
    const auto result = procedure(QStringLiteral("SELECT FICHA, CATEC, DOTAC, ALTDO, EMPATUAL, LIQATUAL, PAGOATUAL "
                                                 "FROM DESPESA_NIVEL(:DATAINI, :DATAFIM)"),
                                  QDate(2019, 1, 1), QDate(2019, 2, 28), 2);
    const std::map<QString, Row> expected{
        {QStringLiteral("10|31901100"), {10000, 500, 3000, 3000, 2500}},
        {QStringLiteral("11|33903000"), {4000, 0, 800, 0, 0}},
        {QStringLiteral("12|33903000"), {777, 0, 0, 0, 0}},
    };
    EXPECT_EQ(result, expected);
}

// One CALCULA_APAGAR date and its rows, keyed by PKEMP|FICHA|CATEC, each holding the unliquidated
// amount.
struct ApagarCase
{
    QDate date;
    std::map<QString, Row> expected;
};

const ApagarCase kSchemaCalculaApagarCases[] = {
    {QDate(2019, 1, 4), {}},
    {QDate(2019, 2, 28), {{QStringLiteral("101|11|33903000"), {800}}}},
    {QDate(2019, 12, 31), {{QStringLiteral("101|11|33903000"), {500}}, {QStringLiteral("102|11|33903000"), {50}}}},
};

class SchemaCalculaApagarTest : public SchemaTest, public ::testing::WithParamInterface<ApagarCase>
{
};

TEST_P(SchemaCalculaApagarTest, CalculaApagarGivesTheUnliquidatedPartOfEachCommitmentAtTheDate)
{
    const ApagarCase &c = GetParam();
    // The invalid QDate leaves DATAFIM unbound, because the procedure takes a single date; three
    // key columns match the PKEMP|FICHA|CATEC keys.
    EXPECT_EQ(procedure(QStringLiteral("SELECT PKEMP, FICHA, CATEC, NPROCESSADO FROM CALCULA_APAGAR(:DATAINI)"), c.date,
                        QDate(), 3),
              c.expected);
}

// Each case is named from its date, for example At20190228.
INSTANTIATE_TEST_SUITE_P(, SchemaCalculaApagarTest, ::testing::ValuesIn(kSchemaCalculaApagarCases),
                         [](const auto &info) {
                             return "At" + info.param.date.toString(QStringLiteral("yyyyMMdd")).toStdString();
                         });

// The statements of a first-bimester run, as the bimonthly computation builds
// them for the fixture's entity (state GO); the next year's ones run on the
// same file.
TEST_F(SchemaTest, BimonthlyStatementsRun)
{
    Tdm module;
    // The bimonthly statements are built for the year held in this global, so it is set before
    // they are requested; TearDown clears it.
    ANO_EXERCICIO = 2019;
    TdmGeraBimestral bimonthly;
    // The first bimester, given as dd.MM.yyyy text, spans the same period as the procedure tests
    // above.
    bimonthly.DATA_INICIAL = QStringLiteral("01.01.2019");
    bimonthly.DATA_FINAL = QStringLiteral("28.02.2019");

    // Keyed by the SIOPS account, so records 3 and 4, which have none, do not appear. The 25 and
    // 600 match the deduction entries of records 4 and 3 (FICHADEDUZ 1 and 2) with the sign
    // reversed; -1 marks a null column.
    const std::map<QString, Row> revenue{
        {QStringLiteral("1118011100"), {1000, 1200, 150.25, 25, -1}},
        {QStringLiteral("1718012100"), {5000, 5000, 3000, -1, 600}},
    };
    EXPECT_EQ(rows(bimonthly.sqlReceita()), revenue);
    EXPECT_EQ(rows(bimonthly.sqlReceitaSEG()),
              (std::map<QString, Row>{{QStringLiteral("1118011100"), {1000}}, {QStringLiteral("1718012100"), {5000}}}));

    // The key is company|account|source|subfunction|extra. Record 12 (function 04) is left out.
    // The second amount is the dotation plus its in-period change: 10000 + 500 = 10500.
    const std::map<QString, Row> expense{
        {QStringLiteral("2|3190110000|1.001.0000|301|N"), {10000, 10500, 3000, 3000, 2500}},
        {QStringLiteral("2|3390300000|1.214.0000|302|N"), {4000, 4000, 800, 0, 0}},
    };
    EXPECT_EQ(rows(bimonthly.sqlDespesa(), 5), expense);
    // 550 is record 11's unliquidated commitments at year end, 500 + 50, matching the 31.12 case
    // of CALCULA_APAGAR; here the key order is source|extra|account|subfunction.
    EXPECT_EQ(rows(bimonthly.sqlRestos(), 4),
              (std::map<QString, Row>{{QStringLiteral("1.214.0000|N|3390300000|302"), {550}}}));
    // This statement's key order differs from sqlDespesa:
    // company|account|extra|source|subfunction.
    EXPECT_EQ(rows(bimonthly.sqlDespesaSEG(), 5),
              (std::map<QString, Row>{{QStringLiteral("2|3190110000|N|1.001.0000|301"), {10000}},
                                      {QStringLiteral("2|3390300000|N|1.214.0000|302"), {4000}}}));
}

// Every state's fragments in one statement each: the revenue records the
// filter lets through (codes 1118..., 1718..., 9517... and 9611...), and the
// initial FUNDEB deduction of record 2 (a deduction with reference 9517...).
struct StateCase
{
    const char *state;
    // Records expected to pass the state's deduction filter, in ascending order.
    std::vector<int> records;
    // The 1000 is the −1000 deduction that record 2 carries against 95171812, with the sign
    // reversed; 0 where the state's fragment yields nothing.
    double fundebOfRecord2;
};

// One case per state; as kData's CADCLI row has state GO, the other states differ only through the
// fragments the program builds for them.
const StateCase kSchemaStateFragmentsCases[] = {
    {"RS", {1, 2, 3, 4}, 0}, {"RN", {1, 2, 3, 4}, 0},    {"RO", {1, 2, 3, 4}, 0}, {"PE", {1, 2, 3, 4}, 0},
    {"SE", {1, 2, 3, 4}, 0}, {"MG", {1, 2}, 1000},       {"MS", {1, 2}, 1000},    {"PR", {1, 2, 4}, 1000},
    {"BA", {1, 2, 3}, 0},    {"CE", {1, 2, 3, 4}, 0},    {"GO", {1, 2}, 1000},    {"MT", {1, 2, 4}, 1000},
    {"PA", {1, 2, 4}, 1000}, {"SP", {1, 2, 3, 4}, 1000},
};

class SchemaStateFragmentsTest : public SchemaTest, public ::testing::WithParamInterface<StateCase>
{
};

TEST_P(SchemaStateFragmentsTest, StateFragmentsOfEveryStateRun)
{
    const StateCase &c = GetParam();
    const QString uf = QString::fromLatin1(c.state);
    // Fragments are pasted side by side, so each column fragment must end with its own separating
    // comma and the filter must end so that ORDER BY can follow it directly.
    const QString sql = QStringLiteral("SELECT R.FICHA, ") + SqlFundebInicialUF(uf) + SqlRenunciaInicialUF(uf)
                        + SqlOutrasInicialUF(uf) + QStringLiteral("R.CONTA_SIOPS_2016 FROM RECDIS R WHERE ")
                        + FiltroDeducaoUF(uf) + QStringLiteral("ORDER BY R.FICHA");
    // A database error is reported as a failure of this state's case, with the server message,
    // rather than escaping the test body.
    try {
        const std::map<QString, Row> result = rows(sql);
        std::vector<int> records;
        // Map keys are strings, so rows come out in text order; with single-digit records this is
        // the same as numeric order, which lets the comparison with c.records stand.
        for (const auto &[ficha, amounts] : result)
            records.push_back(ficha.toInt());
        EXPECT_EQ(records, c.records);
        // Record 2 is checked only where the filter lets it through. Its row is the three fragment
        // amounts followed by the account read as a number.
        if (result.count(QStringLiteral("2"))) {
            EXPECT_EQ(result.at(QStringLiteral("2")), (Row{c.fundebOfRecord2, 0, 0, 1718012100}));
        }
    } catch (const db::DbError &e) {
        ADD_FAILURE() << e.message().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(, SchemaStateFragmentsTest, ::testing::ValuesIn(kSchemaStateFragmentsCases),
                         [](const auto &info) { return std::string(info.param.state); });

// Statements of the relating screens, the fund-source screen, the reports and
// the annual generation that read columns beyond the procedures' outputs.
struct StatementCase
{
    // Used as the case name.
    const char *name;
    QString sql;
    // Number of rows the statement returns on kData.
    int expectedRows;
};

// A function rather than a constant array, because one statement is joined at run time with the GO
// deduction filter. Some counts follow from kData: no deduction reference starts with 9510, so
// none relate; every health record has a FONTE_STN, so the fund-source query finds none; and the
// report has two groups, for records 10 and 11.
std::vector<StatementCase> statementCases()
{
    return {
        {"revenue relating",
         QStringLiteral(
             "SELECT    R.CONTA_SIOPS_2016,    R.FICHA,    R.CODRE,    RECTAB.NOMRE  FROM RECDIS R  INNER JOIN "
             "RECTAB ON RECTAB.CODRE=R.CODRE WHERE    (R.EXTRA='N') AND ")
             + FiltroDeducaoUF(QStringLiteral("GO")),
         2},
        {"expense relating",
         QStringLiteral("SELECT T.CONTA_SIOPS_2016, T.CATEC, UPPER(T.NOME) AS NOME FROM TABCATEC AS T WHERE ( (EXISTS "
                        "(SELECT Z.CATEC FROM DESDIS Z WHERE (Z.CATEGORIA = T.CATEGORIA) and (Z.GRUPO = T.GRUPO) and "
                        "(Z.MODALIDADE = T.MODALIDADE) and (Z.ELEMENTO = T.ELEMENTO) and (Z.DESDOBRO = T.DESDOBRO) AND "
                        "(NOT Z.EXTRA = 'S') AND (Z.FUNCAO = '10'))) or (EXISTS (SELECT Z.CATEC FROM DESPES Z INNER "
                        "JOIN DESDIS D ON D.FICHA = Z.FICHA WHERE (Z.CATEGORIA = T.CATEGORIA) and (Z.GRUPO = T.GRUPO) "
                        "and (Z.MODALIDADE = T.MODALIDADE) and (Z.ELEMENTO = T.ELEMENTO) and (Z.DESDOBRO = "
                        "T.DESDOBRO) AND (NOT D.EXTRA = 'S') AND (D.FUNCAO = '10'))) ) ORDER BY T.CATEC"),
         2},
        {"deduction relating",
         QStringLiteral(
             "SELECT D.CONTA_SIOPS, D.FICHA, D.CODRE_REF, T.NOMRE FROM RECORC_DEDUCOES D INNER JOIN RECDIS R "
             "ON R.FICHA = D.FICHA INNER JOIN RECTAB T ON T.CODRE = D.CODRE WHERE (R.EXTRA = 'N') AND "
             "(SUBSTRING(D.CODRE_REF FROM 1 FOR 4) = '9510')"),
         0},
        {"fund-source records",
         QStringLiteral("SELECT DISTINCT D.FICHA, D.fonte_stn, D.EMPRESA, D.SUBFUNCAO, D.funcao, D.TIPO, D.DOTAC, "
                        "T.CATEC, T.NOME, D.CODLO, D.CFPRO, D.VINGRUPO ||'-'|| D.VINCODIGO AS COD_APLICACAO, "
                        "VG.VINGRUPONOME, VC.VINCODIGONOME, D.FONINDUSO, D.FONGRUPO, D.FONCODIGO, FC.FONCODIGODESC, "
                        "FG.FONGRUPODESC FROM DESDIS D INNER JOIN TABCATEC AS T ON T.CATEC = D.CATEC INNER JOIN "
                        "FONCODIGO AS FC ON FC.FONCODIGO = D.FONCODIGO INNER JOIN FONGRUPO AS FG ON FG.FONGRUPO = "
                        "D.FONGRUPO INNER JOIN VINGRUPO AS VG on VG.VINGRUPO = D.VINGRUPO INNER JOIN VINCODIGO AS VC "
                        "on VC.VINGRUPO = D.VINGRUPO and VC.VINCODIGO = D.VINCODIGO WHERE D.EXTRA = 'N' AND D.funcao "
                        "= '10' AND D.fonte_stn is NULL ORDER BY D.Ficha"),
         0},
        {"expense report",
         QStringLiteral(
             "SELECT   D.empresa,   C.CONTA_SIOPS_2016 AS \"CATEC\",   D.FONTE_STN as \"FONTE_RECURSO_STN\",   "
             "ft.nome as NOME_FONTE_STN,   D.SUBFUNCAO,   tbs.nome as NOME_SUBFUNCAO,   SUM(A.DOTAC) AS "
             "\"PREV_INICIAL\",   (SUM(A.DOTAC)+SUM(A.ALTDO)) AS \"PREV_ATUAL\",   SUM(A.EMPATUAL) AS "
             "\"EMPENHADO\",   SUM(A.LIQATUAL) AS \"LIQUIDADO\",   SUM(A.PAGOATUAL) AS \"PAGO\",   cast('' "
             "as varchar(250)) as NOME_DESPESA_SIOPS,   cast('' as varchar(30)) as CATEC_FORMATADO from "
             "DESPESA_NIVEL(:DATAINI,:DATAFIM) AS A INNER JOIN DESDIS AS D ON D.FICHA=A.FICHA INNER JOIN "
             "TABCATEC AS C ON C.CATEC = A.CATEC left join tabsubfuncao as tbs on tbs.subfuncao = "
             "D.subfuncao left join fonte_stn ft on D.fonte_stn = ft.fonte_stn WHERE     (D.EXTRA = 'N') "
             "AND (D.FUNCAO LIKE '10%') AND (D.FONTE_STN LIKE '_.001%' OR D.FONTE_STN LIKE '_.211%' OR "
             "D.FONTE_STN LIKE '_.213%' OR D.FONTE_STN LIKE '_.214%' OR D.FONTE_STN LIKE '_.215%' OR "
             "D.FONTE_STN LIKE '_.220%' OR D.FONTE_STN LIKE '_.230%' OR  D.FONTE_STN LIKE '_.240%' OR "
             "D.FONTE_STN LIKE '_.290%') GROUP BY 1,2,3,4,5,6"),
         2},
        {"annual revenue",
         QStringLiteral("SELECT    R.EMPRESA,    R.CONTA_SIOPS AS CODRE,    SUM(A.ORCADA_INICIAL) AS "
                        "ORCADA_INICIAL_ANTERIOR,    SUM(A.MES) AS REALIZADO_ANTERIOR  FROM "
                        "RECEITA_NIVEL(:DATAINI,:DATAFIM) A  INNER JOIN RECDIS R ON R.FICHA = A.FICHA  WHERE      "
                        "(R.EXTRA = 'N')  AND (SUBSTRING(R.CODRE FROM 1 FOR 4) <> '9510') GROUP BY R.EMPRESA, "
                        "R.CONTA_SIOPS HAVING (SUM(A.ORCADA_INICIAL) <> 0 or (SUM(A.MES) <> 0)) UNION SELECT    "
                        "(SELECT FIRST 1 X.EMPRESA FROM RECORC_DEDUCOES Z                              INNER JOIN "
                        "RECDIS X ON X.FICHA = Z.FICHA                              WHERE Z.CONTA_SIOPS = "
                        "A.CONTA_SIOPS) AS EMPRESANOME,    A.CONTA_SIOPS,    (SUM(A.VALOR)*-1) AS "
                        "ORCADA_INICIAL_ANTERIOR,    ((SELECT COALESCE(SUM(Z.VAREC),0) FROM RECEIT Z                "
                        "                     INNER JOIN RECORC_DEDUCOES W ON W.FICHA= Z.FICHADEDUZ                  "
                        "                   WHERE W.CONTA_SIOPS = A.CONTA_SIOPS                                     "
                        "  AND Z.DTLAN >=:DATAINI AND Z.DTLAN<=:DATAFIM)*-1) AS REALIZADO FROM RECORC_DEDUCOES A "
                        "GROUP BY A.CONTA_SIOPS"),
         2},
        {"settings",
         QStringLiteral(
             "SELECT COALESCE(CADCLI.SIOPS_VINCULO,'') AS SIOPS_VINCULO, (SELECT COUNT(*) FROM CONFIG_MERU), "
             "(SELECT COUNT(*) FROM LOGO), (SELECT COUNT(*) FROM TABEMPRESA), (SELECT COUNT(*) FROM VERSAO) "
             "FROM CADCLI"),
         1},
    };
}

class SchemaStatementTest : public SchemaTest, public ::testing::WithParamInterface<StatementCase>
{
};

TEST_P(SchemaStatementTest, StatementsOfTheScreensAndReportsRun)
{
    const StatementCase &c = GetParam();
    db::Query q(connection);
    q.setSql(c.sql);
    // Only the statements that call the level procedures name :DATAINI, and those also use
    // :DATAFIM, so both are bound together for the first bimester.
    if (c.sql.contains(QStringLiteral(":DATAINI"))) {
        q.setParam(QStringLiteral("DATAINI"), QDate(2019, 1, 1));
        q.setParam(QStringLiteral("DATAFIM"), QDate(2019, 2, 28));
    }
    try {
        int count = 0;
        for (q.open(); q.next();)
            ++count;
        EXPECT_EQ(count, c.expectedRows);
    } catch (const db::DbError &e) {
        ADD_FAILURE() << e.message().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(, SchemaStatementTest, ::testing::ValuesIn(statementCases()), NameOfCase());

// The audit row takes the server's date and time as the server gave them.
TEST_F(SchemaTest, AuditRowKeepsTheServerDateAndTime)
{
    // Takes the server's own current time and date so the round trip through LOG can be compared
    // exactly.
    db::Query now(connection);
    now.setSql(QStringLiteral("SELECT CURRENT_TIME HORA,CURRENT_DATE DIA FROM RDB$DATABASE"));
    now.open();
    ASSERT_TRUE(now.next());
    const QVariant hora = now.value(0);
    const QVariant dia = now.value(1);
    now.close();

    db::Query insert(connection);
    insert.setSql(QStringLiteral("INSERT INTO LOG (USUARIO,DATA,HORA,ACAO,TIPO,CODIGO) VALUES "
                                 "(:USUARIO,:DATA,:HORA,:ACAO,:TIPO,:CODIGO) "));
    // Values 40 and 50 characters long, so the insert fails if those columns are narrower.
    insert.setParam(QStringLiteral("USUARIO"), QString(40, QLatin1Char('U')));
    insert.setParam(QStringLiteral("DATA"), dia);
    insert.setParam(QStringLiteral("HORA"), hora);
    // The trailing space is part of the value and is checked when the row is read back, so it must
    // survive storage untrimmed.
    insert.setParam(QStringLiteral("ACAO"), QStringLiteral("ALTEROU "));
    insert.setParam(QStringLiteral("TIPO"), QString(50, QLatin1Char('T')));
    insert.setParam(QStringLiteral("CODIGO"), QStringLiteral("SIOPS_FONTE = S"));
    // The insert must report exactly one affected row.
    EXPECT_EQ(insert.execute(), 1);

    db::Query read(connection);
    read.setSql(QStringLiteral("SELECT DATA, HORA, ACAO FROM LOG"));
    read.open();
    ASSERT_TRUE(read.next());
    // Compared as QDate and QTime, so the check is on the values, not their text form.
    EXPECT_EQ(read.value(0).toDate(), dia.toDate());
    EXPECT_EQ(read.value(1).toTime(), hora.toTime());
    EXPECT_EQ(read.value(2).toString(), QStringLiteral("ALTEROU "));
}

// The PCASP template with one correlation row and its version.
class PcaspSchemaTest : public ::testing::Test
{
protected:
    // Copies the template into the temporary folder, then adds one GO correlation row and a
    // version row before connecting.
    void SetUp() override
    {
        TestDatabase::copyPcaspTemplate(path);
        TestDatabase::runIsql(path,
                              QStringLiteral("INSERT INTO CORRELACAO_RECEITA VALUES ('11180111', '11120200', 'GO');\n"
                                             "INSERT INTO VERSAO VALUES (1933);\nCOMMIT;\n"));
        connection.setDatabase(path);
    }

    // Declared before path, because path's initializer reads dir.path(); putting path first would
    // call it on an object not yet built.
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/TCE_PCASP.FDB");
    db::Connection connection;
};

TEST_F(PcaspSchemaTest, CorrelationLookupRunsOnTheTemplate)
{
    db::Query q(connection);
    // The LIKE '1118%' prefix matches the stored current code 11180111, and the UF pattern has no
    // wildcard, so it matches only GO.
    q.setSql(QStringLiteral("select first 1(CODRE_ANT) from correlacao_receita where CODRE_ATUAL like'")
             + QStringLiteral("1118") + QStringLiteral("%' AND UF LIKE '") + QStringLiteral("GO")
             + QStringLiteral("'  "));
    q.open();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("11120200"));
    q.close();
}

struct PcaspStatementCase
{
    const char *name;
    const char *sql;
};

// Each statement is only required to open; the number of rows it returns is not checked.
const PcaspStatementCase kPcaspStatementCases[] = {
    {"version", "select * from versao"},
    {"revenue table", "select * from tabreceita where codre = '1' and uf = 'GO' and ano = '2019' "},
    {"expense table", "select * from TABCATEC where CATEC = '3390300000' and uf = 'GO' and ano = '2019' "},
};

class PcaspSchemaStatementTest : public PcaspSchemaTest, public ::testing::WithParamInterface<PcaspStatementCase>
{
};

TEST_P(PcaspSchemaStatementTest, StatementsRunOnTheTemplate)
{
    db::Query q(connection);
    q.setSql(QString::fromLatin1(GetParam().sql));
    EXPECT_NO_THROW(q.open());
    q.close();
}

INSTANTIATE_TEST_SUITE_P(, PcaspSchemaStatementTest, ::testing::ValuesIn(kPcaspStatementCases), NameOfCase());

}
