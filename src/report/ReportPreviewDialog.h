#pragma once

#include <QDialog>

#include "report/ReportDocument.h"
#include "report/ReportSettings.h"

class QLineEdit;
class QScrollArea;
class ReportPagesView;

// The report's preview window: the pages one below the other, text search,
// printing through the system's print dialog, saving to a file (PDF
// proposed, or spreadsheet) and sending by e-mail.
class ReportPreviewDialog : public QDialog
{
    Q_OBJECT

public:
    ReportPreviewDialog(const ReportDocument &document, const ReportSettings &settings, QWidget *parent = nullptr);

    ReportPagesView *pagesView() const { return m_view; }
    // The search of the tool bar; false when the text is not in the report.
    bool findText(const QString &text);

private:
    void printPages();
    void saveToFile();
    void exportSpreadsheet();
    void sendByEmail();
    template<typename Action> void runAction(Action action);

    ReportDocument m_document;
    ReportSettings m_settings;
    ReportPagesView *m_view = nullptr;
    QScrollArea *m_scroll = nullptr;
    QLineEdit *m_search = nullptr;
};
