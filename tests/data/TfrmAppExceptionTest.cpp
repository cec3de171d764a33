/*
 * Drives TfrmAppException::AppException with each kind of exception and checks the exact boxes it
 * shows through the recording message service: text, caption, icon and an OK-only button. The
 * fixture clears the recorded boxes and the termination flag before and after each test. It also
 * tells the handler that no debugger is attached, so fault boxes stay hidden unless a test turns
 * that on. Parameterized suites cover the dataset texts that get their own translation and the
 * range texts. Tests backed by a test installation raise real server errors, and they check that a
 * lost connection reopens the data module's connection on the year named in the local ini file.
 */
#include <memory>
#include <stdexcept>

#include <ibase.h>

#include <gtest/gtest.h>

#include "data/DataTestSupport.h"
#include "data/Tdm.h"
#include "data/TfrmAppException.h"
#include "dataset/DatasetError.h"
#include "db/DbError.h"
#include "platform/ApplicationControl.h"
#include "platform/ConversionError.h"
#include "platform/gui/MeruApplication.h"
#include "platform/SilentAbort.h"
#include "support/CaseName.h"
#include "support/RecordingMessageService.h"

namespace {

// Caption that Box uses by default, so most expected boxes need only their text.
const QString kAttention = QStringLiteral("Atenção");
const QString kStructureError = QStringLiteral("ERRO DE ESTRUTURA");
// Advice fragment that structure-error boxes place between their first sentence and their closing
// sentence; each \r is a line break inside the box.
const QString kConselho = QStringLiteral("\rAtualize a estrutura dos arquivos!!!\rComo: \"Módulo Principal\"- Menu "
                                         "\"Utilitarios\"-\"Atualização da Base de Dados\" !!!\r\r");
// Prefix of the generic box. The exception's text follows with no separator, so an empty text
// leaves only this prefix.
const QString kOutro = QStringLiteral("O seguinte erro ocorreu...\rErro:");
// Prefix of the lost-connection box, which the original text follows directly.
const QString kFalhaConexao = QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!");

// Expected box. Brace-initialising it with only a text gives the attention caption and the
// information icon.
struct Box
{
    QString text;
    QString caption = kAttention;
    MessageIcon icon = MessageIcon::Information;
};

class TfrmAppExceptionTest : public ::testing::Test
{
protected:
    // The recording service and ApplicationControl are shared by all tests, so leftovers are
    // cleared here. DebuggerAttached is replaced so that results do not depend on whether the test
    // binary runs under a debugger.
    void SetUp() override
    {
        messages().clear();
        ApplicationControl::reset();
        handler.DebuggerAttached = [] { return false; };
    }

    void TearDown() override
    {
        messages().clear();
        ApplicationControl::reset();
    }

    static RecordingMessageService &messages() { return RecordingMessageService::current(); }

    // Clears first so that only the boxes from this one call are compared. On a count mismatch the
    // texts of all shown boxes, joined by " | ", go into the failure message, and the ASSERT stops
    // before shown is indexed out of range.
    void expectBoxes(const std::exception &error, const std::vector<Box> &expected)
    {
        messages().clear();
        handler.AppException(error);
        const std::vector<MessageRequest> &shown = messages().shown();
        ASSERT_EQ(shown.size(), expected.size()) << messages().texts().join(QStringLiteral(" | ")).toStdString();
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(shown[i].text, expected[i].text);
            EXPECT_EQ(shown[i].caption, expected[i].caption);
            EXPECT_EQ(shown[i].icon, expected[i].icon);
            EXPECT_EQ(shown[i].buttons, ButtonOk);
        }
    }

    // Fresh for every test, since gtest builds a new fixture object per test.
    TfrmAppException handler;
};

TEST_F(TfrmAppExceptionTest, TheClassDecidesFirst)
{
    // The same text is a dataset row for a dataset error and an other row for anything else.
    expectBoxes(DatasetError(QStringLiteral("Table unknown")), {{QStringLiteral("Table unknown")}});
    // An empty dataset text shows no box at all, while an empty AppError still gets the bare
    // generic prefix.
    expectBoxes(DatasetError(QString()), {});
    expectBoxes(AppError(QString()), {{kOutro}});
    expectBoxes(std::runtime_error("falhou"), {{kOutro + QStringLiteral("falhou")}});
    // A DbError with SQL code -901 and this status vector is not taken as a lost connection, so
    // its server text gets the generic box.
    expectBoxes(db::DbError(QStringLiteral("Lock time-out on wait transaction"), {1, 335544336, 0}, -901),
                {{kOutro + QStringLiteral("Lock time-out on wait transaction")}});

    // A ConversionError's box is a fixed invalid-data prefix that the conversion text follows
    // directly.
    const QString conversion = QStringLiteral("'12a' is not a valid integer value");
    expectBoxes(ConversionError(conversion),
                {{QStringLiteral("Data ou Número Inválido.\r Verifique se os dados digitados estão dentro da faixa "
                                 "permitida! O seguinte Erro Ocorreu:")
                  + conversion}});
}

