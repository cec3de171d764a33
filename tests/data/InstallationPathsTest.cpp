/*
 * Checks RetornaCaminho, which maps a short code to a folder or database path built from the
 * [MERU] keys of the ini, creating some folders on disk. It also checks LocalizaIni, which chooses
 * the folder the ini is read from and may copy it per user. serverKeys sets up server mode with
 * the workstation folder inside the test root, and expectPaths checks code-to-path pairs. Cases
 * cover year offsets, server prefixes, Linux separators, QUADREL keys, bad numbers, creation
 * errors, local mode, a missing ini and case-insensitive matching. LocalizaIniTest redirects
 * APPDATA to the test root and restores it.
 */
#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include "data/InstallationPaths.h"
#include "data/TfrmAppException.h"
#include "platform/AppError.h"
#include "platform/ConversionError.h"
#include "support/TestInstallation.h"

namespace {

using Keys = std::map<QString, QString>;

struct PathCase
{
    const char *code;
    QString expected;
};

void expectPaths(const std::vector<PathCase> &cases)
{
    for (const PathCase &c : cases) {
        // All pairs share one loop, so the trace names the code behind a failure.
        SCOPED_TRACE(c.code);
        EXPECT_EQ(RetornaCaminho(QString::fromLatin1(c.code)), c.expected);
    }
}

// Folders the workstation rows would create stay inside the test folder.
Keys serverKeys(const TestInstallation &install)
{
    // Caminho_Base_Dados is only joined into B rows behind "SRV:" and is never created, while
    // Diretorio_Servidor feeds the D rows.
    return {{QStringLiteral("Ano"), QStringLiteral("2019")},
            {QStringLiteral("Servidor"), QStringLiteral("SRV")},
            {QStringLiteral("Caminho_Base_Dados"), QStringLiteral("C:\\MERU_8\\")},
            {QStringLiteral("Diretorio_Servidor"), install.root() + QStringLiteral("\\MERU_8\\")}};
}

TEST(RetornaCaminhoTest, WorkedExampleInServerMode)
{
    TestInstallation install;
    install.writeIni({{QStringLiteral("MERU"), serverKeys(install)}});
    const QString dir = install.root() + QStringLiteral("\\MERU_8\\");
    // "D" joins Diretorio_Servidor with ARQ and the year, giving <root>\MERU_8\ARQ2019\. "B" puts
    // Servidor and a colon before Caminho_Base_Dados. An S suffix adds one year, giving 2020.
    // Codes ignore case, as "ds" shows. T rows use QUADREL in place of the year folder.
    expectPaths({
        {"D", dir + QStringLiteral("ARQ2019\\")},
        {"B", QStringLiteral("SRV:C:\\MERU_8\\ARQ2019\\")},
        {"DS", dir + QStringLiteral("ARQ2020\\")},
        {"ds", dir + QStringLiteral("ARQ2020\\")},
        {"BS", QStringLiteral("SRV:C:\\MERU_8\\ARQ2020\\")},
        {"TD", install.root() + QStringLiteral("\\MERU_8\\QUADREL\\")},
        {"TB", QStringLiteral("SRV:C:\\MERU_8\\QUADREL\\")},
    });
    // Resolving TD created the QUADREL folder on disk.
    EXPECT_TRUE(QFileInfo(install.root() + QStringLiteral("/MERU_8/QUADREL")).isDir());
}

TEST(RetornaCaminhoTest, EveryCodeOfTheTable)
{
    TestInstallation install;
    Keys keys = serverKeys(install);
    keys[QStringLiteral("ServidorFOTOS")] = QStringLiteral("FOT");
    keys[QStringLiteral("Caminho_Base_Fotos")] = QStringLiteral("D:\\FOTOS\\");
    install.writeIni({{QStringLiteral("MERU"), keys}});
    const QString dir = install.root() + QStringLiteral("\\MERU_8\\");
    // A subtracts years: DA is 2018, DA3 2016 and DS2 2021. In B rows the count sits before A, so
    // B2A is 2017, B3A 2016 and B4A 2015, and a digit after A, as in B2A7, changes nothing. BF
    // joins ServidorFOTOS, Caminho_Base_Fotos and FOTOS\MERUFOTOS.FDB. BK rows drop the server
    // prefix. Unknown codes, DF with a suffix and the empty code give an empty string.
    expectPaths({
        {"DF", dir + QStringLiteral("FOTOS\\")},
        {"BF", QStringLiteral("FOT:D:\\FOTOS\\FOTOS\\MERUFOTOS.FDB")},
        {"DA", dir + QStringLiteral("ARQ2018\\")},
        {"DA3", dir + QStringLiteral("ARQ2016\\")},
        {"DS2", dir + QStringLiteral("ARQ2021\\")},
        {"BA", QStringLiteral("SRV:C:\\MERU_8\\ARQ2018\\")},
        {"B2A", QStringLiteral("SRV:C:\\MERU_8\\ARQ2017\\")},
        {"B2A7", QStringLiteral("SRV:C:\\MERU_8\\ARQ2017\\")},
        {"B3A", QStringLiteral("SRV:C:\\MERU_8\\ARQ2016\\")},
        {"B4A", QStringLiteral("SRV:C:\\MERU_8\\ARQ2015\\")},
        {"BK", QStringLiteral("C:\\MERU_8\\ARQ2019\\")},
        {"BKF", QStringLiteral("D:\\FOTOS\\FOTOS\\MERUFOTOS.FDB")},
        {"BKA", QStringLiteral("C:\\MERU_8\\ARQ2018\\")},
        {"BKT", QStringLiteral("C:\\MERU_8\\ARQ2019\\TEMP\\")},
        {"BKAD", dir + QStringLiteral("ARQ2019\\BCK\\")},
        {"BKAB", QStringLiteral("C:\\MERU_8\\ARQ2019\\BCK\\")},
        {"AP", dir},
        {"TPD", dir + QStringLiteral("ARQ2019\\TEMP\\")},
        {"TPB", QStringLiteral("C:\\MERU_8\\ARQ2019\\TEMP\\")},
        {"DE", dir + QStringLiteral("ARQ2019\\EXPORTA\\")},
        {"DI", dir + QStringLiteral("ARQ2019\\IMPORTA\\")},
        {"RTM", dir + QStringLiteral("RTM\\")},
        {"EXE", install.root() + QStringLiteral("\\MERU_8\\")},
        {"X", QString()},
        {"DFX", QString()},
        {"", QString()},
    });
    // Resolving the workstation rows above created these folders.
    for (const char *folder : {"ARQ2019/BCK", "ARQ2019/TEMP", "ARQ2019/EXPORTA", "ARQ2019/IMPORTA", "RTM"})
        EXPECT_TRUE(QFileInfo(install.root() + QStringLiteral("/MERU_8/") + QLatin1String(folder)).isDir()) << folder;
}

TEST(RetornaCaminhoTest, LinuxServerUsesSlashesOnlyOnServerRows)
{
    TestInstallation install;
    Keys keys = serverKeys(install);
    // With SO_Servidor set to LINUX, the server-side rows switch to forward slashes.
    keys[QStringLiteral("SO_Servidor")] = QStringLiteral("LINUX");
    keys[QStringLiteral("Caminho_Base_Dados")] = QStringLiteral("/srv/meru_8/");
    keys[QStringLiteral("Caminho_Base_Fotos")] = QStringLiteral("/srv/fotos/Base.fdb");
    install.writeIni({{QStringLiteral("MERU"), keys}});
    // TB writes MERU_8 in upper case although the key has it in lower case. BKF returns the fotos
    // key unchanged here. The workstation row D keeps backslashes.
    expectPaths({
        {"B", QStringLiteral("SRV:/srv/meru_8/ARQ2019/")},
        {"TB", QStringLiteral("SRV:/srv/MERU_8/QUADREL/")},
        {"BKT", QStringLiteral("/srv/meru_8/ARQ2019/TEMP/")},
        {"BKF", QStringLiteral("/srv/fotos/Base.fdb")},
        {"D", install.root() + QStringLiteral("\\MERU_8\\ARQ2019\\")},
    });

    // The match is case-sensitive: with "linux" the separator the code appends after ARQ2019 stays
    // a backslash.
    keys[QStringLiteral("SO_Servidor")] = QStringLiteral("linux");
    install.writeIni({{QStringLiteral("MERU"), keys}});
    EXPECT_EQ(RetornaCaminho(QStringLiteral("B")), QStringLiteral("SRV:/srv/meru_8/ARQ2019\\"));
}

TEST(RetornaCaminhoTest, QuadrelKeysAndTheirDefaults)
{
    TestInstallation install;
    Keys keys = serverKeys(install);
    // The QUADREL keys override the server and path for TB. A Diretorio_Servidor_QUADREL of blanks
    // counts as unset, so TD falls back to Diretorio_Servidor.
    keys[QStringLiteral("ServidorQUADREL")] = QStringLiteral("QSRV");
    keys[QStringLiteral("Caminho_Base_Dados_QUADREL")] = QStringLiteral("E:\\TAB\\");
    keys[QStringLiteral("Diretorio_Servidor_QUADREL")] = QStringLiteral("   ");
    install.writeIni({{QStringLiteral("MERU"), keys}});
    expectPaths({
        {"TB", QStringLiteral("QSRV:E:\\TAB\\QUADREL\\")},
        {"TD", install.root() + QStringLiteral("\\MERU_8\\QUADREL\\")},
    });
}

TEST(RetornaCaminhoTest, BadNumbersRaiseTheConversionError)
{
    TestInstallation install;
    Keys keys = serverKeys(install);
    install.writeIni({{QStringLiteral("MERU"), keys}});
    // A non-numeric year count after DA raises ConversionError.
    EXPECT_THROW(RetornaCaminho(QStringLiteral("DAx")), ConversionError);

    // "20l9" holds a letter, so adding a year to it throws. B only concatenates the text, so the
    // bad year passes through unchanged.
    keys[QStringLiteral("Ano")] = QStringLiteral("20l9");
    install.writeIni({{QStringLiteral("MERU"), keys}});
    EXPECT_THROW(RetornaCaminho(QStringLiteral("DS")), ConversionError);
    EXPECT_EQ(RetornaCaminho(QStringLiteral("B")), QStringLiteral("SRV:C:\\MERU_8\\ARQ20l9\\"));
}

TEST(RetornaCaminhoTest, UncreatableFolderNamesItInTheError)
{
    TestInstallation install;
    Keys keys = serverKeys(install);
    keys[QStringLiteral("Diretorio_Servidor")] = QStringLiteral("/proc/nao_pode/");
    install.writeIni({{QStringLiteral("MERU"), keys}});
    try {
        RetornaCaminho(QStringLiteral("DE"));
        FAIL();
    } catch (const AppError &e) {
        // The message carries the full folder path the code tried to create, with its trailing
        // separator.
        EXPECT_EQ(e.message(), QStringLiteral("Não é possível criar o diretório: /proc/nao_pode/ARQ2019/EXPORTA/"));
    }
}

TEST(RetornaCaminhoTest, LocalModeDropsTheServerAndDefaultsTheSharedRoot)
{
    TestInstallation install;
    // In local mode there is no server prefix and every row starts at meruFolder. B rows use
    // forward slashes, D rows end in a backslash, and TB is QUADREL directly under the base.
    install.writeLocalIni(QStringLiteral("2019"));
    const QString base = install.meruFolder();
    expectPaths({
        {"B", base + QStringLiteral("ARQ2019/")},
        {"BS", base + QStringLiteral("ARQ2020/")},
        {"D", base + QStringLiteral("ARQ2019\\")},
        {"TB", base.left(base.size() - 1) + QStringLiteral("/QUADREL/")},
    });
}

TEST(RetornaCaminhoTest, MissingIniMeansLocalModeWithEmptyKeys)
{
    TestInstallation install;
    // Without an ini every key is empty, so B is just ARQ plus an empty year and a separator. BS
    // fails converting the empty year.
    EXPECT_EQ(RetornaCaminho(QStringLiteral("B")), QStringLiteral("ARQ\\"));
    EXPECT_THROW(RetornaCaminho(QStringLiteral("BS")), ConversionError);
}

TEST(RetornaCaminhoTest, IniFileNameAndKeysMatchWithoutRegardToCase)
{
    TestInstallation install;
    // The file name, section and keys are all lower case yet found, and the code "b" is accepted
    // too.
    install.writeIni({{QStringLiteral("meru"),
                       {{QStringLiteral("ano"), QStringLiteral("2019")},
                        {QStringLiteral("servidor"), QStringLiteral("SRV")},
                        {QStringLiteral("caminho_base_dados"), QStringLiteral("C:\\X\\")}}}},
                     QStringLiteral("meru.ini"));
    EXPECT_EQ(RetornaCaminho(QStringLiteral("b")), QStringLiteral("SRV:C:\\X\\ARQ2019\\"));
}

class LocalizaIniTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // APPDATA is process-wide, so it is saved here and restored in TearDown.
        m_appData = qgetenv("APPDATA");
        qputenv("APPDATA", install.root().toUtf8() + "/perfil");
    }
    void TearDown() override { qputenv("APPDATA", m_appData); }

    QString perUser() const { return install.root() + QStringLiteral("/perfil/Varandel/MERU_8/"); }

    TestInstallation install;
    QByteArray m_appData;
};

