/*
 * Tests ReportOutput's outputs for a printed report (PDF, spreadsheet, e-mail, printer and
 * proposed file names) and the ReportPreviewDialog built on them. printSample runs the shared
 * expense report through ImprimeRelatorio and keeps the document and house settings the presenter
 * received, so every output starts from what the preview would show. Written files are inspected
 * with external tools through the test support. RecordingDesktop, RecordingMessageService and
 * queued modal answers stand in for the desktop, the message boxes and the file dialogs. The
 * full-disk cases cap the file size or lock the folder to make a save fail partway.
 */
#include <optional>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "ReportTestSupport.h"
#include "report/SampleReports.h"
#include "platform/FileError.h"
#include "report/gui/ImprimeRelatorio.h"
#include "report/gui/ReportOutlineTree.h"
#include "report/gui/ReportOutput.h"
#include "report/gui/ReportPagesView.h"
#include "report/gui/ReportPreviewDialog.h"
#include "report/gui/ReportThumbnailsView.h"
#include "platform/RecentFolders.h"
#include "support/CaseName.h"
#include "support/InstalledRecentFolders.h"
#include "support/FileDialogAnswer.h"
#include "support/FileSizeLimit.h"
#include "support/ModalAnswer.h"
#include "support/ReadOnlyFolder.h"
#include "support/RecordingMessageService.h"

namespace {
// The author the house settings write into PDF and spreadsheet metadata.
const QString kHouse = QStringLiteral("Varandel Sociedade Civil Ltda. - Software");

// The sample report as the preview receives it, with the house settings.
struct Printed
{
    ReportDocument document;
    ReportSettings settings;
};

// The presenter records only while it is alive, so the document and settings are copied out before
// it goes. value(0) returns defaults if nothing was shown.
Printed printSample(int rowsPerGroup)
{
    RecordingReportPresenter presenter;
    SampleExpenseReport sample = sampleExpenseReport(rowsPerGroup);
    ImprimeRelatorio(sample.report);
    return {presenter.documents.value(0), presenter.settings.value(0)};
}

// Returns the first QAction under the window whose text matches exactly, or nullptr if none does.
// Callers trigger the result directly, so the text must be an exact match.
QAction *action(QWidget &window, const QString &text)
{
    for (QAction *candidate : window.findChildren<QAction *>())
        if (candidate->text() == text)
            return candidate;
    return nullptr;
}

// unzip -p writes a single archive member to standard output, which comes back as text for
// substring checks.
QString unzipped(const QString &archive, const QString &member)
{
    return runTool(QStringLiteral("unzip"), {QStringLiteral("-p"), archive, member});
}
}

TEST(ReportOutput, PdfCarriesTheAuthorThePdfAClaimAndTheTextsInOrder)
{
    // 40 rows per group makes 160 rows, enough for several pages.
    const Printed printed = printSample(40);
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("despesas.pdf"));
    ReportOutput(printed.document, printed.settings).saveToFile(pdf);
    keepSample(pdf);

    const QString info = pdfInfo(pdf);
    // The info output pads the field name, so the author must follow that exact padding.
    EXPECT_TRUE(info.contains(QStringLiteral("Author:         ") + u' ' + kHouse)) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("Title:           Despesas"))) << info.toStdString();
    EXPECT_EQ(pdfPages(pdf), printed.document.pageCount());
    const QString xmp = pdfInfo(pdf, true);
    // pdfaid:part="1" in the XMP metadata is the PDF/A-1 claim, which the pdfA house setting asks
    // for.
    EXPECT_TRUE(xmp.contains(QStringLiteral("pdfaid:part=\"1\""))) << xmp.toStdString();
    EXPECT_TRUE(xmp.contains(QStringLiteral("<rdf:li>") + kHouse + QStringLiteral("</rdf:li>")));

    const QString text = pdfText(pdf);
    // Pages are split on form feeds. Each page must show its number and the real total, for
    // example "Página 2 de 4" in a four-page document.
    const QStringList pages = text.split(u'\f');
    const int count = printed.document.pageCount();
    for (int i = 0; i < count; ++i)
        EXPECT_TRUE(pages.value(i).contains(QStringLiteral("Página %1 de %2").arg(i + 1).arg(count))) << i;
    // These texts must appear in this order: entity; source 1.001 with its look-ahead total
    // -180,00 (80 rows × -2.25); subfunction 301 with -90,00 (40 rows); the first and last rows;
    // then the grand totals -360,00 and 240,00. Each search starts at last + 1, and last keeps the
    // maximum, so a missing text (-1) fails once without resetting the order check.
    qsizetype last = -1;
    for (const QString &wanted :
         {QStringLiteral("PREFEITURA MUNICIPAL DE SÃO JOÃO"), QStringLiteral("1.001"), QStringLiteral("-180,00"),
          QStringLiteral("301"), QStringLiteral("-90,00"), QStringLiteral("Material de consumo 1.001/301/0"),
          QStringLiteral("Material de consumo 1.002/302/39"), QStringLiteral("TOTAL GERAL"), QStringLiteral("-360,00"),
          QStringLiteral("240,00")}) {
        const qsizetype at = text.indexOf(wanted, last + 1);
        EXPECT_GT(at, last) << wanted.toStdString();
        last = std::max(last, at);
    }
}