TEST_F(TfrmAppExceptionTest, FaultsOfTheProgramShowOnlyUnderADebugger)
{
    // With no debugger, program faults such as out_of_range and bad_cast are swallowed without any
    // box.
    expectBoxes(std::out_of_range("index 7"), {});
    expectBoxes(std::bad_cast(), {});
    // Once a debugger is reported, the same fault shows an internal-error box that ends with
    // what().
    handler.DebuggerAttached = [] { return true; };
    expectBoxes(std::out_of_range("index 7"),
                {{QStringLiteral("Erro de violação de compartilhamento de Memória.\rErro interno da aplicação.Anote o "
                                 "módulo que você está operando\r e contate seu representante...\r\rindex 7")}});
}

// One dataset text and the single box it must produce.
struct DatasetRowCase
{
    const char *name;
    QString message;
    Box box;
};

// Some cases pull names out of the text. For "cdsCliente: Field 'NOME' not found" the field is
// NOME and the table is the part before the colon. In the second case there is no colon and no
// closing quote, so everything after the opening quote becomes the field and the table is empty.
// Key violation with and without a trailing period maps to different boxes, and an unmatched text
// is shown unchanged.
std::vector<DatasetRowCase> datasetRowCases()
{
    return {
        {"field of a dataset not found",
         QStringLiteral("cdsCliente: Field 'NOME' not found"),
         {QStringLiteral("O Campo \"NOME\" não foi encontrado na tabela cdsCliente!! ") + kConselho
              + QStringLiteral("Caso a atualização não resolver o problema, atualize a \"Quadrel\"-\"QUADREL\" pelo "
                               "\"ATUALIZADOR AUTOMÁTICO\" ou pela internet no site."),
          kStructureError}},
        {"field not found",
         QStringLiteral("Field 'NOME is NOT found"),
         {QStringLiteral("O Campo \"NOME is NOT found\" não foi encontrado na tabela !! ") + kConselho
              + QStringLiteral("Caso a atualização não resolver o problema, atualize a \"Quadrel\"-\"QUADREL\" pelo "
                               "\"ATUALIZADOR AUTOMÁTICO\" ou pela internet no site."),
          kStructureError}},
        {"field of another type",
         QStringLiteral("qrAux: Field 'VALOR' is not of the expected type"),
         {QStringLiteral(
              "O Tipo do Campo \"VALOR\" foi modificado !!  \rAtualize a estrutura dos arquivos!!!\rEntre no "
              "\"Módulo Principal\"- Menu \"Utilitarios\"-\"Correção da Base de Dados\" - \"Correção da "
              "Estrutura\"!!!\r\rCaso a atualização não resolver o problema, atualize a \"Quadrel\" pela "
              "internet no site."),
          kStructureError}},
        {"key violation",
         QStringLiteral("Key violation"),
         {QStringLiteral("Não foi possível inserir este Registro. Violação de Chave!!"), kAttention,
          MessageIcon::Warning}},
        {"key violation with a period",
         QStringLiteral("Key violation."),
         {QStringLiteral("Violação de chave primária! Código já existe! Verifique! \rKey violation.")}},
        {"master has detail records",
         QStringLiteral("Master has detail records. Cannot delete or modify."),
         {QStringLiteral("Não é possivel deletar este registro.\rEstá sendo utilizado em outro(s) cadastro(s).\r\r"
                         "Verifique e tente novamente...")}},
        {"invalid date",
         QStringLiteral("'31/02/2019' is not a valid date"),
         {QStringLiteral("Data inválida, favor redigitá-la.")}},
        {"field must have a value",
         QStringLiteral("Field 'NOME' must have a value"),
         {QStringLiteral("O Campo 'NOME' deve ser preenchido!!")}},
        {"record locked",
         QStringLiteral("Record locked by another user. Table: X"),
         {QStringLiteral("Acesso ao registro foi negado.\r\rO mesmo esta em uso por outro usuário.\r\rVerifique, ou "
                         "tente mais tarde.")}},
        {"record deleted",
         QStringLiteral("Record/Key deleted"),
         {QStringLiteral("Este registro foi excluído por outro usuário!!")}},
        {"field value required",
         QStringLiteral("Field value required. Field: VALOR"),
         {QStringLiteral("O Campo VALOR deve ser preenchido!!")}},
        {"closed dataset",
         QStringLiteral("Cannot perform this operation on a closed dataset"),
         {QStringLiteral("Um Arquivo utilizado por esta janela não está Aberto!!")}},
        {"no default printer",
         QStringLiteral("Printing: There is no default printer currently selected"),
         {QStringLiteral("ATENÇÃO! Não existe impressora instala ou definida como padrão.")}},
        {"table does not exist",
         QStringLiteral("Table does not exist. File: CLIENTES.DB"),
         {QStringLiteral("O Arquivo não existe. -> CLIENTES.DB")}},
        {"not in edit or insert mode",
         QStringLiteral("cds: Dataset not in edit or insert mode"),
         {QStringLiteral("O Arquivo não está em modo edição ou inserção!!")}},
        {"cannot focus",
         QStringLiteral("Cannot focus a disabled or invisible window"),
         {QStringLiteral("Não é possível focar uma janela invisível ou inexistente!!")}},
        {"empty dataset",
         QStringLiteral("Cannot perform this operation on an empty dataset"),
         {QStringLiteral("Operação inválida em uma tabela vazia!!")}},
        {"circular datalinks",
         QStringLiteral("Circular datalinks are not allowed"),
         {QStringLiteral("Ocorreu um Circular Datalink!!")}},
        {"invalid number",
         QStringLiteral("'1,2,3' is not a valid floating point value"),
         {QStringLiteral("Número inválido favor redigitá-lo!")}},
        {"invalid input value",
         QStringLiteral("Invalid input value.  Use escape key to abandon changes"),
         {QStringLiteral("Conteúdo do campo informado Inválido!! Após [Ok], Pressione [Esc] para retornar o conteúdo "
                         "anterior")}},
        {"any other text", QStringLiteral("Alguma outra coisa"), {QStringLiteral("Alguma outra coisa")}},
    };
}

