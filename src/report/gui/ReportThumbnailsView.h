#pragma once

#include <QListWidget>

#include "report/ReportDocument.h"

// The preview's page thumbnails, one below the other with their numbers. A
// thumbnail is drawn from the page model when it comes into view, so a long
// report costs nothing until the user scrolls to its pages.
class ReportThumbnailsView : public QListWidget
{
    Q_OBJECT

public:
    ReportThumbnailsView(const ReportDocument &document, QWidget *parent = nullptr);

    static constexpr int kThumbnailWidth = 110; // pixels

    QSize thumbnailSize() const;

signals:
    // The user picked a page (0-based).
    void pageChosen(int page);

private:
    const ReportDocument &m_document;
};
