/*
 * Feeds error texts to TrataErro and checks, in order, every box it shows through the recording
 * message service. Real statements run against a year database of a test installation so that
 * tests can use the server's own texts. The fixture writes a local ini naming 2019, creates that
 * database, and resets the recorded boxes and the termination flag around each test. setBlock
 * rewrites the CADCLI lock columns and setDetailSettings the CONTAS rows of CONFIG_MERU, which
 * TrataErro consults. One text can yield several boxes, for example when it names both a foreign
 * key and a primary key, and a text no rule claims gets the closing box.
 */
#include <gtest/gtest.h>

#include "data/DataTestSupport.h"
#include "data/TrataErro.h"
#include "db/DbError.h"
#include "platform/ApplicationControl.h"
#include "support/CaseName.h"
#include "support/RecordingMessageService.h"

namespace {

// Foreign-key prefix. Its tail is a newline plus the excerpt that starts at the constraint name
// and ends at the closing double quote, or at the end of the text when there is no quote.
const QString kFk = QStringLiteral("Atenção!!! \r\rExistem Registros que dependem do Registro que você está tentando "
                                   "alterar ou excluir...\rA Operação será cancelada.\r\r Erro de chave estrangeira:");
// Prefix for primary-key and unique-index violations; the tail is the whole text passed through
// upper().
const QString kPk =
    QStringLiteral("Atenção!!! \r\rViolação de Chave Primária! Registro já Existe...\r\rA Operação será "
                   "cancelada.\r");
// Prefix for unknown columns; the tail is again the whole text passed through upper().
const QString kColuna =
    QStringLiteral("Atenção!!! \r\rCampo não encontrado na Tabela do Banco de Dados...\rEfetuar "
                   "Atualização do QUADREL...\r\rPode ser Necessário Atualizar o Banco do Exercicio "
                   "Anterior\r\rErro Campo Não Encontrado:");
const QString kObrigatorio =
    QStringLiteral("Atenção!!! \r\rCampo de Preenchimento Obrigatório!!!\r\rFavor Informar um Valor");
// Check-constraint prefix. Its tail is cut like the foreign key's, from the constraint name to the
// closing quote.
const QString kChecagem = QStringLiteral("Atenção!!! \r\rErro de checagem! Com essa alteração o valor poderá ficar "
                                         "negativo devido já existir uma anulação! \rA Operação será cancelada.\r\r "
                                         "Checagem:");
// Deadlock prefix, followed by the full text and shown as a warning rather than an error.
const QString kDeadlock =
    QStringLiteral("Ocorreram Problemas e o sistema será finalizado!\r\rTente novamente! Se "
                   "persistir o problema entre em contato com seu representante ou suporte técnico, "
                   "informando o problema abaixo.\r\rDescrição do problema: \r");
// Prefix of the unique-detail box, used only when the settings allow it and followed by the full
// text.
const QString kDetalhe = QStringLiteral(
    "Violação de Chave Única de Detalhamento ao inserir descontos de pagamento!\r\rConforme parametrizado, o sistema "
    "está controlando o saldo financeiro do desconto pelo Detalhamento da Ficha de Receita. \r\rVerifique se existe "
    "Detalhamento da Conta Corrente igual o Detalhamento da Ficha de Receita. \r\rOBS: Esta verificação ocorre "
    "independente do Detalhamento da Conta Corrente possuir data de encerramento. \r\rDescrição do problema: \r");
// Lock prefix; the user name and message from CADCLI follow it.
const QString kBloqueado = QStringLiteral("Atenção!!! \r\rOperação não permitida, banco de dados bloqueado para "
                                          "manutenção!\r\rA Operação será cancelada.\r\rUsuário responsável pelo "
                                          "bloqueio: ");
// Prefix of the closing box for texts no rule claims; the full text follows, so an empty text
// leaves only this prefix.
const QString kFechamento = QStringLiteral("Ocorreram Problemas...\r");

struct Box
{
    QString caption;
    MessageIcon icon;
    QString text;
};

// Error caption with error icon, which most rules use.
Box erro(const QString &text)
{
    return {QStringLiteral("Erro"), MessageIcon::Error, text};
}

// Warning box, which the deadlock and unique-detail boxes use.
Box atencao(const QString &text)
{
    return {QStringLiteral("Atenção"), MessageIcon::Warning, text};
}

// Upper-cases a to z only, as the messages show the error text.
QString upper(QString text)
{
    // Compares against ASCII bounds, so an accented letter such as the á in 'Básica' stays
    // lower-case where QString::toUpper would change it.
    for (QChar &c : text)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = c.toUpper();
    return text;
}

class TrataErroTest : public ::testing::Test
{
protected:
    // Each test gets a 2019 database named by the ini, which the lock and settings lookups read.
    void SetUp() override
    {
        messages().clear();
        ApplicationControl::reset();
        install.writeLocalIni(QStringLiteral("2019"));
        path = install.addYearDatabase(2019);
    }

