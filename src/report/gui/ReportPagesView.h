#pragma once

#include <QWidget>

#include "report/ReportDocument.h"

// The pages of a report one below the other, at a zoom, with the text found
// by the search marked.
class ReportPagesView : public QWidget
{
    Q_OBJECT

public:
    ReportPagesView(const ReportDocument &document, double zoom, QWidget *parent = nullptr);

    // Moves to the next text item containing the text (case-insensitive),
    // starting over at the first page after the last; false when none has it.
    bool findNext(const QString &text);
    int foundPage() const { return m_foundPage; }
    // The found text's place in widget coordinates, for scrolling to it.
    QRect foundRect() const;

    double zoom() const { return m_zoom; }
    // 1.0 shows the pages at their natural size; the widget takes the new size.
    void setZoom(double zoom);
    // The zoom at which a page fills the width, gaps included.
    double zoomForWidth(int width) const;
    // A place on a page (top in mm) in widget coordinates.
    QPoint pointOf(int page, double top) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRectF pageRect(int page) const;
    double dotsPerMm() const;

    const ReportDocument &m_document;
    double m_zoom;
    int m_foundPage = -1;
    int m_foundItem = -1;
};
