#pragma once

#include <QDialog>

#include "report/ReportDocument.h"
#include "report/ReportSettings.h"

class QLineEdit;
class QScrollArea;
class QSplitter;
class QToolBar;
class ReportOutlineTree;
class ReportPagesView;
class ReportThumbnailsView;

// The report's preview window: the pages one below the other at the zoom the
// settings ask (a percentage, or the page width, which follows the window),
// the outline and the page thumbnails beside them when the settings show
// them, text search, printing through the system's print dialog, saving to a
// file (PDF proposed, or spreadsheet) and sending by e-mail.
class ReportPreviewDialog : public QDialog
{
    Q_OBJECT

public:
    ReportPreviewDialog(const ReportDocument &document, const ReportSettings &settings, QWidget *parent = nullptr);

    ReportPagesView *pagesView() const { return m_view; }
    ReportOutlineTree *outlineTree() const { return m_outline; }
    ReportThumbnailsView *thumbnailsView() const { return m_thumbnails; }
    // The search of the tool bar; false when the text is not in the report.
    bool findText(const QString &text);
    // The zoom buttons of the tool bar.
    void zoomToPercent(int percent);
    void zoomToPageWidth();
    // Scrolls the pages to a place on a page (top in mm).
    void showPlace(int page, double top);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QToolBar *createToolBar();
    QSplitter *createPanes();
    void printPages();
    // The file to save to, the proposed format's filter first; empty when cancelled.
    QString chooseFile(const QString &title, FileFormat format, bool eitherFormat);
    void saveToFile();
    void exportSpreadsheet();
    void sendByEmail();
    template <typename Action>
    void runAction(Action action);

    ReportDocument m_document;
    ReportSettings m_settings;
    ReportPagesView *m_view = nullptr;
    QScrollArea *m_scroll = nullptr;
    ReportOutlineTree *m_outline = nullptr;
    ReportThumbnailsView *m_thumbnails = nullptr;
    bool m_fitWidth = false;
    QLineEdit *m_search = nullptr;
};