class TfrmAppExceptionDatasetRowTest : public TfrmAppExceptionTest, public ::testing::WithParamInterface<DatasetRowCase>
{
};

TEST_P(TfrmAppExceptionDatasetRowTest, DatasetRows)
{
    const DatasetRowCase &c = GetParam();
    expectBoxes(DatasetError(c.message), {c.box});
}

// The empty first argument gives the suite no prefix; NameOfCase supplies the instance names.
INSTANTIATE_TEST_SUITE_P(, TfrmAppExceptionDatasetRowTest, ::testing::ValuesIn(datasetRowCases()), NameOfCase());

struct RangeCase
{
    const char *name;
    QString message;
    QString text;
};

// A range text becomes a box that repeats the value and both limits, with % after the value and
// after the upper limit. Known field names are replaced by a description and other names stay as
// given. For example, 150 with limits 0 to 100 gives <150%>, <0> and <100%>.
const RangeCase kTfrmAppExceptionRangeCases[] = {
    {"loss percentage", QStringLiteral("150 is not a valid value for field 'PercPerda'. The allowed range is 0 to 100"),
     QStringLiteral("O Valor Informado de: <150%> é Inválido!!  O Valor do Campo  <Percentual da Perda>  deve estar "
                    "entre  <0>  e  <100%>")},
    {"consumption percentage with decimals",
     QStringLiteral("-2,5 is not a valid value for field 'PercConsumo'. The allowed range is -1 to 1,5"),
     QStringLiteral("O Valor Informado de: <-2,5%> é Inválido!!  O Valor do Campo  <Percentual de Consumo>  deve "
                    "estar entre  <-1>  e  <1,5%>")},
    // A field name holding "to" must not be taken for the word between the limits.
    {"field name holding to",
     QStringLiteral("7 is not a valid value for field 'PercCusto'. The allowed range is 1 to 5"),
     QStringLiteral("O Valor Informado de: <7%> é Inválido!!  O Valor do Campo  <PercCusto>  deve estar entre  <1>  "
                    "e  <5%>")},
};

class TfrmAppExceptionRangeTest : public TfrmAppExceptionTest, public ::testing::WithParamInterface<RangeCase>
{
};