TEST(ReportOutput, UnwritablePdfRaisesAFileErrorNamingTheFile)
{
    const Printed printed = printSample(1);
    try {
        ReportOutput(printed.document, printed.settings).savePdf(QStringLiteral("/nao/existe/relatorio.pdf"));
        // Reached only if savePdf returned without throwing.
        FAIL() << "no error";
    } catch (const FileError &error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("/nao/existe/relatorio.pdf")));
    }
}

namespace {

// Where a save over last month's file stops: the disk fills up at a size
// measured from the whole files, or the folder takes no new file.
enum class Stop { HalfThePdf, HalfThePackage, PackageAndAHalf, ReadOnlyFolder };

// reason is the expected message after "Não foi possível ", with %1 standing for the saved path.
struct FullDiskCase
{
    const char *name;
    const char *file;
    Stop stop;
    const char *reason;
};

const FullDiskCase kFullDiskCases[] = {
    {"PDF cut in the middle", "despesas.pdf", Stop::HalfThePdf,
     "gravar o arquivo \"%1\": o arquivo passou do tamanho máximo permitido."},
    {"spreadsheet package cut in the middle", "despesas.xlsx", Stop::HalfThePackage,
     "gravar o arquivo \"%1\": o arquivo passou do tamanho máximo permitido."},
    // The spreadsheet library does not see that its scratch part was cut.
    {"spreadsheet part cut while the package still fits", "despesas.xlsx", Stop::PackageAndAHalf,
     "gravar o arquivo \"%1\": a planilha ficou incompleta na pasta temporária do sistema; "
     "verifique se há espaço livre em disco."},
    {"PDF in a read-only folder", "despesas.pdf", Stop::ReadOnlyFolder, "criar o arquivo \"%1\": permissão negada."},
    {"spreadsheet in a read-only folder", "despesas.xlsx", Stop::ReadOnlyFolder,
     "criar o arquivo \"%1\": permissão negada."},
};

class ReportOutputFullDiskTest : public ::testing::TestWithParam<FullDiskCase>
{
};

// A disk that fills up while a report is saved over last month's file, or a
// folder that takes no new file: that file stays as it was, no partial or
// temporary file is left beside it, and the reason is the system's, in
// Portuguese, never the libraries' own text.
TEST_P(ReportOutputFullDiskTest, SavingOverAnExistingFileOnAFullDiskOrInAReadOnlyFolderKeepsIt)
{
    // Each case saves over an existing file, either under a size cap derived from whole saves or
    // in a folder made read-only.
    const FullDiskCase &c = GetParam();
    RecordingDesktop desktop;
    const Printed printed = printSample(40);
    const ReportOutput output(printed.document, printed.settings);
    // Whole saves in a separate folder measure the sizes that the limits are derived from.
    QTemporaryDir measure;
    const QString pdfWhole = measure.filePath(QStringLiteral("inteiro.pdf"));
    const QString xlsxWhole = measure.filePath(QStringLiteral("inteiro.xlsx"));
    output.saveToFile(pdfWhole);
    // This spreadsheet save is also the one RecordingDesktop records as opened, which the last
    // check relies on.
    output.saveToFile(xlsxWhole);
    const qint64 pdfSize = QFileInfo(pdfWhole).size();
    const qint64 xlsxSize = QFileInfo(xlsxWhole).size();
    // The sheet's own part, before compression, is several times the package.
    const QRegularExpressionMatch sheet =
        QRegularExpression(QStringLiteral("(\\d+)\\s+\\S+\\s+\\S+\\s+xl/worksheets/sheet1\\.xml"))
            .match(runTool(QStringLiteral("unzip"), {QStringLiteral("-l"), xlsxWhole}));
    // The regex reads the uncompressed-size column of the sheet1.xml line in unzip -l's listing.
    ASSERT_TRUE(sheet.hasMatch());
    // The sheet part must be larger than twice the package. Then a limit of 1.5 × package lets the
    // finished package fit but cuts the scratch part, which is the PackageAndAHalf case.
    ASSERT_GT(sheet.captured(1).toLongLong(), 2 * xlsxSize);
    // Indexed by the Stop value, so this array must follow the enum's order. For example, a
    // 60000-byte PDF gives HalfThePdf a 30000-byte limit. ReadOnlyFolder maps to 0, which selects
    // the read-only branch below.
    const qint64 limits[] = {pdfSize / 2, xlsxSize / 2, xlsxSize + (xlsxSize / 2), 0};
    const qint64 limit = limits[static_cast<int>(c.stop)]; // none: the folder is read-only instead

    QTemporaryDir folder;
    const QString path = folder.filePath(QString::fromLatin1(c.file));
    // The earlier content the failing save must leave untouched, byte for byte.
    const QByteArray earlier("last month's report\n");
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write(earlier);
    old.close();

    QString message;
    try {
        // Both guards exist only inside the try block. Unwinding lifts the size cap or the
        // read-only folder before the catch runs, so the checks below can read and list the folder
        // normally.
        std::optional<FileSizeLimit> full;
        std::optional<ReadOnlyFolder> readOnly;
        if (limit > 0)
            full.emplace(rlim_t(limit));
        else
            readOnly.emplace(folder.path());
        output.saveToFile(path);
    } catch (const FileError &error) {
        message = error.message();
    }
    // If the save unexpectedly succeeds, message stays empty and this comparison fails.
    EXPECT_EQ(message, QStringLiteral("Não foi possível ") + QString::fromUtf8(c.reason).arg(path));
    QFile kept(path);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), earlier);
    // Hidden files are listed too, so a leftover dot-named temporary file would also be caught.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QString::fromLatin1(c.file)});
    EXPECT_EQ(desktop.opened, QStringList{xlsxWhole}) << "only the whole spreadsheet is opened";
}

