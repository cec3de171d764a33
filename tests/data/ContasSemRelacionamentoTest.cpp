/*
 * Tests ContasSemRelacionamento(year), which returns true and shows one information box with OK
 * when it finds unrelated accounts, and false with no box otherwise. Unrelated accounts are budget
 * revenue records (EXTRA 'N') whose code is in RECTAB, or expense categories used by function-10
 * records or their commitments, that lack CONTA_SIOPS_2016. The fixture writes a local ini for
 * 2019, adds a 2019 database, sets ANO_EXERCICIO and clears the recorded messages. Each test
 * writes rows with runSql and creates a Tdm before calling. An empty year or the exercise year
 * reads through Conexao; any other year reads through ConexaoSeg and the next year's database.
 */
#include <gtest/gtest.h>

#include "data/BaseDados.h"
#include "data/ContasSemRelacionamento.h"
#include "data/DataTestSupport.h"
#include "data/Tdm.h"
#include "platform/ApplicationControl.h"
#include "platform/SilentAbort.h"
#include "support/CaseName.h"
#include "support/RecordingMessageService.h"

namespace {

QString receitaMsg(const QString &ano)
{
    // An empty year replaces %1 with nothing, which is the text expected when the year is omitted.
    return QStringLiteral(
               "Existem Contas de Receitas sem relacionamento em %1! Acesse o Menu Relacionamento das Tabelas!")
        .arg(ano);
}

QString despesaMsg(const QString &ano)
{
    return QStringLiteral(
               "Existem Contas de Despesa sem relacionamento em %1! Acesse o Menu Relacionamento das Tabelas!")
        .arg(ano);
}

// One revenue record per statement set: code, budget flag and SIOPS code.
QStringList revenue(int ficha, const QString &codre, const QString &extra, const QString &siops)
{
    // UPDATE OR INSERT lets the same revenue code be written again without a key clash. The siops
    // argument goes into the SQL unquoted, so callers pass NULL, '' or a quoted code.
    return {QStringLiteral("UPDATE OR INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('%1', 'Receita %1')").arg(codre),
            QStringLiteral("INSERT INTO RECDIS (FICHA, CODRE, EXTRA, CONTA_SIOPS_2016) VALUES (%1, '%2', '%3', %4)")
                .arg(ficha)
                .arg(codre, extra, siops)};
}

// An expense category 3.3.90.30.01 and a health-function record that uses it.
QStringList despesaDaSaude(const QString &siops, const QString &funcao = QStringLiteral("10"),
                           const QString &extra = QStringLiteral("N"))
{
    // The category key '339030010000' is the five parts '3', '3', '90', '30', '01' followed by
    // '0000'; the DESDIS row uses FICHA 1 and those same parts.
    return {
        QStringLiteral("INSERT INTO TABCATEC (CATEC, NOME, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, "
                       "CONTA_SIOPS_2016) VALUES ('339030010000', 'Material', '3', '3', '90', '30', '01', %1)")
            .arg(siops),
        QStringLiteral("INSERT INTO DESDIS (FICHA, EXTRA, FUNCAO, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO) "
                       "VALUES (1, '%1', '%2', '3', '3', '90', '30', '01')")
            .arg(extra, funcao)};
}

class ContasSemRelacionamentoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        messages().clear();
        // Clears any earlier termination request, so the silent-abort test can check that none is
        // made.
        ApplicationControl::reset();
        install.writeLocalIni(QStringLiteral("2019"));
        path2019 = install.addYearDatabase(2019);
        // ANO_EXERCICIO picks the exercise year; TearDown puts it back to 0 so other suites do not
        // see 2019.
        ANO_EXERCICIO = 2019;
    }

    void TearDown() override
    {
        ANO_EXERCICIO = 0;
        messages().clear();
    }

    static RecordingMessageService &messages() { return RecordingMessageService::current(); }

    void expectOneNotice(const QString &text)
    {
        // ASSERT so that front() below is never read from an empty list; on failure the recorded
        // texts are printed joined by '|'.
        ASSERT_EQ(messages().shown().size(), 1u) << messages().texts().join(QLatin1Char('|')).toStdString();
        const MessageRequest &box = messages().shown().front();
        EXPECT_EQ(box.text, text);
        EXPECT_EQ(box.icon, MessageIcon::Information);
        EXPECT_EQ(box.buttons, ButtonOk);
    }

    TestInstallation install;
    QString path2019;
};

struct StateCodeCase
{
    const char *state;
    const char *codre;
    bool reported;
};

