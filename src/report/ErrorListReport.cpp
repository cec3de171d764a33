#include "report/ErrorListReport.h"

namespace {
// Free faces standing in for the printer fonts of the old layout: the draft
// font was fixed-pitch, the roman one a serif, and Courier New's metric twin
// keeps the error lines as wide as they were.
ReportFont draft(double points)
{
    return {QStringLiteral("Liberation Mono"), points, true};
}

ReportFont roman()
{
    return {QStringLiteral("Liberation Serif"), 8.0};
}

ReportBand header(const QString &entityName, const QString &address, const QString &taxNumber, const QString &year)
{
    ReportBand band;
    band.name = QStringLiteral("cabecalho");
    band.height = 32.808;
    band.elements << ReportElement::label(entityName, {14.023, 10.319, 0, 0}, draft(12))
                  << ReportElement::label(address, {14.023, 15.610, 0, 0}, roman())
                  << ReportElement::label(taxNumber, {14.023, 20.108, 0, 0}, roman())
                  << ReportElement::label(QStringLiteral("Exercício: ") + year, {55.563, 19.050, 0, 0}, roman())
                  << ReportElement::label(QStringLiteral("RELATORIO DE ERROS EXPORTAÇÃO SAGRES"),
                                          {14.023, 24.606, 0, 0}, draft(10))
                  << ReportElement::pageVariable(PageVariable::PageNumberDesc, {175.684, 23.813, 10.054, 3.5}, roman(),
                                                 Qt::AlignRight);
    return band;
}
}

Report errorListReport(const QString &entityName, const QString &address, const QString &taxNumber, const QString &year,
                       const QString &memoText)
{
    ReportLayout layout; // A4 portrait, 6.35 mm margins
    layout.pageHeader = header(entityName, address, taxNumber, year);
    layout.detail.name = QStringLiteral("detalhe");
    layout.detail.height = 24.606;
    layout.detail.stretch = true;
    layout.detail.elements << ReportElement::memo(memoText, {10.054, 0.529, 178.594, 0},
                                                  {QStringLiteral("Liberation Mono"), 10.0}, WrapMode::Character);

    Report report(layout, nullptr, QStringLiteral("Relatório de Inconsistência"));
    report.settings().textSearchEnabled = true;
    report.settings().textSearchVisible = true;
    // Its own preview: as wide as the window, with the thumbnails; the outline is
    // built but not shown.
    report.settings().zoomMode = ZoomMode::PageWidth;
    report.settings().thumbnailsVisible = true;
    report.settings().outlineVisible = false;
    return report;
}