    void TearDown() override
    {
        ApplicationControl::reset();
        messages().clear();
    }

    static RecordingMessageService &messages() { return RecordingMessageService::current(); }

    // The server's text for a statement that fails.
    QString serverText(const QStringList &statements)
    {
        try {
            runSql(path, statements);
        } catch (const db::DbError &error) {
            return error.message();
        }
        // When the statements succeed, a failure is recorded and an empty text is returned, so the
        // caller's ASSERT on the text's contents stops the test.
        ADD_FAILURE() << "the statements did not fail";
        return QString();
    }

    void expectBoxes(const QString &msg, const std::vector<Box> &expected)
    {
        messages().clear();
        // TrataErro must return true for every text, including empty and unmatched ones.
        EXPECT_TRUE(TrataErro(msg));
        const std::vector<MessageRequest> &shown = messages().shown();
        ASSERT_EQ(shown.size(), expected.size()) << messages().texts().join(QStringLiteral(" | ")).toStdString();
        for (size_t i = 0; i < expected.size(); ++i) {
            // Tags each mismatch with the box index, since several boxes may be expected.
            SCOPED_TRACE("box " + std::to_string(i));
            EXPECT_EQ(shown[i].caption, expected[i].caption);
            EXPECT_EQ(shown[i].icon, expected[i].icon);
            EXPECT_EQ(shown[i].text, expected[i].text);
            EXPECT_EQ(shown[i].buttons, ButtonOk);
        }
    }

    // Leaves one CADCLI row for 2019. The flag is inserted as raw SQL, so callers pass a quoted
    // 'S' or 'N', or a bare NULL; the user and message columns fill the lock box.
    void setBlock(const QString &lockFlag)
    {
        runSql(path, {QStringLiteral("DELETE FROM CADCLI"),
                      QStringLiteral("INSERT INTO CADCLI (EST, MEXER, BLOQBANCO, BLOQNOME, BLOQMSG) "
                                     "VALUES ('GO', 2019, %1, 'JOÃO', 'Fechamento do mês')")
                          .arg(lockFlag)});
    }

    // Replaces all CONFIG_MERU rows with CONTAS rows built from SQL fragments that hold the
    // parameter and its value.
    void setDetailSettings(const QStringList &rows)
    {
        QStringList statements{QStringLiteral("DELETE FROM CONFIG_MERU")};
        for (const QString &row : rows)
            statements
                << QStringLiteral("INSERT INTO CONFIG_MERU (MODULO, PARAMETRO, VALOR) VALUES ('CONTAS', %1)").arg(row);
        runSql(path, statements);
    }

