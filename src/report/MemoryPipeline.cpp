/*
 * Walks rows held in memory with one cursor: open() and first() return it to row 0, next()
 * advances it until eof(), and value() reads the current row.
 */
#include "report/MemoryPipeline.h"

MemoryPipeline::MemoryPipeline(const QStringList &fields, const QList<QVariantList> &rows)
    : m_fields(fields)
    , m_rows(rows)
{}

void MemoryPipeline::open()
{
    m_open = true;
    m_current = 0;
}

void MemoryPipeline::close()
{
    m_open = false;
}

void MemoryPipeline::first()
{
    m_current = 0;
}

void MemoryPipeline::next()
{
    if (m_current < m_rows.size())
        ++m_current;
}

bool MemoryPipeline::eof() const
{
    return m_current >= m_rows.size();
}

// Columns past the shorter of the field list and the row are not looked at; an unknown field, or
// eof, gives an invalid QVariant.
QVariant MemoryPipeline::value(const QString &field) const
{
    if (eof())
        return {};
    const QVariantList &row = m_rows.at(m_current);
    for (qsizetype column = 0; column < m_fields.size() && column < row.size(); ++column)
        if (m_fields[column].compare(field, Qt::CaseInsensitive) == 0)
            return row.at(column);
    return {};
}

bool MemoryPipeline::isEmpty() const
{
    return m_rows.isEmpty();
}

void MemoryPipeline::detachViews()
{
    m_detached = true;
    ++m_detachCount;
}

void MemoryPipeline::reattachViews()
{
    m_detached = false;
}
