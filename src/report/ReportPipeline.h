#pragma once

#include <QString>
#include <QVariant>

// The rows a report walks. The dataset layer supplies an adapter over its
// datasets; the report engine knows nothing else of where the rows come from.
//
// A report opens the pipeline, walks it with first()/next() until eof(), reads
// values by field name and closes it at the end. While the report runs, the
// views (data-aware controls) of the dataset behind it are detached so that
// they do not follow the walk.
class ReportPipeline
{
public:
    virtual ~ReportPipeline() = default;

    virtual void open() = 0;
    // The report is done with the rows. An adapter whose dataset is meant to
    // close when the report ends closes it here; others leave it open.
    virtual void close() = 0;
    virtual void first() = 0;
    virtual void next() = 0;
    virtual bool eof() const = 0;
    virtual QVariant value(const QString &field) const = 0;

    virtual bool isEmpty() const = 0;
    virtual void detachViews() = 0;
    virtual void reattachViews() = 0;
};
