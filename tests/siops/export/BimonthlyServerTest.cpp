#include <gtest/gtest.h>

#include "siops/export/BimonthlyRun.h"
#include "support/FirebirdServer.h"

namespace {

// In server mode, a run after the Firebird server restarted (every attachment
// of the program dropped) goes through, and writes the same files.
TEST(BimonthlyServerTest, RunAfterAServerRestartWorks)
{
    BimonthlyFixture f;
    f.install.writeServerIni(QStringLiteral("2019"));
    QString why;
    const auto server = FirebirdServer::start(&why);
    if (!server)
        GTEST_SKIP() << why.toStdString();
    f.openModule();

    BimonthlyRun run(f);
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        if (pass == 1)
            server->restart();
        EXPECT_EQ(run.go(), QStringList{QStringLiteral("Arquivos Gerados Com Sucesso!")});
        EXPECT_EQ(f.outputFile(BimonthlyRun::name(Impt::expense(3, 12))),
                  BimonthlyFixture::golden(QStringLiteral("b1/3_12.IMPT")));
    }
}

} // namespace
