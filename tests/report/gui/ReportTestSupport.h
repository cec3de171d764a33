#pragma once

#include <QList>
#include <QStringList>

#include "report/ReportDesktop.h"
#include "report/ReportDocument.h"
#include "report/gui/ReportPresenter.h"
#include "report/ReportSettings.h"

// Keeps what a report would have shown in the preview, for the test to check.
class RecordingReportPresenter : public ReportPresenter
{
public:
    RecordingReportPresenter() { install(this); }
    ~RecordingReportPresenter() override { install(nullptr); }

    void present(const ReportDocument &document, const ReportSettings &settings) override
    {
        documents << document;
        this->settings << settings;
    }

    QList<ReportDocument> documents;
    QList<ReportSettings> settings;
};

// Records the files the desktop would have opened and the mails it would
// have started; with hasPrograms false, it has no program for either.
class RecordingDesktop : public ReportDesktop
{
public:
    RecordingDesktop() { install(this); }
    ~RecordingDesktop() override { install(nullptr); }

    bool openFile(const QString &path) override
    {
        if (hasPrograms)
            opened << path;
        return hasPrograms;
    }
    bool composeMail(const QString &subject, const QString &attachment) override
    {
        if (hasPrograms)
            mails << QStringList{subject, attachment};
        return hasPrograms;
    }

    bool hasPrograms = true;
    QStringList opened;
    QList<QStringList> mails;
};

// Output of a command-line tool (pdftotext, pdfinfo, unzip); empty when it fails.
QString runTool(const QString &program, const QStringList &arguments);
QString pdfText(const QString &pdf); // pdftotext -layout, pages split by form feeds
QString pdfInfo(const QString &pdf, bool metadata = false);
int pdfPages(const QString &pdf);
// Copies a written file to $MERU_KEEP_REPORTS, when set, for a look at it.
void keepSample(const QString &path);
