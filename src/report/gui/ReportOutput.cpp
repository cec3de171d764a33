/*
 * Carries out the preview window's output commands on a document and settings held by reference,
 * so both must outlive the object. Printing paints each page through PagePainter onto a full-page
 * printer layout sized from the document. Saving hands the document to the PDF or xlsx writer.
 * E-mail writes a PDF into a new temporary folder and asks the desktop to compose a message with
 * it.
 */
#include "report/gui/ReportOutput.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "platform/AppError.h"
#include "report/PagePainter.h"
#include "report/PdfReportWriter.h"
#include "report/ReportDesktop.h"
#include "report/XlsxReportWriter.h"

ReportOutput::ReportOutput(const ReportDocument &document, const ReportSettings &settings)
    : m_document(document)
    , m_settings(settings)
{}

void ReportOutput::print(QPrinter &printer) const
{
    // For a landscape document the stored page size is transposed before it becomes the paper
    // size.
    const QSizeF paper =
        m_document.orientation == QPageLayout::Landscape ? m_document.pageSize.transposed() : m_document.pageSize;
    // Full page with zero margins, so page millimetres are measured from the paper's edge.
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(QPageSize(paper, QPageSize::Millimeter), m_document.orientation,
                                      QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    printer.setDocName(m_document.title);
    QPainter painter;
    if (!painter.begin(&printer))
        throw AppError(QStringLiteral("Não foi possível iniciar a impressão. Verifique a impressora escolhida."));
    // The print dialog may ask for a range of pages.
    const int from = printer.fromPage() > 0 ? printer.fromPage() : 1;
    // fromPage() and toPage() are 0 when no range was chosen, and the end is clamped to the page
    // count. Example: a range of 3 to 99 on a 5-page document prints pages 3 to 5.
    const int to = printer.toPage() > 0 ? std::min(printer.toPage(), m_document.pageCount()) : m_document.pageCount();
    for (int number = from; number <= to; ++number) {
        // A new page is started only between pages, because the printer already begins on the
        // first.
        if (number > from)
            printer.newPage();
        PagePainter::paint(painter, m_document.pages[number - 1]);
    }
    painter.end();
}

void ReportOutput::savePdf(const QString &path) const
{
    PdfReportWriter::write(m_document, m_settings, path);
}

void ReportOutput::exportSpreadsheet(const QString &path) const
{
    XlsxReportWriter::write(m_document, m_settings, path);
    // The workbook is already written when opening it fails, so the error gives its full path.
    if (m_settings.openSpreadsheetAfterExport && !ReportDesktop::instance().openFile(path))
        throw AppError(QStringLiteral("A planilha \"%1\" foi gravada, mas não foi possível abri-la: não há neste "
                                      "computador um programa para planilhas (arquivos .xlsx).")
                           .arg(QFileInfo(path).absoluteFilePath()));
}

void ReportOutput::saveToFile(const QString &path) const
{
    // The comparison ignores case, so "REPORT.XLSX" is also exported as a spreadsheet.
    if (QFileInfo(path).suffix().compare(QLatin1String("xlsx"), Qt::CaseInsensitive) == 0)
        exportSpreadsheet(path);
    else
        savePdf(path);
}

QString ReportOutput::sendByEmail() const
{
    // The mail client reads the attachment after this returns, so the file stays.
    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/relatorio-XXXXXX"));
    // The folder is also left behind when composeMail fails, and the error then tells the user
    // where the file is.
    folder.setAutoRemove(false);
    if (!folder.isValid())
        throw AppError(QStringLiteral("Não foi possível criar a pasta temporária para o anexo do e-mail."));
    const QString path = folder.filePath(proposedFileName(FileFormat::Pdf));
    savePdf(path);
    if (!ReportDesktop::instance().composeMail(m_document.title, path))
        throw AppError(QStringLiteral("Não foi possível enviar o relatório por e-mail: não há neste computador um "
                                      "programa de e-mail configurado. O relatório foi gravado em \"%1\".")
                           .arg(path));
    return path;
}

QString ReportOutput::proposedFileName(FileFormat format) const
{
    static const QRegularExpression extension(QStringLiteral("\\.(pdf|xlsx)$"),
                                              QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression forbidden(QStringLiteral("[\\\\/:*?\"<>|]"));
    QString name = m_settings.defaultFileName.isEmpty() ? m_document.title : m_settings.defaultFileName;
    // Example: the title "Vendas 1/2.pdf" loses its extension, the slash becomes "-", and the
    // result is "Vendas 1-2". A name made only of forbidden characters turns into dashes, not into
    // an empty name.
    name = name.remove(extension).replace(forbidden, QStringLiteral("-")).trimmed();
    if (name.isEmpty())
        name = QStringLiteral("Relatório");
    return name + (format == FileFormat::Spreadsheet ? QStringLiteral(".xlsx") : QStringLiteral(".pdf"));
}
