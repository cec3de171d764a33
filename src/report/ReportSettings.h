#pragma once

#include <QString>

enum class PageDisplay { Single, Continuous };

// How the preview sizes the pages when it opens: at zoomPercent, or as wide as the window.
enum class ZoomMode { Percent, PageWidth };

enum class FileFormat { Pdf, Spreadsheet };

// BlankReport: every band but the detail ones still prints; BlankPage: one empty page.
enum class NoDataBehavior { BlankReport, BlankPage };

// What the spreadsheet export carries; lines, shapes and tables may be left out.
enum SpreadsheetComponent : int {
    ExportText = 1,
    ExportImage = 2,
    ExportRichText = 4,
    ExportBarCode = 8,
    ExportOther = 16,
    ExportLine = 32,
    ExportShape = 64,
    ExportTable = 128,
};

// The output settings of one report: preview, search, files and e-mail.
struct ReportSettings
{
    PageDisplay pageDisplay = PageDisplay::Single;
    ZoomMode zoomMode = ZoomMode::Percent;
    int zoomPercent = 100;
    // The preview's side panes: the outline of the group headers and the page thumbnails.
    bool outlineVisible = false;
    bool thumbnailsVisible = false;
    bool textSearchEnabled = false;
    bool textSearchVisible = false;
    FileFormat defaultFileFormat = FileFormat::Pdf;
    // The name a save proposes, without folder; the report's title when empty.
    QString defaultFileName;
    QString pdfAuthor;
    bool pdfA = false;
    QString spreadsheetAppName;
    QString spreadsheetAuthor;
    int spreadsheetComponents = ExportText | ExportImage | ExportRichText | ExportBarCode | ExportOther | ExportLine
                                | ExportShape | ExportTable;
    bool openSpreadsheetAfterExport = false;
    NoDataBehavior noDataBehavior = NoDataBehavior::BlankReport;
    bool emailEnabled = false;
};