// Per state, some revenue codes are never reported. For example, 9510000000 is skipped under GO
// and SP but reported under BA, and 9110000000 is skipped under GO but reported under SP.
const StateCodeCase kContasSemRelacionamentoStateCases[] = {
    {"GO", "9110000000", false}, {"GO", "9310000000", false}, {"GO", "9510000000", false}, {"GO", "9610000000", false},
    {"GO", "9210000000", true},  {"GO", "1112000000", true},  {"SP", "9510000000", false}, {"SP", "9511000000", true},
    {"SP", "9110000000", true},  {"BA", "9710000000", false}, {"BA", "9510000000", true},  {"RS", "9910000000", false},
};

class ContasSemRelacionamentoStateTest : public ContasSemRelacionamentoTest,
                                         public ::testing::WithParamInterface<StateCodeCase>
{
};

TEST_P(ContasSemRelacionamentoStateTest, StateDeductionCodesAreNeverReported)
{
    const StateCodeCase &c = GetParam();
    setClientState(path2019, QString::fromLatin1(c.state));
    // Clears the seeded RECDIS rows, so the single inserted record with no code decides the
    // result.
    runSql(path2019, QStringList{QStringLiteral("DELETE FROM RECDIS")}
                         + revenue(1, QString::fromLatin1(c.codre), QStringLiteral("N"), QStringLiteral("NULL")));
    // Drops any message raised while the database was prepared, so only the call under test is
    // counted.
    messages().clear();
    Tdm module;
    EXPECT_EQ(ContasSemRelacionamento(QStringLiteral("2019")), c.reported);
    if (c.reported)
        expectOneNotice(receitaMsg(QStringLiteral("2019")));
    else
        EXPECT_TRUE(messages().shown().empty());
}

INSTANTIATE_TEST_SUITE_P(, ContasSemRelacionamentoStateTest, ::testing::ValuesIn(kContasSemRelacionamentoStateCases),
                         [](const auto &info) {
                             return caseName(std::string(info.param.state) + " " + info.param.codre);
                         });

TEST_F(ContasSemRelacionamentoTest, OnlyBudgetRevenueOfKnownCodesWithoutSiopsCodeCounts)
{
    setClientState(path2019, QStringLiteral("GO"));
    // Record 1 has a code, record 2 is extra-budgetary and record 3 has no RECTAB row, so none of
    // them counts.
    QStringList rows = revenue(1, QStringLiteral("1112000000"), QStringLiteral("N"), QStringLiteral("'1112010000'"));
    rows += revenue(2, QStringLiteral("1113000000"), QStringLiteral("S"), QStringLiteral("NULL"));
    rows << QStringLiteral("INSERT INTO RECDIS (FICHA, CODRE, EXTRA) VALUES (3, '1114000000', 'N')"); // not in RECTAB
    runSql(path2019, rows);
    Tdm module;
    EXPECT_FALSE(ContasSemRelacionamento(QStringLiteral("2019")));
    EXPECT_TRUE(messages().shown().empty());

    // An empty string counts as missing, the same as NULL.
    runSql(path2019, revenue(4, QStringLiteral("1115000000"), QStringLiteral("N"), QStringLiteral("''")));
    EXPECT_TRUE(ContasSemRelacionamento(QStringLiteral("2019")));
    expectOneNotice(receitaMsg(QStringLiteral("2019")));
}

TEST_F(ContasSemRelacionamentoTest, RevenueMessageWinsOverTheExpenseOne)
{
    setClientState(path2019, QStringLiteral("GO"));
    runSql(path2019, revenue(1, QStringLiteral("1112000000"), QStringLiteral("N"), QStringLiteral("NULL"))
                         + despesaDaSaude(QStringLiteral("NULL")));
    Tdm module;
    EXPECT_TRUE(ContasSemRelacionamento(QStringLiteral("2019")));
    expectOneNotice(receitaMsg(QStringLiteral("2019")));
    // Even when the revenue notice wins, the auxiliary query is left open after the call.
    EXPECT_TRUE(module.qrAux_Atual.isOpen());
}

struct ExpenseCase
{
    const char *name;
    QStringList rows;
    bool reported;
};