    TestInstallation install;
    QString path;
};

TEST_F(TrataErroTest, ForeignKeyOfTheServer)
{
    const QString msg =
        serverText({QStringLiteral("INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (99, 1, '2019-01-02')")});
    ASSERT_TRUE(msg.contains(QLatin1String("FK_RECEIT_RECDIS"))) << msg.toStdString();
    // Only the constraint name with its closing quote follows the prefix, not the rest of the
    // server text.
    expectBoxes(msg, {erro(kFk + QStringLiteral("\nFK_RECEIT_RECDIS\""))});
}

TEST_F(TrataErroTest, PrimaryKeyAndUniqueIndexOfTheServer)
{
    const QString pk = serverText({QStringLiteral("INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1112', 'Impostos')"),
                                   QStringLiteral("INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1112', 'De novo')")});
    ASSERT_TRUE(pk.contains(QLatin1String("PK_RECTAB"))) << pk.toStdString();
    expectBoxes(pk, {erro(kPk + upper(pk))});

    const QString unique =
        serverText({QStringLiteral("CREATE UNIQUE INDEX UNQ_TABSUB_NOME ON TABSUBFUNCAO (NOME)"),
                    QStringLiteral("INSERT INTO TABSUBFUNCAO (SUBFUNCAO, NOME) VALUES ('301', 'Básica')"),
                    QStringLiteral("INSERT INTO TABSUBFUNCAO (SUBFUNCAO, NOME) VALUES ('302', 'Básica')")});
    ASSERT_TRUE(unique.contains(QLatin1String("unique index"))) << unique.toStdString();
    // Only the accents keep their case in the tail.
    ASSERT_TRUE(upper(unique).contains(QStringLiteral("'BáSICA'"))) << unique.toStdString();
    expectBoxes(unique, {erro(kPk + upper(unique))});
}

TEST_F(TrataErroTest, ColumnUnknownOfTheServer)
{
    const QString msg = serverText({QStringLiteral("UPDATE CADCLI SET NAO_EXISTE = 1")});
    ASSERT_TRUE(msg.contains(QLatin1String("Column unknown"))) << msg.toStdString();
    expectBoxes(msg, {erro(kColuna + upper(msg))});
}

TEST_F(TrataErroTest, LockedDatabaseReadsTheBlockFromTheYearsDatabase)
{
    // A trigger raises a user exception whose text holds the lock phrase, so the message has the
    // server's own layout.
    const QString msg =
        serverText({QStringLiteral("CREATE EXCEPTION E_BLOQUEIO 'Operação não permitida, banco de dados bloqueado!'"),
                    QStringLiteral("CREATE TRIGGER LOGO_BI FOR LOGO BEFORE INSERT AS BEGIN EXCEPTION E_BLOQUEIO; END"),
                    QStringLiteral("INSERT INTO LOGO (MOSTRA) VALUES ('S')")});
    ASSERT_TRUE(msg.contains(QStringLiteral("banco de dados bloqueado!"))) << msg.toStdString();

    // With the flag S, the lock box names the user and message from CADCLI and ends with the full
    // text. With N or NULL, the box is a plain error that shows the text unchanged.
    setBlock(QStringLiteral("'S'"));
    expectBoxes(msg,
                {erro(kBloqueado + QStringLiteral("JOÃO\rMensagem do usuário: Fechamento do mês\r\rErro:") + msg)});
    setBlock(QStringLiteral("'N'"));
    expectBoxes(msg, {erro(msg)});
    setBlock(QStringLiteral("NULL"));
    expectBoxes(msg, {erro(msg)});

    // The year's database out of reach: the closing box, with the text.
    install.writeLocalIni(QStringLiteral("2030"));
    expectBoxes(msg, {erro(kFechamento + msg)});
}

TEST_F(TrataErroTest, LockedDatabaseFragmentsFollowTheUpperCasingRule)
{
    // With the flag N, a matched lock phrase gets the plain error box and an unmatched text gets
    // the closing prefix. The lower-case phrase matches, but capitals with accents do not, because
    // the comparison upper-cases a to z only.
    setBlock(QStringLiteral("'N'"));
    const QString lower = QStringLiteral("operação não permitida, banco de dados bloqueado!");
    expectBoxes(lower, {erro(lower)});
    const QString catastrofica = QStringLiteral("Falha catastrófica");
    expectBoxes(catastrofica, {erro(catastrofica)});
    // Accented capitals are not what the upper-casing gives.
    const QString capitals = QStringLiteral("OPERAÇÃO NÃO PERMITIDA, BANCO DE DADOS BLOQUEADO!");
    expectBoxes(capitals, {erro(kFechamento + capitals)});
}

struct LiteralCase
{
    const char *name;
    QString msg;
    std::vector<Box> boxes;
};

// These cases need no database rows. The first one shows two boxes from a single text, the
// foreign-key box first and the primary-key box second.
std::vector<LiteralCase> literalCases()
{
    const QString fkPk = QStringLiteral("violation of FOREIGN KEY constraint \"FK_X\" - also PK_Y");
    const QString fkNoQuote = QStringLiteral("erro em fk_desdis_despes sem aspas");
    const QString checkConstraint =
        QStringLiteral("Operation violates CHECK constraint \"valor_menor_anulado\" on view");
    const QString obrigatorio = QStringLiteral("Field 'NOME' must have a value");
    const QString generico = QStringLiteral("Qualquer outro erro");
    const QString uniqueOnly = QStringLiteral("duplicate in unique index \"unq_a\"");
    return {
        {"foreign and primary key", fkPk, {erro(kFk + QStringLiteral("\nFK_X\"")), erro(kPk + upper(fkPk))}},
        {"excerpt to the end", fkNoQuote, {erro(kFk + QStringLiteral("\nfk_desdis_despes sem aspas"))}},
        {"check", checkConstraint, {erro(kChecagem + QStringLiteral("\nvalor_menor_anulado\""))}},
        {"required field", obrigatorio, {erro(kObrigatorio)}},
        {"unique index only", uniqueOnly, {erro(kPk + QStringLiteral("DUPLICATE IN UNIQUE INDEX \"UNQ_A\""))}},
        {"nothing matches", generico, {erro(kFechamento + generico)}},
        {"empty", QString(), {erro(kFechamento)}},
    };
}

class TrataErroLiteralTest : public TrataErroTest, public ::testing::WithParamInterface<LiteralCase>
{
};

TEST_P(TrataErroLiteralTest, LiteralTexts)
{
    const LiteralCase &c = GetParam();
    expectBoxes(c.msg, c.boxes);
    // None of these texts may request termination of the application.
    EXPECT_FALSE(ApplicationControl::terminationRequested());
}

INSTANTIATE_TEST_SUITE_P(, TrataErroLiteralTest, ::testing::ValuesIn(literalCases()), NameOfCase());

// Notes, at every box, whether the application had already been asked to end.
class TerminationWatch : public MessageService
{
public:
    // Takes the place of the recording service and forwards each box to it, so the boxes still
    // reach messages().
    TerminationWatch()
        : m_recording(RecordingMessageService::current())
    {
        MessageService::install(this);
    }
    // Puts the recording service back when the watch goes.
    ~TerminationWatch() override { MessageService::install(&m_recording); }

