/*
 * Checks the Portuguese reasons and messages of FileError and the all-or-nothing writes of
 * AtomicFile. FileError::reason maps errno codes to reasons, some sharing one, with a numbered
 * fallback for a code it has no words for. Its message names the path with slashes and no drive.
 * AtomicFile leaves the earlier target untouched until commit(), replaces it whole there, and
 * leaves no other file behind when it fails or is dropped without a commit.
 */
#include <cerrno>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/AtomicFile.h"
#include "platform/FileError.h"
#include "support/CaseName.h"
#include "support/FileSizeLimit.h"
#include "support/QtPrint.h"

namespace {

struct ReasonCase
{
    const char *name;
    int error;
    QString reason;
};

// ENOSPC and EDQUOT share a reason, as do EACCES and EPERM; EXDEV has no wording of its own and
// falls back to the generic text carrying its number.
const ReasonCase kReasonCases[] = {
    {"ENOSPC", ENOSPC, QStringLiteral("não há espaço livre no disco")},
    {"EDQUOT", EDQUOT, QStringLiteral("não há espaço livre no disco")},
    {"EACCES", EACCES, QStringLiteral("permissão negada")},
    {"EPERM", EPERM, QStringLiteral("permissão negada")},
    {"EROFS", EROFS, QStringLiteral("o disco ou a pasta é somente leitura")},
    {"ENOENT", ENOENT, QStringLiteral("a pasta não existe")},
    {"ENOTDIR", ENOTDIR, QStringLiteral("uma parte do caminho não é uma pasta")},
    {"ENAMETOOLONG", ENAMETOOLONG, QStringLiteral("o nome do arquivo é longo demais")},
    {"EISDIR", EISDIR, QStringLiteral("existe uma pasta com esse nome")},
    {"EFBIG", EFBIG, QStringLiteral("o arquivo passou do tamanho máximo permitido")},
    {"EBUSY", EBUSY, QStringLiteral("o arquivo está em uso por outro programa")},
    {"EIO", EIO, QStringLiteral("falha de leitura ou gravação no disco")},
    {"EXDEV", EXDEV, QStringLiteral("erro %1 do sistema de arquivos").arg(EXDEV)},
};

class FileErrorReasonTest : public ::testing::TestWithParam<ReasonCase>
{
};

TEST_P(FileErrorReasonTest, CommonReasonsInPortuguese)
{
    EXPECT_EQ(FileError::reason(GetParam().error), GetParam().reason);
}

INSTANTIATE_TEST_SUITE_P(, FileErrorReasonTest, ::testing::ValuesIn(kReasonCases), NameOfCase());

// Example: C:\nao_existe_aqui\x.IMPT appears in the message as /nao_existe_aqui/x.IMPT, drive
// letter dropped and backslashes turned into slashes, while path() returns the text as given.
TEST(FileErrorTest, MessageNamesThePathAsThisMachineNamesIt)
{
    const FileError error =
        FileError::failed(QStringLiteral("gravar"), QStringLiteral("C:\\nao_existe_aqui\\x.IMPT"), ENOSPC);
    EXPECT_EQ(
        error.message(),
        QStringLiteral("Não foi possível gravar o arquivo \"/nao_existe_aqui/x.IMPT\": não há espaço livre no disco."));
    EXPECT_EQ(error.path(), QStringLiteral("C:\\nao_existe_aqui\\x.IMPT"));
}

class AtomicFileTest : public ::testing::Test
{
protected:
    // Each test starts with a target already holding the earlier run's bytes, so a failure or a
    // missing commit can be seen to leave it as it was.
    void SetUp() override
    {
        QFile file(target);
        file.open(QIODevice::WriteOnly);
        file.write("earlier run\r\n");
    }

    QByteArray contents() const
    {
        QFile file(target);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }

