#include <optional>
#include <tuple>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include "platform/FileError.h"
#include "siops/export/ImportFile.h"
#include "siops/export/BimonthlyImportLine.h"
#include "siops/export/BimonthlyRun.h"
#include "support/CaseName.h"
#include "support/FileSizeLimit.h"
#include "support/ReadOnlyFolder.h"

namespace {

QByteArray read(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

struct AmountCase
{
    const char *name;
    QVariant amount;
    QString separator;
    QString expected;
};

const AmountCase kLinhaBimestralAmountCases[] = {
    {"Brazilian", 1234.5, QStringLiteral(","), QStringLiteral("1234,50")},
    {"negative", -1234.5, QStringLiteral(","), QStringLiteral("-1234,50")},
    {"no thousands separator", 1234567.891, QStringLiteral(","), QStringLiteral("1234567,89")},
    {"null as zero", QVariant(), QStringLiteral(","), QStringLiteral("0,00")},
    {"negative zero", -0.0, QStringLiteral(","), QStringLiteral("0,00")},
    {"below one", 0.07, QStringLiteral("."), QStringLiteral("0.07")},
};

class BimonthlyImportLineAmountTest : public ::testing::TestWithParam<AmountCase>
{
};

TEST_P(BimonthlyImportLineAmountTest, AmountsHaveTwoDecimalsAndTheGivenSeparator)
{
    const AmountCase &c = GetParam();
    EXPECT_EQ(BimonthlyImportLine::amount(c.amount, c.separator), c.expected);
}

INSTANTIATE_TEST_SUITE_P(, BimonthlyImportLineAmountTest, ::testing::ValuesIn(kLinhaBimestralAmountCases),
                         NameOfCase());

TEST(ImportFile, WritesWindows1252LinesWithCrLfAndNoByteOrderMark)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/Orçadas.IMPT");
    {
        QFile old(path);
        old.open(QIODevice::WriteOnly);
        old.write("an older and longer file that must go away\r\n");
    }
    ImportFile arquivo(path);
    arquivo.writeLine({QStringLiteral("1"), QStringLiteral("V3:[>R$0,00<]:-[6](Deduções das Receitas (d))")});
    arquivo.writeLine({QStringLiteral("não")});
    arquivo.close();
    EXPECT_EQ(read(path), QByteArray("1;V3:[>R$0,00<]:-[6](Dedu\xE7\xF5"
                                     "es das Receitas (d));\r\nn\xE3o;\r\n"));
}

TEST(ImportFile, EmptyFileAndFailureNamingTheFile)
{
    QTemporaryDir dir;
    const QString empty = dir.path() + QStringLiteral("/vazio.IMPT");
    ImportFile(empty).close();
    EXPECT_TRUE(QFile::exists(empty));
    EXPECT_EQ(QFile(empty).size(), 0);

    const QString missing = dir.path() + QStringLiteral("/nao/existe/arquivo.IMPT");
    try {
        ImportFile arquivo(missing);
        FAIL() << "no error";
    } catch (const FileError &error) {
        EXPECT_TRUE(error.message().contains(missing)) << error.message().toStdString();
    }
}

QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// The collector imports whatever ".IMPT" it finds: from the moment the new
// file is begun, last week's file of that name is gone, and a file given up
// half-way leaves nothing under the name.
TEST(ImportFile, EarlierFileOfTheNameIsDeletedBeforeTheNewOneIsMade)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/receita.IMPT");
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("last week's file\r\n");
    }
    {
        ImportFile arquivo(path);
        EXPECT_FALSE(QFile::exists(path));
        arquivo.writeLine({QStringLiteral("1")});
    }
    EXPECT_TRUE(entries(dir.path()).isEmpty()) << entries(dir.path()).join(QLatin1Char(' ')).toStdString();
}

// An earlier file that cannot be deleted stops the writing with the reason,
// and never receives a line of the new run.
TEST(ImportFile, EarlierFileThatCannotBeDeletedStopsBeforeAnyLine)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/receita.IMPT");
    const QByteArray earlier = "last week's file\r\n";
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(earlier);
    }
    {
        ReadOnlyFolder folder(dir.path());
        ASSERT_FALSE(folder.writable());
        try {
            ImportFile arquivo(path);
            arquivo.writeLine({QStringLiteral("1")});
            arquivo.close();
            ADD_FAILURE() << "no error";
        } catch (const FileError &error) {
            EXPECT_EQ(error.message(),
                      QStringLiteral("Não foi possível apagar o arquivo \"%1\": permissão negada.").arg(path));
        }
    }
    EXPECT_EQ(read(path), earlier);
    EXPECT_EQ(entries(dir.path()), QStringList{QStringLiteral("receita.IMPT")});
}

