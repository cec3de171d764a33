#pragma once

#include <QString>

#include "report/ReportDocument.h"
#include "report/ReportSettings.h"

class QPrinter;

// What the preview window does with the pages: print them, save them as PDF
// or spreadsheet, or send them by e-mail as a PDF attachment. Errors are
// raised (FileError, AppError) for the window to show.
class ReportOutput
{
public:
    ReportOutput(const ReportDocument &document, const ReportSettings &settings);

    void print(QPrinter &printer) const;
    void savePdf(const QString &path) const;
    // Writes the workbook and, when the settings ask for it, opens it with the
    // desktop's application for spreadsheets.
    void exportSpreadsheet(const QString &path) const;
    // By the file's extension: ".xlsx" is a spreadsheet, anything else a PDF.
    void saveToFile(const QString &path) const;
    // Writes the PDF to a temporary file and opens a new message with it;
    // returns the file.
    QString sendByEmail() const;

    // The name the save dialog proposes: the settings' name, else the
    // report's title, else "Relatório", with the extension of the given
    // format; what a file name cannot hold becomes "-".
    QString proposedFileName(FileFormat format) const;

private:
    const ReportDocument &m_document;
    const ReportSettings &m_settings;
};