std::vector<ExpenseCase> expenseCases()
{
    const QString despes = QStringLiteral(
        "INSERT INTO DESPES (PKEMP, FICHA, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, DATA, VALOR) "
        "VALUES (1, 1, '3', '3', '90', '30', '01', '2019-03-01', 10)");
    // A function-10 record on another category (4.4.90.51.00), so the 3.3.90.30.01 category is
    // reached only through the commitment below.
    const QString otherCategoryRecord =
        QStringLiteral("INSERT INTO DESDIS (FICHA, EXTRA, FUNCAO, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO) "
                       "VALUES (1, 'N', '10', '4', '4', '90', '51', '00')");
    // front() is the TABCATEC insert, the category without its health record.
    const QString category = despesaDaSaude(QStringLiteral("NULL")).front();
    return {
        {"health record", despesaDaSaude(QStringLiteral("NULL")), true},
        {"empty code", despesaDaSaude(QStringLiteral("''")), true},
        {"related", despesaDaSaude(QStringLiteral("'3390300000'")), false},
        {"other function", despesaDaSaude(QStringLiteral("NULL"), QStringLiteral("12")), false},
        {"extra-budgetary", despesaDaSaude(QStringLiteral("NULL"), QStringLiteral("10"), QStringLiteral("S")), false},
        {"through a commitment", {category, otherCategoryRecord, despes}, true},
        {"unused category", {category}, false},
    };
}

class ContasSemRelacionamentoExpenseTest : public ContasSemRelacionamentoTest,
                                           public ::testing::WithParamInterface<ExpenseCase>
{
};

TEST_P(ContasSemRelacionamentoExpenseTest, ExpenseCategoriesOfHealthRecordsAndTheirCommitments)
{
    setClientState(path2019, QStringLiteral("GO"));
    const ExpenseCase &c = GetParam();
    // Empties the three tables first, so each case's rows alone decide the result.
    runSql(path2019, QStringList{QStringLiteral("DELETE FROM DESPES"), QStringLiteral("DELETE FROM DESDIS"),
                                 QStringLiteral("DELETE FROM TABCATEC")}
                         + c.rows);
    messages().clear();
    Tdm module;
    EXPECT_EQ(ContasSemRelacionamento(QStringLiteral("2019")), c.reported);
    if (c.reported)
        expectOneNotice(despesaMsg(QStringLiteral("2019")));
    else
        EXPECT_TRUE(messages().shown().empty());
}

INSTANTIATE_TEST_SUITE_P(, ContasSemRelacionamentoExpenseTest, ::testing::ValuesIn(expenseCases()), NameOfCase());

TEST_F(ContasSemRelacionamentoTest, YearChoosesTheConnection)
{
    setClientState(path2019, QStringLiteral("GO"));
    const QString path2020 = install.addYearDatabase(2020);
    runSql(path2020, revenue(1, QStringLiteral("1112000000"), QStringLiteral("N"), QStringLiteral("NULL")));
    Tdm module;

    // An empty year reads the 2019 database through Conexao; that database has no revenue row, so
    // nothing is reported.
    EXPECT_FALSE(ContasSemRelacionamento(QString()));
    EXPECT_EQ(&module.qrAux_Atual.connection(), &module.Conexao);
    EXPECT_FALSE(ContasSemRelacionamento(QStringLiteral("2019")));
    EXPECT_TRUE(messages().shown().empty());

    EXPECT_TRUE(ContasSemRelacionamento(QStringLiteral("2020")));
    EXPECT_EQ(&module.qrAux_Atual.connection(), &module.ConexaoSeg);
    expectOneNotice(receitaMsg(QStringLiteral("2020")));

    // Any year other than the exercise is the next exercise's database.
    messages().clear();
    // 2030 also goes to the next exercise's database, the 2020 one, yet the notice shows the year
    // as passed.
    EXPECT_TRUE(ContasSemRelacionamento(QStringLiteral("2030")));
    expectOneNotice(receitaMsg(QStringLiteral("2030")));
}

TEST_F(ContasSemRelacionamentoTest, EmptyYearCountsTheCurrentExercise)
{
    setClientState(path2019, QStringLiteral("GO"));
    runSql(path2019, revenue(1, QStringLiteral("1112000000"), QStringLiteral("N"), QStringLiteral("NULL")));
    Tdm module;
    EXPECT_TRUE(ContasSemRelacionamento(QString()));
    expectOneNotice(receitaMsg(QString()));
}

TEST_F(ContasSemRelacionamentoTest, MissingNextYearDatabaseStopsSilently)
{
    setClientState(path2019, QStringLiteral("GO"));
    Tdm module;
    // With no 2020 database the call throws SilentAbort, shows no message and requests no
    // termination.
    EXPECT_THROW(ContasSemRelacionamento(QStringLiteral("2020")), SilentAbort);
    EXPECT_TRUE(messages().shown().empty());
    EXPECT_FALSE(ApplicationControl::terminationRequested());
}

}
