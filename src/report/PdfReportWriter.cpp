#include "report/PdfReportWriter.h"

#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include "platform/FileError.h"
#include "report/PagePainter.h"
#include "report/PdfAuthorStamp.h"
#include "report/ReportDocument.h"
#include "report/ReportSettings.h"

namespace {
constexpr int kResolution = 1200;

[[noreturn]] void failWriting(const QString &path, const QString &reason)
{
    throw FileError(path, QStringLiteral("Não foi possível gravar o arquivo \"%1\".\r%2")
                              .arg(QFileInfo(path).absoluteFilePath(), reason));
}
}

void PdfReportWriter::write(const ReportDocument &document, const ReportSettings &settings, const QString &path)
{
    {
        QPdfWriter writer(path);
        if (settings.pdfA)
            writer.setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
        writer.setTitle(document.title);
        writer.setCreator(QStringLiteral("Gerador de Arquivos - SIOPS"));
        writer.setResolution(kResolution);
        const QSizeF paper =
            document.orientation == QPageLayout::Landscape ? document.pageSize.transposed() : document.pageSize;
        writer.setPageLayout(QPageLayout(QPageSize(paper, QPageSize::Millimeter), document.orientation,
                                         QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
        QPainter painter;
        if (!painter.begin(&writer))
            failWriting(path, QStringLiteral("Verifique se a pasta existe, se há permissão de gravação e se o "
                                             "arquivo não está aberto em outro programa."));
        for (qsizetype i = 0; i < document.pages.size(); ++i) {
            if (i > 0)
                writer.newPage();
            PagePainter::paint(painter, document.pages[i]);
        }
        painter.end();
    }
    if (!settings.pdfAuthor.isEmpty()) {
        QString reason;
        if (!PdfAuthorStamp::apply(path, settings.pdfAuthor, &reason))
            failWriting(path, reason);
    }
}
