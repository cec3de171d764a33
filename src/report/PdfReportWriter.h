#pragma once

#include <QString>

struct ReportDocument;
struct ReportSettings;

// Writes the laid-out pages to a PDF file, PDF/A-1b when the settings ask for
// it, with the settings' author in the document information. The file is
// written whole or not at all: an earlier file of the name stays until then.
class PdfReportWriter
{
public:
    // Throws FileError when the file cannot be written.
    static void write(const ReportDocument &document, const ReportSettings &settings, const QString &path);
};
