#pragma once

#include <vector>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "dataset/DataRow.h"
#include "dataset/FieldDef.h"

// An ascending order over a list of fields ("FONTE_RECURSO_STN;SUBFUNCAO;CATEC"),
// case-sensitive, nulls first, stable: rows with equal keys keep their natural order.
class DataSetIndex
{
public:
    DataSetIndex() = default;
    // Raises a DatasetError naming a field the list names and the dataset lacks.
    DataSetIndex(const QString &fieldNames, const std::vector<FieldDef> &fields);

    bool isEmpty() const { return m_fields.empty(); }
    const std::vector<int> &fields() const { return m_fields; }

    int compare(const DataRow &a, const DataRow &b) const;
    void sort(std::vector<DataRow *> &rows) const;
    // Position at which row goes after every row that is not greater.
    size_t upperBound(const std::vector<DataRow *> &rows, const DataRow &row) const;

    // The first position whose leading keys are not less than keys (given in the
    // type of their fields). With partialLast, the last key compares as a prefix.
    size_t lowerBound(const std::vector<DataRow *> &rows, const std::vector<QVariant> &keys, bool partialLast) const;
    // Whether the row's leading keys equal keys, compared as lowerBound compares them.
    bool leadsWith(const DataRow &row, const std::vector<QVariant> &keys, bool partialLast) const
    {
        return compareKeys(row, keys, partialLast) == 0;
    }

    // Splits "A;B;C" into names, blanks around them dropped.
    static QStringList splitNames(const QString &fieldNames);

private:
    int compareKeys(const DataRow &row, const std::vector<QVariant> &keys, bool partialLast) const;

    std::vector<int> m_fields;
    std::vector<FieldType> m_types;
};
