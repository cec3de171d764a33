#include <gtest/gtest.h>

#include "data/BaseDados.h"
#include "data/ContasSemRelacionamento.h"
#include "data/DataTestSupport.h"
#include "data/Tdm.h"
#include "data/TrataErro.h"
#include "db/DbError.h"
#include "platform/ApplicationControl.h"
#include "support/FirebirdServer.h"
#include "support/RecordingMessageService.h"

// The shared data module in server mode, through a Firebird server that the
// test restarts: the current-year connection attaches again by itself.
namespace {

class ServerModeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RecordingMessageService::current().clear();
        ApplicationControl::reset();
        install.writeServerIni(QStringLiteral("2019"));
        setClientState(install.addYearDatabase(2019), QStringLiteral("GO"));
        QString why;
        server = FirebirdServer::start(&why);
        if (!server)
            GTEST_SKIP() << why.toStdString();
        ANO_EXERCICIO = 2019;
    }

    void TearDown() override
    {
        ANO_EXERCICIO = 0;
        ApplicationControl::reset();
    }

    TestInstallation install;
    std::unique_ptr<FirebirdServer> server;
};

TEST_F(ServerModeTest, CheckAfterAServerRestartWorks)
{
    Tdm module;
    ASSERT_TRUE(module.Conexao.database().startsWith(FirebirdServer::database(QString())))
        << module.Conexao.database().toStdString();
    EXPECT_FALSE(ContasSemRelacionamento(QStringLiteral("2019")));
    server->restart();
    try {
        EXPECT_FALSE(ContasSemRelacionamento(QStringLiteral("2019")));
    } catch (const db::DbError &e) {
        ADD_FAILURE() << e.message().toStdString();
    }
    EXPECT_TRUE(RecordingMessageService::current().shown().empty())
        << RecordingMessageService::current().texts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(ApplicationControl::terminationRequested());
}

// A restart inside the "Salvar" transaction loses it: the error is told as a
// lost connection, and once the transaction has been rolled back the next
// statement attaches again.
TEST_F(ServerModeTest, RestartInsideATransactionIsToldThenTheNextStatementWorks)
{
    Tdm module;
    db::Query &query = module.qrAux_Atual;
    query.setSql(QStringLiteral("SELECT COUNT(*) FROM CADCLI"));
    const auto count = [&] {
        query.open();
        return query.next() ? query.value(0).toInt() : -1;
    };
    module.Conexao.startTransaction();
    ASSERT_EQ(count(), 1);
    server->restart();
    try {
        count();
        ADD_FAILURE() << "no error";
    } catch (const db::DbError &e) {
        TrataErro(e.message());
        EXPECT_EQ(RecordingMessageService::current().texts(),
                  QStringList{QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!") + e.message()});
    }
    EXPECT_FALSE(module.Conexao.inTransaction());
    module.Conexao.rollback();
    EXPECT_EQ(count(), 1);
}

} // namespace