INSTANTIATE_TEST_SUITE_P(, ReportOutputFullDiskTest, ::testing::ValuesIn(kFullDiskCases), NameOfCase());

} // namespace

TEST(ReportOutput, SpreadsheetHoldsTextsNumbersAndTheLogoButNoLinesAndIsOpened)
{
    RecordingDesktop desktop;
    // 2 rows per group makes 8 rows on one page, with a grand EMPENHADO total of 8 × -2.25 = -18.
    const Printed printed = printSample(2);
    QTemporaryDir folder;
    const QString xlsx = folder.filePath(QStringLiteral("despesas.xlsx"));
    ReportOutput(printed.document, printed.settings).saveToFile(xlsx);
    keepSample(xlsx);

    // The file is opened after export because the house settings turn that on.
    EXPECT_EQ(desktop.opened, QStringList{xlsx});
    const QString strings = unzipped(xlsx, QStringLiteral("xl/sharedStrings.xml"));
    for (const QString &wanted : {QStringLiteral("PREFEITURA MUNICIPAL DE SÃO JOÃO"), QStringLiteral("TOTAL GERAL"),
                                  QStringLiteral("Material de consumo 1.002/302/1"), QStringLiteral("Página 1 de 1")})
        EXPECT_TRUE(strings.contains(wanted)) << wanted.toStdString();
    const QString sheet = unzipped(xlsx, QStringLiteral("xl/worksheets/sheet1.xml"));
    EXPECT_TRUE(sheet.contains(QStringLiteral("<v>-18</v>"))) << "grand total of EMPENHADO as a number";
    EXPECT_TRUE(sheet.contains(QStringLiteral("<drawing ")));
    const QString styles = unzipped(xlsx, QStringLiteral("xl/styles.xml"));
    EXPECT_TRUE(styles.contains(QStringLiteral("formatCode=\"#,0.00;-#,0.00\"")));
    const QString drawing = unzipped(xlsx, QStringLiteral("xl/drawings/drawing1.xml"));
    // Exactly one picture, the logo; rules and shaded bars do not become drawing shapes.
    EXPECT_EQ(drawing.count(QStringLiteral("<xdr:pic>")), 1);
    EXPECT_FALSE(drawing.contains(QStringLiteral("<xdr:sp>")));
}