TEST_P(TfrmAppExceptionRangeTest, RangeBox)
{
    const RangeCase &c = GetParam();
    expectBoxes(DatasetError(c.message), {{c.text}});
}

INSTANTIATE_TEST_SUITE_P(, TfrmAppExceptionRangeTest, ::testing::ValuesIn(kTfrmAppExceptionRangeCases), NameOfCase());

TEST_F(TfrmAppExceptionTest, StructureBoxesNameWhatTheServerMisses)
{
    TestInstallation install;
    const QString path = install.addYearDatabase(2019);
    // Runs one statement on a real year database and returns the DbError it raises. A statement
    // that succeeds throws logic_error instead, which fails the test.
    const auto serverText = [&](const QString &sql) {
        try {
            runSql(path, {sql});
        } catch (const db::DbError &error) {
            return error;
        }
        throw std::logic_error("the statement did not fail");
    };

    const db::DbError table = serverText(QStringLiteral("SELECT * FROM NAO_EXISTE"));
    // Confirms that the server text has the newline-separated layout the handler parses, with the
    // table name on the line after the keyword.
    ASSERT_TRUE(table.message().contains(QLatin1String("Table unknown\nNAO_EXISTE\n"))) << table.what();
    const QString tableBox = QStringLiteral("A Tabela \"NAO_EXISTE\" não foi encontrada no banco de dados !! ")
                             + kConselho
                             + QStringLiteral("Caso a atualização não resolver o problema, atualize a "
                                              "\"Quadrel\"-\"QUADREL\" pelo atualizador automático ou pela internet no "
                                              "site. ");
    expectBoxes(table, {{tableBox, kStructureError}});
    // An AppError with the same lines, written in a different case than the server's, gives the
    // same box, so the exception class does not matter here.
    expectBoxes(AppError(QStringLiteral("Erro ao abrir\ntable UNKNOWN\nNAO_EXISTE")), {{tableBox, kStructureError}});

    // An unknown column gets a field box with an empty table name, and its closing sentence
    // differs from the dataset row's.
    const db::DbError column = serverText(QStringLiteral("SELECT NAO_EXISTE FROM CADCLI"));
    ASSERT_TRUE(column.message().contains(QLatin1String("Column unknown\nNAO_EXISTE\n"))) << column.what();
    expectBoxes(column,
                {{QStringLiteral("O Campo \"NAO_EXISTE\" não foi encontrado na tabela !! ") + kConselho
                      + QStringLiteral("Caso a atualização não resolver o problema, atualize a \"Quadrel\"-\"QUADREL\" "
                                       "através do módulo \"atualizador automático via internet\" ou pelo site."),
                  kStructureError}});
}

TEST_F(TfrmAppExceptionTest, LostConnectionReopensTheCurrentYearConnection)
{
    TestInstallation install;
    install.writeLocalIni(QStringLiteral("2019"));
    setClientState(install.addYearDatabase(2019), QStringLiteral("GO"));
    setClientState(install.addYearDatabase(2020), QStringLiteral("GO"));
    // Building the data module connects to the year named in the local ini file, here 2019.
    Tdm module;
    ASSERT_TRUE(module.Conexao.database().endsWith(QLatin1String("MERU2019.FDB")));

    // The reopening reads "MERU.INI" anew.
    install.writeLocalIni(QStringLiteral("2020"));
    const QString lost =
        QStringLiteral("Unable to complete network request to host \"SRV\".\nFailed to establish a connection.");
    // The lost-connection box is shown and the connection is reopened, now on the 2020 database
    // because the ini was rewritten before the call.
    expectBoxes(AppError(lost), {{kFalhaConexao + lost}});
    EXPECT_TRUE(module.Conexao.connected());
    EXPECT_TRUE(module.Conexao.database().endsWith(QLatin1String("MERU2020.FDB")));

    install.writeLocalIni(QStringLiteral("2019"));
    // A lower-case phrase inside a dataset error also counts as a lost connection, and the
    // reopening again follows the ini, back to 2019.
    const QString datasetLost = QStringLiteral("qrX: unable to complete network request");
    expectBoxes(DatasetError(datasetLost), {{kFalhaConexao + datasetLost}});
    EXPECT_TRUE(module.Conexao.database().endsWith(QLatin1String("MERU2019.FDB")));
}

