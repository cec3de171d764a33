/*
 * Writes a laid-out document to a PDF file in three steps: render() paints every page into memory,
 * PdfAuthorStamp adds the author when one is set, and AtomicFile writes the bytes, which only take
 * effect on commit.
 */
#include "report/PdfReportWriter.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include "platform/AtomicFile.h"
#include "platform/FileError.h"
#include "report/PagePainter.h"
#include "report/PdfAuthorStamp.h"
#include "report/ReportDocument.h"
#include "report/ReportSettings.h"

namespace {
// Dots per inch of the PDF device; PagePainter turns millimetres into dots from it, 1200 / 25.4 ≈
// 47.2 per mm.
constexpr int kResolution = 1200;

[[noreturn]] void failWriting(const QString &path, const QString &reason)
{
    throw FileError(path, QStringLiteral("Não foi possível gravar o arquivo \"%1\".\r%2")
                              .arg(QFileInfo(path).absoluteFilePath(), reason));
}

// QPdfWriter does not tell when its device fails, so the document is made in
// memory and the file is written from it, where every failure is known.
QByteArray render(const ReportDocument &document, const ReportSettings &settings)
{
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    if (settings.pdfA)
        writer.setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
    writer.setTitle(document.title);
    writer.setCreator(QStringLiteral("Gerador de Arquivos - SIOPS"));
    writer.setResolution(kResolution);
    // A landscape page swaps the stored size: 210 × 297 becomes 297 × 210.
    const QSizeF paper =
        document.orientation == QPageLayout::Landscape ? document.pageSize.transposed() : document.pageSize;
    // No margins here: the page items already carry the layout's margins in their positions.
    writer.setPageLayout(QPageLayout(QPageSize(paper, QPageSize::Millimeter), document.orientation,
                                     QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    QPainter painter(&writer);
    for (qsizetype i = 0; i < document.pages.size(); ++i) {
        // The writer starts with one page, so a new page is added only before the second and later
        // ones.
        if (i > 0)
            writer.newPage();
        PagePainter::paint(painter, document.pages[i]);
    }
    painter.end();
    return pdf;
}
}

void PdfReportWriter::write(const ReportDocument &document, const ReportSettings &settings, const QString &path)
{
    QByteArray pdf = render(document, settings);
    QString reason;
    if (!settings.pdfAuthor.isEmpty() && !PdfAuthorStamp::apply(pdf, settings.pdfAuthor, &reason))
        failWriting(path, reason);
    AtomicFile file(path, AtomicFile::PathText::Local);
    file.write(pdf);
    file.commit();
}