TEST_F(LocalizaIniTest, ExecutableFolderOutsideTerminalServices)
{
    // A lower-case "s" does not turn the mode on. The executable folder is returned and no
    // per-user folder is made.
    install.writeIni({{QStringLiteral("MERU"), {{QStringLiteral("TERMINAL_SERVICES"), QStringLiteral("s")}}}});
    EXPECT_EQ(LocalizaIni(QStringLiteral("MERU.INI"), false), install.root() + QLatin1Char('/'));
    EXPECT_FALSE(QFileInfo::exists(perUser()));
}

TEST_F(LocalizaIniTest, PerUserCopyIsMadeOnceAndNeverRefreshed)
{
    // " S " with surrounding blanks does turn the mode on, and the ini is copied into the per-user
    // folder.
    install.writeIni({{QStringLiteral("MERU"),
                       {{QStringLiteral("TERMINAL_SERVICES"), QStringLiteral(" S ")},
                        {QStringLiteral("Ano"), QStringLiteral("2019")}}}});
    EXPECT_EQ(LocalizaIni(QStringLiteral("MERU.INI"), false), perUser());
    EXPECT_TRUE(QFileInfo::exists(perUser() + QStringLiteral("MERU.INI")));

    install.writeIni({{QStringLiteral("MERU"),
                       {{QStringLiteral("TERMINAL_SERVICES"), QStringLiteral("S")},
                        {QStringLiteral("Ano"), QStringLiteral("2020")}}}});
    // The executable's ini now says 2020, yet the per-user copy is still used and BK still shows
    // 2019, so the copy was not refreshed.
    EXPECT_EQ(LocalizaIni(QStringLiteral("MERU.INI"), false), perUser());
    EXPECT_EQ(RetornaCaminho(QStringLiteral("BK")), QStringLiteral("ARQ2019\\"));
    // Forcing a copy over an existing one fails and falls back to the executable's folder.
    EXPECT_EQ(LocalizaIni(QStringLiteral("MERU.INI"), true), install.root() + QLatin1Char('/'));
}

