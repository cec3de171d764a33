/*
 * While alive, replaces the report presenter: construction installs it, destruction uninstalls it,
 * and each present() appends the document, so tests read report texts instead of opening a
 * preview.
 */
#pragma once

#include <QStringList>

#include "report/ReportDocument.h"
#include "report/gui/ReportPresenter.h"
#include "report/ReportSettings.h"

// Keeps the reports that would have opened in the preview.
class RecordingReports : public ReportPresenter
{
public:
    RecordingReports() { install(this); }
    ~RecordingReports() override { install(nullptr); }

    void present(const ReportDocument &document, const ReportSettings &) override { documents << document; }

    QStringList texts(int document = 0) const
    {
        QStringList all;
        for (const ReportPage &page : documents.at(document).pages)
            all << page.texts();
        return all;
    }

    QList<ReportDocument> documents;
};