    MessageButton show(const MessageRequest &request) override
    {
        endingAtBox.push_back(ApplicationControl::terminationRequested());
        return m_recording.show(request);
    }

    std::vector<bool> endingAtBox;

private:
    RecordingMessageService &m_recording;
};

TEST_F(TrataErroTest, DeadlockEndsTheApplicationAfterTheOtherBoxes)
{
    const QString msg =
        QStringLiteral("deadlock\nupdate conflicts with concurrent update\nviolates \"FK_DESPES_DESDIS\"");
    TerminationWatch watch;
    // The deadlock box comes first and the foreign-key box after it. Termination is false at both
    // boxes and becomes true only once TrataErro has returned.
    expectBoxes(msg, {atencao(kDeadlock + msg), erro(kFk + QStringLiteral("\nFK_DESPES_DESDIS\""))});
    EXPECT_EQ(watch.endingAtBox, (std::vector<bool>{false, false}));
    EXPECT_TRUE(ApplicationControl::terminationRequested());
}

struct UniqueDetailCase
{
    const char *name;
    QStringList settings;
    bool detailBox;
};

// The detail box appears only when RECEITA_DETALHE or CTA_PAG_DESCO is N, with blanks around the
// value ignored. Both set to S, or no rows at all, give the closing box.
const UniqueDetailCase kTrataErroUniqueDetailCases[] = {
    {"both S", {QStringLiteral("'RECEITA_DETALHE', 'S'"), QStringLiteral("'CTA_PAG_DESCO', 'S'")}, false},
    {"receita N", {QStringLiteral("'RECEITA_DETALHE', 'N'"), QStringLiteral("'CTA_PAG_DESCO', 'S'")}, true},
    {"desconto N, blanks", {QStringLiteral("'RECEITA_DETALHE', 'S'"), QStringLiteral("'CTA_PAG_DESCO', ' N '")}, true},
    {"no rows", {}, false},
};

// A table whose unique key the second insert violates, as the detail of
// discounted revenue has one.
class TrataErroUniqueTest : public TrataErroTest
{
protected:
    // The server's text for the violation.
    QString uniqueViolation()
    {
        // Creates a table carrying the unique constraint the detail rule looks for, then inserts
        // the same pair twice so that the second insert fails.
        return serverText(
            {QStringLiteral("CREATE TABLE TES_RECEIT_DESCON_DETALHE (FICHA_DESCSUB INTEGER, COD_SUBORD INTEGER, "
                            "CONSTRAINT UNQ1_DESCON_DETALHE UNIQUE (FICHA_DESCSUB, COD_SUBORD))"),
             QStringLiteral("INSERT INTO TES_RECEIT_DESCON_DETALHE VALUES (1, 2)"),
             QStringLiteral("INSERT INTO TES_RECEIT_DESCON_DETALHE VALUES (1, 2)")});
    }
};

class TrataErroUniqueDetailTest : public TrataErroUniqueTest, public ::testing::WithParamInterface<UniqueDetailCase>
{
};

TEST_P(TrataErroUniqueDetailTest, UniqueDetailDependsOnTheSettings)
{
    const QString msg = uniqueViolation();
    ASSERT_TRUE(msg.contains(QLatin1String("UNQ1_DESCON_DETALHE"))) << msg.toStdString();
    const UniqueDetailCase &c = GetParam();
    setDetailSettings(c.settings);
    expectBoxes(msg, {c.detailBox ? atencao(kDetalhe + msg) : erro(kFechamento + msg)});
}

INSTANTIATE_TEST_SUITE_P(, TrataErroUniqueDetailTest, ::testing::ValuesIn(kTrataErroUniqueDetailCases), NameOfCase());

TEST_F(TrataErroUniqueTest, WithoutTheSettingsTableTheUniqueDetailGetsTheClosingBox)
{
    const QString msg = uniqueViolation();
    ASSERT_TRUE(msg.contains(QLatin1String("UNQ1_DESCON_DETALHE"))) << msg.toStdString();
    // Dropping the settings table makes the lookup fail, and the closing box results rather than a
    // box about the failed lookup.
    runSql(path, {QStringLiteral("DROP TABLE CONFIG_MERU")});
    expectBoxes(msg, {erro(kFechamento + msg)});
}

// The texts the client gives when the server restarted or the network failed.
struct LostConnectionCase
{
    const char *name;
    const char *text;
};

// Each case is a way the client reports a dropped connection. Every one of them gets the try-again
// prefix with the full text, in the error style.
const LostConnectionCase kTrataErroLostConnectionCases[] = {
    {"reading from the connection",
     "Error reading data from the connection.\n/var/lib/firebird/3.0/system/security3.fdb\nconnection shutdown"},
    {"writing to the connection", "Error writing data to the connection.\nsend_packet/send"},
    {"connection lost", "Connection lost to database"},
    {"network request", "Unable to complete network request to host \"SRV\".\nFailed to establish a connection."},
};

class TrataErroLostConnectionTest : public TrataErroTest, public ::testing::WithParamInterface<LostConnectionCase>
{
};

TEST_P(TrataErroLostConnectionTest, LostConnectionSaysToTryAgain)
{
    const LostConnectionCase &c = GetParam();
    const QString msg = QString::fromUtf8(c.text);
    expectBoxes(msg, {erro(QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!") + msg)});
}

INSTANTIATE_TEST_SUITE_P(, TrataErroLostConnectionTest, ::testing::ValuesIn(kTrataErroLostConnectionCases),
                         NameOfCase());

}