// The sheet and the document properties speak of the report and of this
// program, not of the spreadsheet library's defaults.
namespace {

struct SheetNameCase
{
    const char *name;
    QString title;
    QString sheet;
};

// The characters [ ] / : ? each become '-', as the second case shows. The third case keeps the
// title's first 30 characters, and an empty title falls back to "Relatório".
const SheetNameCase kReportSheetNameCases[] = {
    {"the report's title", QStringLiteral("Despesas"), QStringLiteral("Despesas")},
    {"characters a sheet name cannot hold", QStringLiteral("Receita [1º/2º] : Bimestres?"),
     QStringLiteral("Receita -1º-2º- - Bimestres-")},
    {"longer than a sheet name", QStringLiteral("Relatório SIOPS - Despesa - 6º Bimestre de 2019"),
     QStringLiteral("Relatório SIOPS - Despesa - 6º")},
    {"no title", QString(), QStringLiteral("Relatório")},
};

class ReportSheetNameTest : public ::testing::TestWithParam<SheetNameCase>
{
};

TEST_P(ReportSheetNameTest, SpreadsheetIsNamedAfterTheReportAndThisProgram)
{
    RecordingDesktop desktop;
    Printed printed = printSample(2);
    QTemporaryDir folder;
    const SheetNameCase &c = GetParam();
    // Only the document title changes; everything else is the printed sample.
    printed.document.title = c.title;
    const QString xlsx = folder.filePath(QStringLiteral("planilha.xlsx"));
    ReportOutput(printed.document, printed.settings).saveToFile(xlsx);
    EXPECT_FALSE(runTool(QStringLiteral("unzip"), {QStringLiteral("-tq"), xlsx}).isEmpty()) << "a sound package";
    // The expected name is HTML-escaped because it is matched inside workbook.xml.
    EXPECT_TRUE(unzipped(xlsx, QStringLiteral("xl/workbook.xml"))
                    .contains(QStringLiteral("<sheet name=\"%1\"").arg(c.sheet.toHtmlEscaped())));
    const QString application = unzipped(xlsx, QStringLiteral("docProps/app.xml"));
    EXPECT_TRUE(application.contains(QStringLiteral("<Application>MERU 8.0</Application>")))
        << application.toStdString();
    EXPECT_FALSE(application.contains(QStringLiteral("Microsoft")));
    EXPECT_TRUE(unzipped(xlsx, QStringLiteral("docProps/core.xml"))
                    .contains(QStringLiteral("<dc:creator>") + kHouse + QStringLiteral("</dc:creator>")));
    EXPECT_TRUE(unzipped(xlsx, QStringLiteral("xl/sharedStrings.xml")).contains(QStringLiteral("TOTAL GERAL")));
}

INSTANTIATE_TEST_SUITE_P(, ReportSheetNameTest, ::testing::ValuesIn(kReportSheetNameCases), NameOfCase());

} // namespace

TEST(ReportOutput, EmailAttachesThePdf)
{
    RecordingDesktop desktop;
    const Printed printed = printSample(1);
    // sendByEmail writes the PDF and returns its path; desktop.mails records each mail's subject
    // and attachment.
    const QString attachment = ReportOutput(printed.document, printed.settings).sendByEmail();
    ASSERT_EQ(desktop.mails.size(), 1);
    EXPECT_EQ(desktop.mails[0], (QStringList{QStringLiteral("Despesas"), attachment}));
    EXPECT_TRUE(attachment.endsWith(QStringLiteral("/Despesas.pdf")));
    EXPECT_TRUE(pdfInfo(attachment).contains(kHouse));
    // The test removes the attachment file it caused to be written.
    QFile::remove(attachment);
}