void replace(const BimonthlyFixture &f, const QString &name, const QByteArray &bytes)
{
    QFile file(f.output() + name);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(bytes);
}

// The disk fills up while the first expense file is written, in a run that
// replaces the files of an earlier one: the revenue file written before stays
// whole, the name of the file that failed holds no file at all (neither the
// earlier one nor a part of the new one), and the later ones are untouched.
TEST(ImportFileRun, FullDiskInTheMiddleOfAFileLeavesNoFileUnderItsName)
{
    BimonthlyFixture f;
    f.openModule();
    BimonthlyRun run(f);
    ASSERT_EQ(run.go(), QStringList{QStringLiteral("Arquivos Gerados Com Sucesso!")});
    const QStringList written = f.outputFiles();
    const QByteArray earlier = "earlier run\r\n";
    replace(f, BimonthlyRun::name(Impt::revenue), earlier);
    replace(f, BimonthlyRun::name(Impt::expense(3, 12)), earlier);

    // Once the revenue file has been replaced, no file can grow past 400 bytes (the 3_12 file has 596).
    std::optional<FileSizeLimit> full;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!full && f.outputFile(BimonthlyRun::name(Impt::revenue)) != earlier)
            full.emplace(400);
    });
    watch.start(0);
    const QStringList boxes = run.go();
    full.reset();
    watch.stop();

    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0], QStringLiteral("Ocorreram Problemas...\rNão foi possível gravar o arquivo \"%1\": o arquivo "
                                       "passou do tamanho máximo permitido.")
                            .arg(f.output() + BimonthlyRun::name(Impt::expense(3, 12))));
    EXPECT_EQ(f.outputFile(BimonthlyRun::name(Impt::revenue)),
              BimonthlyFixture::golden(QStringLiteral("b1/receita.IMPT")));
    EXPECT_FALSE(QFile::exists(f.output() + BimonthlyRun::name(Impt::expense(3, 12))));
    for (const auto &[source, subFunction, golden] :
         {std::tuple{4, 12, "b1/4_12.IMPT"}, std::tuple{5, 11, "b1/5_11.IMPT"}}) {
        SCOPED_TRACE(golden);
        EXPECT_EQ(f.outputFile(BimonthlyRun::name(Impt::expense(source, subFunction))),
                  BimonthlyFixture::golden(QLatin1String(golden)));
    }
    QStringList left = written;
    left.removeOne(BimonthlyRun::name(Impt::expense(3, 12)));
    EXPECT_EQ(entries(f.output()), left);
}

// An earlier file that cannot be deleted stops the run with the reason, in the
// box of the run's errors; it and the files after it keep what they held.
TEST(ImportFileRun, EarlierFileThatCannotBeDeletedStopsTheRunWithTheReason)
{
    BimonthlyFixture f;
    f.openModule();
    BimonthlyRun run(f);
    ASSERT_EQ(run.go(), QStringList{QStringLiteral("Arquivos Gerados Com Sucesso!")});
    const QByteArray earlier = "earlier run\r\n";
    replace(f, BimonthlyRun::name(Impt::revenue), earlier);
    const QStringList written = entries(f.output());
    // Threads started while the folder is read-only could not attach to the databases.
    run.module.readsSideBySide = false;
    QStringList boxes;
    {
        ReadOnlyFolder folder(f.output());
        ASSERT_FALSE(folder.writable());
        boxes = run.go();
    }
    EXPECT_EQ(boxes, QStringList{QStringLiteral("Ocorreram Problemas...\rNão foi possível apagar o arquivo \"%1\": "
                                                "permissão negada.")
                                     .arg(f.output() + BimonthlyRun::name(Impt::revenue))});
    EXPECT_EQ(f.outputFile(BimonthlyRun::name(Impt::revenue)), earlier);
    EXPECT_EQ(f.outputFile(BimonthlyRun::name(Impt::expense(4, 12))),
              BimonthlyFixture::golden(QStringLiteral("b1/4_12.IMPT")));
    EXPECT_EQ(entries(f.output()), written);
}

// Messages show the file as this machine names it, whatever separators the folder text has.
TEST(ImportFileRun, FailureNamesTheFileAsTheFileSystemDoes)
{
    BimonthlyFixture f;
    f.openModule();
    BimonthlyRun run(f);
    const QString typed = f.output().chopped(1) + QStringLiteral("\\falta\\");
    run.module.CAMINHO_ARQUIVO = typed;
    EXPECT_EQ(run.go(),
              QStringList{QStringLiteral("Ocorreram Problemas...\rNão foi possível criar o arquivo \"%1falta/%2\": a "
                                         "pasta não existe.")
                              .arg(f.output(), BimonthlyRun::name(Impt::revenue))});
    EXPECT_TRUE(f.outputFiles().isEmpty());
}

} // namespace
