/*
 * Checks ZipArchive against a real spreadsheet package. samplePackage writes a sample expense
 * report to an .xlsx through the recording presenter and XlsxReportWriter, then reads its bytes
 * back. One test replaces a member and checks that the names, the other members and an external
 * unzip test all stay sound. The parameterized damage cases check that empty, foreign, cut or
 * altered bytes never yield the sheet member.
 */
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "ReportTestSupport.h"
#include "report/SampleReports.h"
#include "report/gui/ImprimeRelatorio.h"
#include "report/XlsxReportWriter.h"
#include "report/ZipArchive.h"
#include "support/CaseName.h"

namespace {
// A spreadsheet package as the writer makes it.
QByteArray samplePackage()
{
    RecordingReportPresenter presenter;
    SampleExpenseReport sample = sampleExpenseReport(3);
    ImprimeRelatorio(sample.report);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("amostra.xlsx"));
    // QList::value gives a default document and settings if nothing was presented, so the writer
    // still runs.
    XlsxReportWriter::write(presenter.documents.value(0), presenter.settings.value(0), path);
    QFile file(path);
    // An unreadable file gives empty bytes, which the tests' validity asserts then catch.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
}

TEST(ZipArchive, ReplacingAMemberKeepsTheOthersAndASoundArchive)
{
    const QByteArray original = samplePackage();
    ZipArchive zip(original);
    ASSERT_TRUE(zip.isValid());
    const QStringList names = zip.names();
    ASSERT_TRUE(names.contains(QStringLiteral("docProps/app.xml")));
    ASSERT_TRUE(names.contains(QStringLiteral("xl/worksheets/sheet1.xml")));
    const QByteArray sheet = zip.member(QStringLiteral("xl/worksheets/sheet1.xml")).value_or(QByteArray());
    ASSERT_FALSE(sheet.isEmpty());

    const QByteArray content = QByteArray("<Properties>") + QByteArray(5000, 'x') + "</Properties>";
    EXPECT_TRUE(zip.replace(QStringLiteral("docProps/app.xml"), content));
    // Replacing a name the archive lacks returns false; the checks that follow confirm the names
    // and members are unchanged.
    EXPECT_FALSE(zip.replace(QStringLiteral("não/existe.xml"), content));
    ASSERT_TRUE(zip.isValid());
    EXPECT_EQ(zip.names(), names);
    EXPECT_EQ(zip.member(QStringLiteral("docProps/app.xml")), content);
    EXPECT_EQ(zip.member(QStringLiteral("xl/worksheets/sheet1.xml")), sheet);

    QTemporaryDir folder;
    QFile written(folder.filePath(QStringLiteral("trocado.xlsx")));
    ASSERT_TRUE(written.open(QIODevice::WriteOnly));
    written.write(zip.bytes());
    written.close();
    // runTool returns empty on a nonzero exit, so any output here means unzip found the archive
    // sound.
    EXPECT_FALSE(runTool(QStringLiteral("unzip"), {QStringLiteral("-tq"), written.fileName()}).isEmpty());
}

namespace {

// What a cut or damaged package reads as: never as a whole one.
struct DamageCase
{
    const char *name;
    QByteArray bytes;
    bool valid;
};

std::vector<DamageCase> damageCases()
{
    const QByteArray original = samplePackage();
    const QString sheet = QStringLiteral("xl/worksheets/sheet1.xml");
    // Offset 10 bytes past the first occurrence of the sheet's name in the raw bytes; indexOf
    // returns -1 if the name is missing, which would move the offset.
    const qsizetype sheetData = original.indexOf(sheet.toLatin1()) + sheet.size() + 10;

    QByteArray flipped = original;
    // Inverting one byte's bits leaves the archive structure readable, so valid stays true, but
    // the sheet's contents no longer match.
    flipped[sheetData] = char(~flipped[sheetData]);
    return {
        {"empty", QByteArray(), false},
        {"not a zip", QByteArray(4096, 'x'), false},
        {"cut in the middle", original.left(original.size() / 2), false},
        {"the directory's end lost", original.chopped(1), false},
        {"a byte of the sheet changed", flipped, true},
    };
}

class ZipArchiveDamageTest : public ::testing::TestWithParam<DamageCase>
{
};

TEST_P(ZipArchiveDamageTest, DamagedArchivesAreNotTakenForWholeOnes)
{
    const QString sheet = QStringLiteral("xl/worksheets/sheet1.xml");
    const DamageCase &c = GetParam();
    const ZipArchive zip(c.bytes);
    EXPECT_EQ(zip.isValid(), c.valid);
    // Every case, including the still-valid flipped one, must refuse the sheet member.
    EXPECT_FALSE(zip.member(sheet).has_value());
}

INSTANTIATE_TEST_SUITE_P(, ZipArchiveDamageTest, ::testing::ValuesIn(damageCases()), NameOfCase());

} // namespace