namespace {

struct ProposedNameCase
{
    const char *name;
    QString defaultName;
    QString title;
    FileFormat format;
    QString proposed;
};

// defaultFileName takes precedence over the title, and its extension gives way to the format's:
// Relacionamento.pdf becomes Relacionamento.xlsx. A name without an extension gets one appended.
// Characters a file name cannot hold each become '-', so in the fifth case "<b>?*|\" ends as
// "-b-----".
const ProposedNameCase kReportProposedNameCases[] = {
    {"the settings' name", QStringLiteral("Relacionamento.pdf"), QStringLiteral("Relação"), FileFormat::Pdf,
     QStringLiteral("Relacionamento.pdf")},
    {"the settings' name as a spreadsheet", QStringLiteral("Relacionamento.pdf"), QString(), FileFormat::Spreadsheet,
     QStringLiteral("Relacionamento.xlsx")},
    {"a name and its bimester", QStringLiteral("Relatório SIOPS - Despesa - 3º Bimestre de 2019"), QString(),
     FileFormat::Pdf, QStringLiteral("Relatório SIOPS - Despesa - 3º Bimestre de 2019.pdf")},
    {"the title", QString(), QStringLiteral("Relatório de Inconsistência"), FileFormat::Spreadsheet,
     QStringLiteral("Relatório de Inconsistência.xlsx")},
    {"what a file name cannot hold", QString(), QStringLiteral("Receita 1/2: \"A\" <b>?*|\\"), FileFormat::Pdf,
     QStringLiteral("Receita 1-2- -A- -b-----.pdf")},
    {"neither", QString(), QString(), FileFormat::Pdf, QStringLiteral("Relatório.pdf")},
};

class ReportProposedNameTest : public ::testing::TestWithParam<ProposedNameCase>
{
};

TEST_P(ReportProposedNameTest, TheProposedNameIsTheReportsInPortuguese)
{
    const Printed printed = printSample(1);

    const ProposedNameCase &c = GetParam();
    ReportDocument document = printed.document;
    ReportSettings settings = printed.settings;
    document.title = c.title;
    settings.defaultFileName = c.defaultName;
    // Only the proposed name is computed; no file is written.
    EXPECT_EQ(ReportOutput(document, settings).proposedFileName(c.format), c.proposed);
}

INSTANTIATE_TEST_SUITE_P(, ReportProposedNameTest, ::testing::ValuesIn(kReportProposedNameCases), NameOfCase());

} // namespace

TEST(ReportOutput, PrintingDrawsTheSamePages)
{
    const Printed printed = printSample(40);
    QTemporaryDir folder;
    // A high-resolution printer writing to PDF, so the printed pages can be counted like a saved
    // file.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.filePath(QStringLiteral("impresso.pdf")));
    ReportOutput(printed.document, printed.settings).print(printer);
    EXPECT_EQ(pdfPages(printer.outputFileName()), printed.document.pageCount());
    EXPECT_TRUE(pdfText(printer.outputFileName()).contains(QStringLiteral("TOTAL GERAL")));
}

TEST(ReportPreview, SearchFindsTextsAcrossPagesAndSaysWhenThereIsNone)
{
    // The message service is shared between tests, so it is cleared before and after this one.
    RecordingMessageService::current().clear();
    const Printed printed = printSample(40);
    ReportPreviewDialog preview(printed.document, printed.settings);
    // The lower-case query matches "TOTAL GERAL", so case does not matter; the grand total sits on
    // the last page.
    ASSERT_TRUE(preview.findText(QStringLiteral("total geral")));
    EXPECT_EQ(preview.pagesView()->foundPage(), printed.document.pageCount() - 1);
    // A later search can land on an earlier page: the first row is on page 0.
    ASSERT_TRUE(preview.findText(QStringLiteral("1.001/301/0")));
    EXPECT_EQ(preview.pagesView()->foundPage(), 0);
    EXPECT_TRUE(RecordingMessageService::current().shown().empty());

    // A miss returns false and shows one message that quotes the query.
    EXPECT_FALSE(preview.findText(QStringLiteral("inexistente")));
    EXPECT_EQ(RecordingMessageService::current().texts(),
              QStringList{QStringLiteral("Texto \"inexistente\" não encontrado.")});
    RecordingMessageService::current().clear();
}

