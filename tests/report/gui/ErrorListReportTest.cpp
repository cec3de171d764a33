/*
 * Tests the error-list report: its preview settings, how a memo of error lines is laid out across
 * pages, and the PDF written from the result. printErrorList builds the report for a fixed entity
 * and year and runs it through ImprimeRelatorio while a recording presenter is in scope. It
 * returns the single document that presenter caught. memoLines reads the detail band's texts back
 * in page order, so a test can compare the printed lines with the memo it passed in.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "ReportTestSupport.h"
#include "report/ErrorListReport.h"
#include "report/gui/ImprimeRelatorio.h"
#include "report/PdfReportWriter.h"

namespace {
// The report title, which every page must carry.
const QString kTitle = QStringLiteral("RELATORIO DE ERROS EXPORTAÇÃO SAGRES");

// The count check does not stop the test when it fails; value(0) then returns an empty document
// instead of reading out of range.
ReportDocument printErrorList(const QString &memo)
{
    RecordingReportPresenter presenter;
    Report report = errorListReport(QStringLiteral("PREFEITURA MUNICIPAL DE SÃO JOÃO"),
                                    QStringLiteral("RUA DAS FLORES, 100 - CENTRO"),
                                    QStringLiteral("01.234.567/0001-89"), QStringLiteral("2019"), memo);
    ImprimeRelatorio(report);
    EXPECT_EQ(presenter.documents.size(), 1);
    return presenter.documents.value(0);
}

QString errorLines(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("Linha %1: Conta 3.3.90.30 sem código SIOPS relacionado").arg(i, 3, 10, QChar(u'0'));
    return lines.join(QStringLiteral("\r\n"));
}

// Collects the texts of detalhe band items only, in page order and then item order, so the header
// and page-number texts are left out.
QStringList memoLines(const ReportDocument &document)
{
    QStringList lines;
    for (const ReportPage &page : document.pages)
        for (const PageItem &item : page.items)
            if (item.band == QStringLiteral("detalhe"))
                lines << item.text;
    return lines;
}
}

TEST(ErrorListReport, PreviewShowsThumbnailsButNotTheOutline)
{
    // Entity fields and memo are empty because the preview settings are fixed by the report
    // itself, not by its data.
    const Report report = errorListReport({}, {}, {}, QStringLiteral("2019"), {});
    EXPECT_TRUE(report.settings().thumbnailsVisible);
    EXPECT_FALSE(report.settings().outlineVisible);
    EXPECT_EQ(report.settings().zoomMode, ZoomMode::PageWidth);
}

TEST(ErrorListReport, EmptyMemoPrintsOnePageWithTheHeader)
{
    const ReportDocument document = printErrorList(QString());
    ASSERT_EQ(document.pageCount(), 1);
    // The first six page texts must be the header fields, the year line, the title and the page
    // number, in that order.
    EXPECT_EQ(document.pages[0].texts().mid(0, 6),
              (QStringList{"PREFEITURA MUNICIPAL DE SÃO JOÃO", "RUA DAS FLORES, 100 - CENTRO", "01.234.567/0001-89",
                           "Exercício: 2019", kTitle, "Página 1"}));
    // An empty memo still produces one detail line holding an empty string.
    EXPECT_EQ(memoLines(document), QStringList{QString()});

    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("erros.pdf"));
    // Written with default settings: the check is only that the one page and its header texts
    // reach the PDF.
    PdfReportWriter::write(document, ReportSettings(), pdf);
    EXPECT_EQ(pdfPages(pdf), 1);
    const QString text = pdfText(pdf);
    for (const QString &expected : {QStringLiteral("PREFEITURA MUNICIPAL DE SÃO JOÃO"),
                                    QStringLiteral("Exercício: 2019"), kTitle, QStringLiteral("Página 1")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString();
}

TEST(ErrorListReport, LongMemoRunsOverPagesWithEveryLineOnceAndThePageNumbers)
{
    const ReportDocument document = printErrorList(errorLines(300));
    const int count = document.pageCount();
    ASSERT_GE(count, 4);
    // Every memo line appears once and in its original order, so none is lost or repeated at a
    // page break.
    EXPECT_EQ(memoLines(document), errorLines(300).split(QStringLiteral("\r\n")));
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(i + 1);
        const QStringList texts = document.pages[i].texts();
        EXPECT_TRUE(texts.contains(kTitle));
        EXPECT_TRUE(texts.contains(QStringLiteral("Página %1").arg(i + 1)));
        // No item may extend below 297 - 6.35 on the page; the 0.001 absorbs floating-point
        // rounding in the rect's bottom.
        for (const PageItem &item : document.pages[i].items)
            EXPECT_LE(item.rect.bottom(), 297.0 - 6.35 + 0.001) << item.text.toStdString();
    }

    // The PDF holds the same pages, the lines in their order.
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("erros-longo.pdf"));
    ReportSettings settings;
    settings.pdfAuthor = QStringLiteral("Varandel Sociedade Civil Ltda. - Software");
    PdfReportWriter::write(document, settings, pdf);
    keepSample(pdf);
    EXPECT_EQ(pdfPages(pdf), count);
    // The extracted text separates pages with form feeds, so index i holds the text of page i + 1.
    const QStringList pages = pdfText(pdf).split(u'\f');
    ASSERT_GE(pages.size(), count);
    qsizetype lastAt = -1;
    // Lines from the start, the middle and the end must appear at rising positions in the
    // extracted text; for example, "Linha 150:" must come after "Linha 002:".
    for (int line : {1, 2, 150, 299, 300}) {
        const QString wanted = QStringLiteral("Linha %1:").arg(line, 3, 10, QChar(u'0'));
        const qsizetype at = pdfText(pdf).indexOf(wanted);
        EXPECT_GT(at, lastAt) << wanted.toStdString();
        lastAt = at;
    }
    EXPECT_TRUE(pages[count - 1].contains(QStringLiteral("Página %1").arg(count)));
    EXPECT_TRUE(pages[count - 1].contains(QStringLiteral("Linha 300:")));
}

TEST(ErrorListReport, LongLinesWrapAtAnyCharacterAndEmptyLinesStay)
{
    // 200 characters with no blank, so wrapping cannot break at a word boundary.
    const QString longLine = QString(QStringLiteral("0123456789")).repeated(20); // 200 characters, no blank
    const ReportDocument document = printErrorList(QStringLiteral("primeira\n\n") + longLine);
    const QStringList lines = memoLines(document);
    ASSERT_GE(lines.size(), 5);
    EXPECT_EQ(lines[0], QStringLiteral("primeira"));
    EXPECT_EQ(lines[1], QString());
    // Joined back together, the wrapped pieces equal the long line, so the breaks neither drop nor
    // add characters.
    EXPECT_EQ(lines.mid(2).join(QString()), longLine);
    EXPECT_GT(lines[2].size(), 70); // the memo is about 84 characters of 10-point mono wide
}
