#pragma once

class QPainter;
class QPaintDevice;
struct PageItem;
struct ReportPage;

// Draws a laid-out page on any paint device (screen, printer, PDF) at the
// device's own resolution, so that a millimetre is a millimetre everywhere.
class PagePainter
{
public:
    // scale multiplies the natural size (1.0 = 100 %).
    static void paint(QPainter &painter, const ReportPage &page, double scale = 1.0);
    static double dotsPerMillimetre(const QPaintDevice &device);

private:
    static void paintItem(QPainter &painter, const PageItem &item, double dotsPerMm);
};