// A module on the year's database that counts its connections.
class TfrmAppExceptionRestartTest : public TfrmAppExceptionTest
{
protected:
    // The base SetUp runs first so the shared message and termination state are cleared before the
    // module connects.
    void SetUp() override
    {
        TfrmAppExceptionTest::SetUp();
        install.writeLocalIni(QStringLiteral("2019"));
        setClientState(install.addYearDatabase(2019), QStringLiteral("GO"));
        module = std::make_unique<Tdm>();
        // Installed after the module is built, so the module's first connect is not counted and
        // connects counts only reopenings. The database is pinned to 2019 whatever the ini says.
        module->Conexao.setBeforeConnect([this](db::Connection &c) {
            ++connects;
            c.setDatabase(install.meruFolder() + QStringLiteral("ARQ2019/MERU2019.FDB"));
        });
    }

    // Releases the module before the base TearDown resets the shared state.
    void TearDown() override
    {
        module.reset();
        TfrmAppExceptionTest::TearDown();
    }

    TestInstallation install;
    std::unique_ptr<Tdm> module;
    int connects = 0;
};

// lost tells whether the error must be handled as a lost connection.
struct RestartCase
{
    const char *name;
    db::DbError error;
    bool lost;
};

// Every lost case carries SQL code -902. The read and shutdown cases are recognised by their
// status codes, the shutdown case even though its text names nothing. The write and lost cases
// have an empty status vector and are recognised by their texts. The last case has another status
// code and -204, so it must get the generic box.
std::vector<RestartCase> restartCases()
{
    const QString read = QStringLiteral("Error reading data from the connection.");
    const QString unknownCode = QStringLiteral("erro do cliente");
    return {
        {"read error", db::DbError(read, {isc_arg_gds, 335544726, isc_arg_end}, -902), true},
        {"write error", db::DbError(QStringLiteral("Error writing data to the connection."), {}, -902), true},
        {"connection shutdown", db::DbError(unknownCode, {isc_arg_gds, 335544856, isc_arg_end}, -902), true},
        {"connection lost", db::DbError(QStringLiteral("Connection lost to database"), {}, -902), true},
        {"other code", db::DbError(unknownCode, {isc_arg_gds, 335544569, isc_arg_end}, -204), false},
    };
}

class TfrmAppExceptionRestartErrorTest : public TfrmAppExceptionRestartTest,
                                         public ::testing::WithParamInterface<RestartCase>
{
};

// A server restart shows as read, write or shutdown errors of the connection,
// known by their status codes or, without them, by their texts.
TEST_P(TfrmAppExceptionRestartErrorTest, ConnectionErrorsOfARestartReopenTheConnectionToo)
{
    const RestartCase &c = GetParam();
    const QString message = c.error.message();
    // The box prefix depends on lost. connects must be 1 after a reopening and 0 otherwise, and
    // the connection must be up either way.
    expectBoxes(c.error, {{(c.lost ? kFalhaConexao : kOutro) + message}});
    EXPECT_EQ(connects, c.lost ? 1 : 0);
    EXPECT_TRUE(module->Conexao.connected());
}

INSTANTIATE_TEST_SUITE_P(, TfrmAppExceptionRestartErrorTest, ::testing::ValuesIn(restartCases()), NameOfCase());

TEST_F(TfrmAppExceptionRestartTest, ADatasetsConnectionErrorReopensTheConnectionToo)
{
    // A write error that follows the dataset name in a dataset text also reopens the connection
    // exactly once.
    expectBoxes(DatasetError(QStringLiteral("cdsX: Error writing data to the connection.")),
                {{kFalhaConexao + QStringLiteral("cdsX: Error writing data to the connection.")}});
    EXPECT_EQ(connects, 1);
}

// One further box when the reopening fails, and none when the connection's own
// rule has already said that the database is missing and the program will end.
TEST_F(TfrmAppExceptionTest, FailingReconnectIsToldOnceAndNotRetried)
{
    TestInstallation install;
    install.writeLocalIni(QStringLiteral("2019"));
    setClientState(install.addYearDatabase(2019), QStringLiteral("GO"));
    Tdm module;
    const QString lost = QStringLiteral("UNABLE TO COMPLETE network request");

    // The ini now names a year without a database, so the reopening fails.
    install.writeLocalIni(QStringLiteral("2030"));
    // Two boxes are expected: the lost-connection box, then the connection's own missing-database
    // box with its error caption and icon. Termination is requested after that, and the handler
    // adds no box of its own.
    expectBoxes(AppError(lost),
                {{kFalhaConexao + lost},
                 {QStringLiteral("Base de Dados do sistema não encontrada !!! O Sistema será finalizado."),
                  QStringLiteral("Erro na Base de Dados"), MessageIcon::Error}});
    EXPECT_FALSE(module.Conexao.connected());
    EXPECT_TRUE(ApplicationControl::terminationRequested());

    // Clears the termination flag so the second scenario starts fresh.
    ApplicationControl::reset();
    int connects = 0;
    // A hook that throws makes the reopening fail. Its text gets the generic box, and connects
    // staying at 1 shows that the reopening is not retried.
    module.Conexao.setBeforeConnect([&](db::Connection &) {
        ++connects;
        throw AppError(QStringLiteral("sem rede"));
    });
    expectBoxes(AppError(lost), {{kFalhaConexao + lost}, {kOutro + QStringLiteral("sem rede")}});
    EXPECT_EQ(connects, 1);
}

