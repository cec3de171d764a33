/*
 * Checks that IniFile reads an INI file as Windows reads one. Section and key names match without
 * regard to case, and the first of repeated keys and of repeated sections wins. Surrounding blanks
 * and one pair of matching quotes are removed, and the bytes are read as Windows-1252. Writing
 * replaces every value of a key, merges repeated sections into the first, keeps comments and other
 * keys, and adds new keys and sections at the end of their section or of the file. save() writes
 * CRLF lines and reports failures as FileError.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/FileError.h"
#include "platform/IniFile.h"
#include "support/CaseName.h"
#include "support/QtPrint.h"

namespace {

class IniFileTest : public ::testing::Test
{
protected:
    // Overwrites the fixture's file with the given bytes as they are, with no conversion of line
    // ends, and returns its path.
    QString write(const QByteArray &bytes)
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(bytes);
        return path;
    }

    QByteArray contents() const
    {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }

    QTemporaryDir dir;
    QString path = dir.path() + QStringLiteral("/MERU.INI");
};

// A default no case expects, so a key that is not found can be told apart from one present with an
// empty value.
const QString absent = QStringLiteral("<default>");

struct ReadCase
{
    const char *name;
    QByteArray file;
    const char *section;
    const char *key;
    QString expected; // "<default>" when the key is not found
};

// Quotes are stripped only as a matching pair at both ends of the trimmed value, so "2019 or
// "2019' stays as it is. A section seen again is skipped whole, so a key found only in the repeat
// reads as absent.
const ReadCase kIniFileReadCases[] = {
    {"names without regard to case", "[meru]\r\nano=2019\r\n", "MERU", "Ano", QStringLiteral("2019")},
    {"first of repeated keys", "[MERU]\r\nAno=2019\r\nANO=2020\r\n", "MERU", "Ano", QStringLiteral("2019")},
    {"repeated section is ignored", "[MERU]\r\nAno=2019\r\n[LOGIN]\r\nUsuario=A\r\n[Meru]\r\nAno=2020\r\n", "MERU",
     "Ano", QStringLiteral("2019")},
    {"keys of a repeated section are not found", "[MERU]\r\nAno=2019\r\n[MERU]\r\nDLL=fb.dll\r\n", "MERU", "DLL",
     absent},
    {"double quotes around the value", "[MERU]\r\nDiretorio_Servidor=\"\\\\SRV\\Meru 8\\\"\r\n", "MERU",
     "Diretorio_Servidor", QStringLiteral("\\\\SRV\\Meru 8\\")},
    {"single quotes around the value", "[MERU]\r\nServidor='SRV'\r\n", "MERU", "Servidor", QStringLiteral("SRV")},
    {"quotes keep the blanks inside", "[MERU]\r\nAno=\" 2019 \"\r\n", "MERU", "Ano", QStringLiteral(" 2019 ")},
    {"empty quotes", "[MERU]\r\nAno=\"\"\r\n", "MERU", "Ano", QString()},
    {"unpaired quote stays", "[MERU]\r\nAno=\"2019\r\n", "MERU", "Ano", QStringLiteral("\"2019")},
    {"different quotes stay", "[MERU]\r\nAno=\"2019'\r\n", "MERU", "Ano", QStringLiteral("\"2019'")},
    {"quotes inside stay", "[MERU]\r\nAno=a\"b\"c\r\n", "MERU", "Ano", QStringLiteral("a\"b\"c")},
    {"lone quote stays", "[MERU]\r\nAno=\"\r\n", "MERU", "Ano", QStringLiteral("\"")},
    {"blanks around names and values", " [ MERU ] \r\n\t Ano \t=  2019  \r\n", "MERU", "Ano", QStringLiteral("2019")},
    {"present but empty", "[MERU]\r\nAno=\r\n", "MERU", "Ano", QString()},
    {"absent key", "[MERU]\r\nDLL=x\r\n", "MERU", "Ano", absent},
    {"absent section", "[LOGIN]\r\nAno=2019\r\n", "MERU", "Ano", absent},
    {"value holding an equals sign", "[LOGIN]\r\nSenha=a=b\r\n", "LOGIN", "Senha", QStringLiteral("a=b")},
    {"comment line", "[MERU]\r\n;Ano=2018\r\nAno=2019\r\n", "MERU", "Ano", QStringLiteral("2019")},
    {"keys before any section belong to none", "Ano=2018\r\n[MERU]\r\n", "MERU", "Ano", absent},
    {"line feeds alone", "[MERU]\nAno=2019\nDLL=x\n", "MERU", "DLL", QStringLiteral("x")},
    {"no line end at the end", "[MERU]\r\nAno=2019", "MERU", "Ano", QStringLiteral("2019")},
    {"Windows-1252 value", "[LOGIN]\r\nUsuario=Jo\xE3o \x80\r\n", "LOGIN", "Usuario", QStringLiteral("João €")},
};

class IniFileReadTest : public IniFileTest, public ::testing::WithParamInterface<ReadCase>
{
};

TEST_P(IniFileReadTest, ReadsAsWindowsReadsAnIniFile)
{
    const ReadCase &c = GetParam();
    write(c.file);
    const IniFile ini(path);
    EXPECT_EQ(ini.readString(QString::fromUtf8(c.section), QString::fromUtf8(c.key), absent), c.expected);
}

INSTANTIATE_TEST_SUITE_P(, IniFileReadTest, ::testing::ValuesIn(kIniFileReadCases), NameOfCase());

TEST_F(IniFileTest, MissingFileReadsAsEmpty)
{
    // A missing file is no error: the constructor succeeds and the read gets its default.
    const IniFile ini(dir.path() + QStringLiteral("/nada.ini"));
    EXPECT_EQ(ini.readString(QStringLiteral("MERU"), QStringLiteral("Ano"), QStringLiteral("x")), QStringLiteral("x"));
}

// A written key replaces every value the key had; the other keys, sections
// and comments stay, repeated sections end up merged into the first.
TEST_F(IniFileTest, WritingKeepsTheOtherKeysAndSections)
{
    // Trace: both caminho = a and CAMINHO=b in the first SIOPS give way to a single CAMINHO line
    // spelt as written. The repeated [siops] with CAMINHO=c is merged away, NOME goes after
    // EMPRESA, and NOVA is added after OUTRA.
    write(
        "; ajustes\r\n[SIOPS]\r\ncaminho = a\r\nCAMINHO=b\r\nEMPRESA=1\r\n\r\n[OUTRA]\r\nX=1\r\n[siops]\r\nCAMINHO=c\r\n");
    IniFile ini(path);
    ini.writeString(QStringLiteral("SIOPS"), QStringLiteral("CAMINHO"), QStringLiteral("C:\\Saída\\"));
    ini.writeString(QStringLiteral("SIOPS"), QStringLiteral("NOME"), QStringLiteral("Prefeitura"));
    ini.writeString(QStringLiteral("NOVA"), QStringLiteral("K"), QStringLiteral("v"));
    // A write is seen by reads before save(), through names of any case.
    EXPECT_EQ(ini.readString(QStringLiteral("siops"), QStringLiteral("caminho"), QString()),
              QStringLiteral("C:\\Saída\\"));
    ini.save();
    // The bytes pin the whole layout save() produces, blank lines included; the í of Saída is
    // written back as one Windows-1252 byte.
    EXPECT_EQ(contents(), QByteArray("; ajustes\r\n\r\n\r\n[SIOPS]\r\nCAMINHO=C:\\Sa\xED"
                                     "da\\\r\nEMPRESA=1\r\nNOME=Prefeitura\r\n"
                                     "\r\n\r\n[OUTRA]\r\nX=1\r\n\r\n\r\n[NOVA]\r\nK=v\r\n"));
    // Saving leaves no temporary or backup file in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("MERU.INI")});
    // A fresh reader of the saved file finds both the kept key and the rewritten one.
    const IniFile again(path);
    EXPECT_EQ(again.readString(QStringLiteral("SIOPS"), QStringLiteral("EMPRESA"), QString()), QStringLiteral("1"));
    EXPECT_EQ(again.readString(QStringLiteral("SIOPS"), QStringLiteral("CAMINHO"), QString()),
              QStringLiteral("C:\\Saída\\"));
}

TEST_F(IniFileTest, SavingANewFile)
{
    IniFile ini(path);
    ini.writeString(QStringLiteral("SIOPS"), QStringLiteral("EMPRESA"), QStringLiteral("1"));
    ini.save();
    // A new file starts with its section header, with no blank lines before it.
    EXPECT_EQ(contents(), QByteArray("[SIOPS]\r\nEMPRESA=1\r\n"));
}

TEST_F(IniFileTest, SavingIntoAMissingFolderNamesTheFileAndTheReason)
{
    // Neither nao nor existe exists and save() creates no folders. The error names the file with
    // slashes and gives the reason for ENOENT.
    const QString missing = dir.path() + QStringLiteral("\\nao\\existe\\VAZUDIRAD.INI");
    IniFile ini(missing);
    ini.writeString(QStringLiteral("SIOPS"), QStringLiteral("EMPRESA"), QStringLiteral("1"));
    try {
        ini.save();
        FAIL() << "no error";
    } catch (const FileError &error) {
        EXPECT_EQ(error.message(), QStringLiteral("Não foi possível criar o arquivo \"%1/nao/existe/VAZUDIRAD.INI\": a "
                                                  "pasta não existe.")
                                       .arg(dir.path()));
    }
}

} // namespace
