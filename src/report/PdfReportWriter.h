#pragma once

#include <QString>

struct ReportDocument;
struct ReportSettings;

// Writes the laid-out pages to a PDF file, PDF/A-1b when the settings ask for
// it, with the settings' author in the document information.
class PdfReportWriter
{
public:
    // Throws FileError when the file cannot be written.
    static void write(const ReportDocument &document, const ReportSettings &settings, const QString &path);
};
