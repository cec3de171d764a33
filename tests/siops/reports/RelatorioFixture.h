#pragma once

#include <memory>

#include <QLocale>
#include <QString>
#include <QStringList>

#include "report/gui/ReportTestSupport.h"
#include "siops/reports/TdmRelatorio.h"
#include "siops/support/BimonthlyFixture.h"

// The bimonthly fixture (see BimonthlyFixture.cpp) as the reports see it, with
// what only the reports show added: the logo, the client's address and tax number, the
// names of the fund sources (one too long for its bar) and of the
// sub-functions, and in 2020 a second entity's dotation on the key of ficha 1
// (1.001.0000, 301, 319011), so that two next-year rows share one key.
//
// The regional settings are the locale given, until the fixture goes; the
// next year's database counts as found at start-up when it exists.
class RelatorioFixture
{
public:
    explicit RelatorioFixture(const QString &sourceSetting = QStringLiteral("N"), bool withNextYear = true,
                              const QLocale &regional = QLocale(QLocale::Portuguese, QLocale::Brazil));
    ~RelatorioFixture();

    static const QString longSourceName;

    QString path2020() const;
    // Runs IMPRIMIR as the report dialog asks it for a bimester of 2019, and
    // returns the texts of the boxes shown.
    QStringList print(const QString &relatorio, int bimester);
    // The reports shown so far, the last one last.
    const QList<ReportDocument> &documentos() const { return presenter.documents; }
    const ReportDocument &ultimo() const { return presenter.documents.last(); }

    BimonthlyFixture base;
    RecordingReportPresenter presenter;
    std::unique_ptr<TdmRelatorio> module;

private:
    QLocale m_previous;
};
