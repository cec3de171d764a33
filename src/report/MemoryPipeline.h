#pragma once

#include <QList>
#include <QStringList>
#include <QVariant>

#include "report/ReportPipeline.h"

// Rows held in memory, for reports built from computed data (and for tests).
// Field names are matched without regard to case, as the datasets do.
class MemoryPipeline : public ReportPipeline
{
public:
    MemoryPipeline(const QStringList &fields, const QList<QVariantList> &rows);

    void open() override;
    void close() override;
    void first() override;
    void next() override;
    bool eof() const override;
    QVariant value(const QString &field) const override;
    bool isEmpty() const override;
    void detachViews() override;
    void reattachViews() override;

    bool viewsDetached() const { return m_detached; }
    int detachCount() const { return m_detachCount; }
    bool isOpen() const { return m_open; }

private:
    QStringList m_fields;
    QList<QVariantList> m_rows;
    qsizetype m_current = 0;
    bool m_open = false;
    bool m_detached = false;
    int m_detachCount = 0;
};