// The data module hands its connection over for the reopening and takes it
// back when it goes, also when its creation fails.
TEST_F(TfrmAppExceptionTest, LostConnectionAfterTheDataModuleIsGoneReopensNothing)
{
    TestInstallation install;
    install.writeLocalIni(QStringLiteral("2019"));
    setClientState(install.addYearDatabase(2019), QStringLiteral("GO"));
    const QString lost = QStringLiteral("UNABLE TO COMPLETE network request");
    {
        Tdm module;
        // While a Tdm lives, its connection is the one the handler reopens.
        EXPECT_EQ(TfrmAppException::reopenedConnection(), &module.Conexao);
    }
    // Once the module is destroyed its registration is gone, so a lost connection shows its box
    // and reopens nothing.
    EXPECT_EQ(TfrmAppException::reopenedConnection(), nullptr);
    expectBoxes(AppError(lost), {{kFalhaConexao + lost}});

    install.writeLocalIni(QStringLiteral("2030"));
    // A Tdm whose constructor throws because the year database is missing leaves no registration
    // either.
    EXPECT_THROW(Tdm module, db::DbError);
    EXPECT_EQ(TfrmAppException::reopenedConnection(), nullptr);
    expectBoxes(AppError(lost), {{kFalhaConexao + lost}});
}

TEST_F(TfrmAppExceptionTest, StatusCodesOfTheServer)
{
    messages().clear();
    // TraduzErroInterbase is called directly with a status code and a text. Three boxes are
    // expected, each ending with the given text, and the fourth code (335544569) shows no box.
    handler.TraduzErroInterbase(335544665, QStringLiteral("violation"));
    handler.TraduzErroInterbase(335544324, QStringLiteral(" (handle)"));
    handler.TraduzErroInterbase(335544415, QStringLiteral("bug"));
    handler.TraduzErroInterbase(335544569, QStringLiteral("not in the table"));
    EXPECT_EQ(messages().texts(),
              (QStringList{QStringLiteral("Chave Primária já existente. Regitro não pode ser duplicado"),
                           QStringLiteral("Endereço inválido para o Banco de dados. Conexão não está Ativa (handle)"),
                           QStringLiteral("Internal ERROR. bug")}));
    // Every box from these codes uses the attention caption.
    for (const MessageRequest &box : messages().shown())
        EXPECT_EQ(box.caption, kAttention);
}

TEST_F(TfrmAppExceptionTest, InstalledHandlerReceivesWhatEventHandlersThrow)
{
    // Installing twice keeps the same global handler, and the application reports having a
    // handler.
    InstalaTratamentoExcecao();
    TfrmAppException *installed = frmAppException;
    ASSERT_NE(installed, nullptr);
    InstalaTratamentoExcecao();
    EXPECT_EQ(frmAppException, installed);
    EXPECT_TRUE(MeruApplication::hasExceptionHandler());

    messages().clear();
    // deliverGuarded returns the callable's result when nothing is thrown and false when something
    // is. SilentAbort is swallowed without any box.
    EXPECT_TRUE(MeruApplication::deliverGuarded([] { return true; }));
    EXPECT_FALSE(MeruApplication::deliverGuarded([]() -> bool { throw SilentAbort(); }));
    EXPECT_TRUE(messages().shown().empty());

    EXPECT_FALSE(MeruApplication::deliverGuarded([]() -> bool { throw AppError(QStringLiteral("sem tabela")); }));
    // A thrown value that is not a std::exception still gets the generic prefix, with no text
    // after it.
    EXPECT_FALSE(MeruApplication::deliverGuarded([]() -> bool { throw 42; }));
    EXPECT_EQ(messages().texts(), (QStringList{kOutro + QStringLiteral("sem tabela"), kOutro}));
}

}