TEST_F(LocalizaIniTest, EmptyAppDataFallsBackToTheUserConfigFolder)
{
    // A blank APPDATA counts as empty, and XDG_CONFIG_HOME is redirected and restored at the end.
    qputenv("APPDATA", "  ");
    const QByteArray xdg = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", install.root().toUtf8() + "/config");
    install.writeIni({{QStringLiteral("MERU"), {{QStringLiteral("TERMINAL_SERVICES"), QStringLiteral("S")}}}});
    EXPECT_EQ(LocalizaIni(QStringLiteral("MERU.INI"), false),
              install.root() + QStringLiteral("/config/Varandel/MERU_8/"));
    qputenv("XDG_CONFIG_HOME", xdg);
}

TEST(LocalizaIniInstallTest, InstallsTheHandlerUnlessTheServerProgram)
{
    // frmAppException is global, so it is cleared to let the test see whether LocalizaIni creates
    // it.
    delete frmAppException;
    frmAppException = nullptr;
    {
        // The server executable name is recognised even with blanks and an extension, and the
        // block ends this installation before the next one starts.
        TestInstallation install(QStringLiteral(" LUMO_Servidor .exe"));
        LocalizaIni(QStringLiteral("MERU.INI"), false);
        EXPECT_EQ(frmAppException, nullptr);
    }
    TestInstallation install(QStringLiteral("siops"));
    LocalizaIni(QStringLiteral("MERU.INI"), false);
    EXPECT_NE(frmAppException, nullptr);
}

}
