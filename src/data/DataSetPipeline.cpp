/*
 * Adapts a ClientDataSet to the ReportPipeline calls by forwarding each one to the referenced
 * dataset. An inactive dataset reads as empty and at its end, and its fields read as null
 * variants, so a report can ask before anything is opened. open() opens only an inactive dataset,
 * and close() closes it only when the pipeline was built with closeWhenDone.
 */
#include "data/DataSetPipeline.h"

#include "dataset/ClientDataSet.h"
#include "dataset/Field.h"

DataSetPipeline::DataSetPipeline(ClientDataSet &dataSet, bool closeWhenDone)
    : m_dataSet(dataSet)
    , m_closeWhenDone(closeWhenDone)
{}

void DataSetPipeline::open()
{
    if (!m_dataSet.Active())
        m_dataSet.Open();
}

void DataSetPipeline::close()
{
    if (m_closeWhenDone)
        m_dataSet.Close();
}

void DataSetPipeline::first()
{
    m_dataSet.First();
}

void DataSetPipeline::next()
{
    m_dataSet.Next();
}

bool DataSetPipeline::eof() const
{
    return !m_dataSet.Active() || m_dataSet.Eof();
}

QVariant DataSetPipeline::value(const QString &field) const
{
    ClientDataSet &dataSet = m_dataSet;
    Field *found = dataSet.FindField(field);
    // An unknown field name or an inactive dataset gives an invalid QVariant, and Value() is not
    // read.
    return found && dataSet.Active() ? found->Value() : QVariant();
}

bool DataSetPipeline::isEmpty() const
{
    return !m_dataSet.Active() || m_dataSet.IsEmpty();
}

void DataSetPipeline::detachViews()
{
    m_dataSet.DisableControls();
}

void DataSetPipeline::reattachViews()
{
    m_dataSet.EnableControls();
}
