#pragma once

#include <QString>

struct ReportDocument;
struct ReportSettings;

// Writes the laid-out pages to an .xlsx workbook: one sheet named after the
// report, the pages one below the other. Texts land in cells by their
// position on the page (the distinct left edges become columns, the distinct
// tops rows), amounts as numbers with their display format, pictures as
// images. Which kinds of primitive go along follows the settings' export
// components; lines and shapes have no cell form and are never written. The
// document properties name the settings' author and application. The file is
// written whole or not at all.
class XlsxReportWriter
{
public:
    // Throws FileError when the workbook cannot be written.
    static void write(const ReportDocument &document, const ReportSettings &settings, const QString &path);
};