TEST(ReportPreview, OutlineThumbnailsAndZoomFollowTheSettings)
{
    // The house settings hide both side panes and fix zoom at 100%, so this test turns the panes
    // and page-width zoom on.
    Printed printed = printSample(40);
    printed.settings.outlineVisible = true;
    printed.settings.thumbnailsVisible = true;
    printed.settings.zoomMode = ZoomMode::PageWidth;
    ReportPreviewDialog preview(printed.document, printed.settings);
    preview.resize(1000, 700);
    preview.show();
    // Processing events lets the show and resize reach the layout and recompute the zoom.
    QCoreApplication::processEvents();

    // As wide as the window: the page and its gaps fill the viewport.
    const double fitted = preview.pagesView()->zoom();
    EXPECT_NE(fitted, 1.0);
    preview.resize(1200, 700);
    QCoreApplication::processEvents();
    EXPECT_GT(preview.pagesView()->zoom(), fitted) << "the page width follows the window";
    // A chosen percentage ends page-width mode, so the next resize keeps the zoom at 1.0.
    preview.zoomToPercent(100);
    EXPECT_DOUBLE_EQ(preview.pagesView()->zoom(), 1.0);
    preview.resize(1000, 700);
    QCoreApplication::processEvents();
    EXPECT_DOUBLE_EQ(preview.pagesView()->zoom(), 1.0) << "a chosen percentage stays";

    // One thumbnail per page; one outline node per page holding its group headers.
    ASSERT_NE(preview.thumbnailsView(), nullptr);
    EXPECT_EQ(preview.thumbnailsView()->count(), printed.document.pageCount());
    ASSERT_NE(preview.outlineTree(), nullptr);
    ASSERT_EQ(preview.outlineTree()->topLevelItemCount(), printed.document.pageCount());
    QTreeWidgetItem *first = preview.outlineTree()->topLevelItem(0);
    EXPECT_EQ(first->text(0), QStringLiteral("Página 1"));
    // Page 1 holds one group header, 1.001, with 301 nested under it.
    ASSERT_EQ(first->childCount(), 1);
    EXPECT_EQ(first->child(0)->text(0), QStringLiteral("1.001"));
    EXPECT_EQ(first->child(0)->child(0)->text(0), QStringLiteral("301"));

    // Picking the last page's thumbnail scrolls the pages to it.
    auto *scroll = preview.findChild<QScrollArea *>();
    ASSERT_NE(scroll, nullptr);
    // Selecting the last thumbnail scrolls to that page's top, capped at the scroll bar's maximum
    // when the view cannot scroll that far.
    preview.thumbnailsView()->setCurrentRow(printed.document.pageCount() - 1);
    EXPECT_EQ(scroll->verticalScrollBar()->value(),
              std::min(scroll->verticalScrollBar()->maximum(),
                       preview.pagesView()->pointOf(printed.document.pageCount() - 1, 0.0).y()));
    EXPECT_GT(scroll->verticalScrollBar()->value(), 0);
    preview.thumbnailsView()->viewport()->grab(); // paints the thumbnails in view without failing
}

// "Salvar..." proposes the report's own name, in the folder where the last
// report file was saved; "Exportar Planilha..." the same name as a spreadsheet.
TEST(ReportPreview, SavingProposesTheReportsNameWhereTheLastReportWent)
{
    QTemporaryDir folder;
    // The recent folders live in an INI file inside the temporary folder and are installed only
    // while installed is alive.
    RecentFolders folders(folder.filePath(QStringLiteral("SIOPS_PASTAS.INI")));
    const InstalledRecentFolders installed(folders);
    RecordingDesktop desktop;
    RecordingMessageService::current().clear();
    Printed printed = printSample(2);
    printed.settings.defaultFileName = QStringLiteral("Relatório SIOPS - Despesa - 3º Bimestre de 2019");
    ReportPreviewDialog preview(printed.document, printed.settings);
    const QString chosen = folder.filePath(QStringLiteral("bimestre 3"));
    QDir().mkpath(chosen);

    struct Seen
    {
        QString folder, name;
    };
    // Queues an answer for the next file dialog: it records the folder and proposed name the
    // dialog opened with, then types path and accepts.
    const auto answer = [](Seen &seen, const QString &path) {
        answerModal<QFileDialog>([&seen, path](QFileDialog &dialog) {
            seen.folder = dialog.directory().absolutePath();
            seen.name = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->text();
            typeAndAccept(dialog, path);
        });
    };
    Seen save, spreadsheet;
    // Saving into chosen makes it the last report folder, so the export dialog that follows opens
    // there.
    answer(save, chosen + QStringLiteral("/Relatório SIOPS - Despesa - 3º Bimestre de 2019.pdf"));
    action(preview, QStringLiteral("Salvar..."))->trigger();
    // Only a bare name is typed: the export adds .xlsx, writes into the dialog's folder (chosen)
    // and opens the file.
    answer(spreadsheet, QStringLiteral("planilha"));
    action(preview, QStringLiteral("Exportar Planilha..."))->trigger();

    EXPECT_EQ(save.name, QStringLiteral("Relatório SIOPS - Despesa - 3º Bimestre de 2019.pdf"));
    EXPECT_EQ(spreadsheet.name, QStringLiteral("Relatório SIOPS - Despesa - 3º Bimestre de 2019.xlsx"));
    EXPECT_EQ(spreadsheet.folder, chosen);
    EXPECT_TRUE(QFileInfo::exists(chosen + QStringLiteral("/Relatório SIOPS - Despesa - 3º Bimestre de 2019.pdf")));
    EXPECT_EQ(desktop.opened, QStringList{chosen + QStringLiteral("/planilha.xlsx")});
    EXPECT_EQ(RecordingMessageService::current().texts(), QStringList());
}

