/*
 * Tests the bimonthly amount format and ArquivoImpt. Amounts get two decimals, the given separator
 * and no grouping. Each line is written in Windows-1252 with a ';' after every field and CRLF.
 * Closing with no lines leaves an empty file, and a path that cannot be created throws FileError
 * naming it.
 */
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/FileError.h"
#include "siops/export/ArquivoImpt.h"
#include "siops/export/LinhaBimestral.h"

namespace {

// If the file cannot be opened, readAll returns an empty array.
QByteArray read(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

TEST(LinhaBimestral, AmountsHaveTwoDecimalsAndTheGivenSeparator)
{
    struct Case
    {
        const char *name;
        QVariant amount;
        QString separator;
        QString expected;
    };
    const Case cases[] = {
        {"Brazilian", 1234.5, QStringLiteral(","), QStringLiteral("1234,50")},
        {"negative", -1234.5, QStringLiteral(","), QStringLiteral("-1234,50")},
        {"no thousands separator", 1234567.891, QStringLiteral(","), QStringLiteral("1234567,89")},
        {"null as zero", QVariant(), QStringLiteral(","), QStringLiteral("0,00")},
        {"negative zero", -0.0, QStringLiteral(","), QStringLiteral("0,00")},
        {"below one", 0.07, QStringLiteral("."), QStringLiteral("0.07")},
    };
    // SCOPED_TRACE adds the case name to any failure reported in this iteration.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LinhaBimestral::valor(c.amount, c.separator), c.expected);
    }
}

TEST(ArquivoImpt, WritesWindows1252LinesWithCrLfAndNoByteOrderMark)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/Orçadas.IMPT");
    {
        // The older, longer file must not survive or leave its tail after the new, shorter
        // content.
        QFile old(path);
        old.open(QIODevice::WriteOnly);
        old.write("an older and longer file that must go away\r\n");
    }
    ArquivoImpt arquivo(path);
    arquivo.escreveLinha({QStringLiteral("1"), QStringLiteral("V3:[>R$0,00<]:-[6](Deduções das Receitas (d))")});
    arquivo.escreveLinha({QStringLiteral("não")});
    arquivo.fecha();
    // The literal is split after \xF5 because a hex escape would otherwise also absorb the hex
    // digit "e" of "es".
    EXPECT_EQ(read(path), QByteArray("1;V3:[>R$0,00<]:-[6](Dedu\xE7\xF5" "es das Receitas (d));\r\nn\xE3o;\r\n"));
}

TEST(ArquivoImpt, EmptyFileAndFailureNamingTheFile)
{
    QTemporaryDir dir;
    const QString empty = dir.path() + QStringLiteral("/vazio.IMPT");
    // Constructing and closing with no lines leaves an existing 0-byte file.
    ArquivoImpt(empty).fecha();
    EXPECT_TRUE(QFile::exists(empty));
    EXPECT_EQ(QFile(empty).size(), 0);

    // The constructor must throw for a path under missing folders, with the path in the message.
    const QString missing = dir.path() + QStringLiteral("/nao/existe/arquivo.IMPT");
    try {
        ArquivoImpt arquivo(missing);
        FAIL() << "no error";
    } catch (const FileError &error) {
        EXPECT_TRUE(error.message().contains(missing)) << error.message().toStdString();
    }
}

} // namespace