    QStringList files() const
    {
        // Hidden entries are listed too, so a leftover temporary with a hidden name would show up
        // and break the comparison with the single target.
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

    QTemporaryDir dir;
    QString target = dir.path() + QStringLiteral("/saida.IMPT");
};

TEST_F(AtomicFileTest, CommitReplacesTheEarlierFileWhole)
{
    AtomicFile file(target);
    file.write("1;");
    // The first write is not yet visible in the target; only commit() puts the new content in its
    // place.
    EXPECT_EQ(contents(), QByteArray("earlier run\r\n"));
    file.write("\r\n");
    file.commit();
    EXPECT_EQ(contents(), QByteArray("1;\r\n"));
    EXPECT_EQ(files(), QStringList{QStringLiteral("saida.IMPT")});
    EXPECT_EQ(QFile(target).permissions() & QFileDevice::ReadOwner, QFileDevice::ReadOwner);
}

TEST_F(AtomicFileTest, WithoutCommitTheEarlierFileStaysAndNothingElse)
{
    {
        AtomicFile file(target);
        file.write(QByteArray(100000, 'x'));
    }
    EXPECT_EQ(contents(), QByteArray("earlier run\r\n"));
    EXPECT_EQ(files(), QStringList{QStringLiteral("saida.IMPT")});
}

// A disk that fills up in the middle of the file: one write at the commit, or several on the way.
class AtomicFileFullDiskTest : public AtomicFileTest, public ::testing::WithParamInterface<qsizetype>
{
};

TEST_P(AtomicFileFullDiskTest, FullDiskLeavesTheEarlierFileAndNoPartialOne)
{
    try {
        // While the limit is in place a file may not grow past 500 bytes, so both 1000 and 200000
        // bytes fail, with the reason FileError gives EFBIG.
        FileSizeLimit limit(500);
        AtomicFile file(target);
        file.write(QByteArray(GetParam(), 'x'));
        file.commit();
        ADD_FAILURE() << "no error";
    } catch (const FileError &error) {
        EXPECT_EQ(error.message(), QStringLiteral("Não foi possível gravar o arquivo \"%1\": o arquivo passou do "
                                                  "tamanho máximo permitido.")
                                       .arg(target));
    }
    EXPECT_EQ(contents(), QByteArray("earlier run\r\n"));
    EXPECT_EQ(files(), QStringList{QStringLiteral("saida.IMPT")});
}

INSTANTIATE_TEST_SUITE_P(, AtomicFileFullDiskTest, ::testing::Values(1000, 200000), [](const auto &info) {
    return info.param == 1000 ? "OneWriteAtTheCommit" : "SeveralWritesOnTheWay";
});

TEST_F(AtomicFileTest, FailuresNameTheTargetAsThisMachineNamesIt)
{
    try {
        // A file in a missing folder already fails in the constructor, with the verb criar and the
        // reason for ENOENT; the backslashes show up as slashes.
        AtomicFile file(dir.path() + QStringLiteral("\\falta\\saida.IMPT"));
        ADD_FAILURE() << "no error";
    } catch (const FileError &error) {
        EXPECT_EQ(error.message(),
                  QStringLiteral("Não foi possível criar o arquivo \"%1/falta/saida.IMPT\": a pasta não existe.")
                      .arg(dir.path()));
    }

    QDir().mkdir(dir.path() + QStringLiteral("/pasta.IMPT"));
    try {
        // The name differs from the folder pasta.IMPT only in case, yet the message names the
        // folder, so the name is matched to the existing entry without regard to case; the failure
        // gives the reason for EISDIR.
        AtomicFile file(dir.path() + QStringLiteral("\\PASTA.impt"));
        file.write("1;\r\n");
        file.commit();
        ADD_FAILURE() << "no error";
    } catch (const FileError &error) {
        EXPECT_EQ(error.message(),
                  QStringLiteral("Não foi possível gravar o arquivo \"%1/pasta.IMPT\": existe uma pasta com esse nome.")
                      .arg(dir.path()));
    }
    // Neither failure left a temporary file next to the target.
    EXPECT_EQ(files(), (QStringList{QStringLiteral("pasta.IMPT"), QStringLiteral("saida.IMPT")}));
}

} // namespace