// A machine without a program for spreadsheets or a mail client: the user is
// told in Portuguese what is missing, and the file written stays.
TEST(ReportPreview, WithoutAProgramToOpenOrMailTheUserIsToldAndTheFileStays)
{
    QTemporaryDir folder;
    RecentFolders folders(folder.filePath(QStringLiteral("SIOPS_PASTAS.INI")));
    const InstalledRecentFolders installed(folders);
    RecordingDesktop desktop;
    // With no programs available, opening and mailing fail as they would on a machine without a
    // spreadsheet program or mail client.
    desktop.hasPrograms = false;
    RecordingMessageService &messages = RecordingMessageService::current();
    messages.clear();
    const Printed printed = printSample(2);
    ReportPreviewDialog preview(printed.document, printed.settings);

    const QString xlsx = folder.filePath(QStringLiteral("despesas.xlsx"));
    // Only the export opens a file dialog; the e-mail action needs no answer.
    answerModal<QFileDialog>([&](QFileDialog &dialog) { typeAndAccept(dialog, xlsx); });
    action(preview, QStringLiteral("Exportar Planilha..."))->trigger();
    action(preview, QStringLiteral("E-mail"))->trigger();

    ASSERT_EQ(messages.shown().size(), 2u);
    EXPECT_EQ(messages.shown()[0].text,
              QStringLiteral("A planilha \"%1\" foi gravada, mas não foi possível abri-la: não há neste computador um "
                             "programa para planilhas (arquivos .xlsx).")
                  .arg(xlsx));
    EXPECT_TRUE(QFileInfo::exists(xlsx));
    const QRegularExpressionMatch mail =
        QRegularExpression(QStringLiteral("^Não foi possível enviar o relatório por e-mail: não há neste computador um "
                                          "programa de e-mail configurado. O relatório foi gravado em \"(.+)\".$"))
            .match(messages.shown()[1].text);
    ASSERT_TRUE(mail.hasMatch()) << messages.shown()[1].text.toStdString();
    // The mail error names where the PDF was written; the test checks that the file is a real PDF
    // and then removes its folder.
    EXPECT_TRUE(mail.captured(1).endsWith(QStringLiteral("/Despesas.pdf")));
    EXPECT_GT(pdfPages(mail.captured(1)), 0);
    QDir(QFileInfo(mail.captured(1)).path()).removeRecursively();
    // Both message boxes are error boxes owned by the preview.
    for (const MessageRequest &box : messages.shown()) {
        EXPECT_EQ(box.caption, QStringLiteral("Erro"));
        EXPECT_EQ(box.owner, &preview);
    }
    EXPECT_TRUE(desktop.opened.isEmpty());
    EXPECT_TRUE(desktop.mails.isEmpty());
    messages.clear();
}

TEST(ReportPreview, SidePanesStayHiddenUnlessAsked)
{
    const Printed printed = printSample(2);
    ReportPreviewDialog preview(printed.document, printed.settings);
    // With the house settings from ImprimeRelatorio there is no outline and no thumbnail pane, and
    // zoom is 100%.
    EXPECT_EQ(preview.outlineTree(), nullptr);
    EXPECT_EQ(preview.thumbnailsView(), nullptr);
    EXPECT_DOUBLE_EQ(preview.pagesView()->zoom(), 1.0);
}
