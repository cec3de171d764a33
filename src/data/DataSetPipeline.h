#pragma once

#include "report/ReportPipeline.h"

class ClientDataSet;

// Lets a report walk a client dataset. With closeWhenDone the dataset is
// closed when the report is done with it, as the client-record pipeline does.
class DataSetPipeline : public ReportPipeline
{
public:
    DataSetPipeline(ClientDataSet &dataSet, bool closeWhenDone);

    void open() override;
    void close() override;
    void first() override;
    void next() override;
    bool eof() const override;
    QVariant value(const QString &field) const override;
    bool isEmpty() const override;
    void detachViews() override;
    void reattachViews() override;

private:
    ClientDataSet &m_dataSet;
    bool m_closeWhenDone;
};
