#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

#include "dataset/ClientDataSet.h"

// Small in-memory datasets for the dataset tests.
namespace DataSetFixtures {

// Fields from definitions, rows appended in order (one value per field, null as QVariant()).
inline void fill(ClientDataSet &ds, const std::vector<FieldDef> &fields, const std::vector<QVariantList> &rows)
{
    ds.FieldDefs() = fields;
    ds.CreateDataSet();
    for (const QVariantList &row : rows) {
        ds.Append();
        for (int i = 0; i < row.size(); ++i)
            ds.Fields(i).setValue(row[i]);
        ds.Post();
    }
    ds.MergeChangeLog();
    ds.First();
}

// The values of one field over the records in the current order.
inline QStringList column(ClientDataSet &ds, const QString &field)
{
    QStringList values;
    for (ds.First(); !ds.Eof(); ds.Next())
        values << ds.FieldByName(field).AsString();
    return values;
}

}
