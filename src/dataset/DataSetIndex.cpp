/*
 * Orders dataset rows by a list of fields and searches rows kept in that order. The constructor
 * resolves each name once to a field position and its type. compare walks those fields in list
 * order, and the first field that differs decides. sort, upperBound and lowerBound all use that
 * same order, so a row list must first be sorted by sort before either bound searches it.
 */
#include "dataset/DataSetIndex.h"

#include <algorithm>

#include "dataset/DatasetError.h"
#include "dataset/FieldValue.h"

// Empty or blank parts are skipped, so "A; B ;;" gives A and B.
QStringList DataSetIndex::splitNames(const QString &fieldNames)
{
    QStringList names;
    for (const QString &part : fieldNames.split(u';'))
        if (!part.trimmed().isEmpty())
            names << part.trimmed();
    return names;
}

DataSetIndex::DataSetIndex(const QString &fieldNames, const std::vector<FieldDef> &fields)
{
    for (const QString &name : splitNames(fieldNames)) {
        // Names match case-insensitively; if two fields share a name, the first one found is used.
        auto it = std::find_if(fields.begin(), fields.end(),
                               [&](const FieldDef &f) { return f.name.compare(name, Qt::CaseInsensitive) == 0; });
        if (it == fields.end())
            throw DatasetError(QStringLiteral("Field '%1' not found").arg(name));
        m_fields.push_back(static_cast<int>(it - fields.begin()));
        m_types.push_back(it->type);
    }
}

int DataSetIndex::compare(const DataRow &a, const DataRow &b) const
{
    for (size_t i = 0; i < m_fields.size(); ++i) {
        int f = m_fields[i];
        if (int c = FieldValue::compare(a.values[f], b.values[f], m_types[i]))
            return c;
    }
    return 0;
}

void DataSetIndex::sort(std::vector<DataRow *> &rows) const
{
    std::stable_sort(rows.begin(), rows.end(),
                     [this](const DataRow *a, const DataRow *b) { return compare(*a, *b) < 0; });
}

size_t DataSetIndex::upperBound(const std::vector<DataRow *> &rows, const DataRow &row) const
{
    // Uses the same less-than as sort, so a new row lands after all its equals and rows with equal
    // keys keep their natural order.
    auto it = std::upper_bound(rows.begin(), rows.end(), &row,
                               [this](const DataRow *a, const DataRow *b) { return compare(*a, *b) < 0; });
    return static_cast<size_t>(it - rows.begin());
}

int DataSetIndex::compareKeys(const DataRow &row, const std::vector<QVariant> &keys, bool partialLast) const
{
    for (size_t i = 0; i < keys.size(); ++i) {
        const QVariant &value = row.values[m_fields[i]];
        // Only the last given key of a text field compares as a prefix, and only when both it and
        // the row's value are non-null.
        if (partialLast && i + 1 == keys.size() && keys[i].isValid() && value.isValid()
            && FieldValue::isText(m_types[i])) {
            // Within the rows that begin with the key, the key itself sorts first.
            const QString text = value.toString();
            const QString key = keys[i].toString();
            // A row that begins with the key counts as equal, so key "12" matches "120" and "12A".
            // Otherwise the full compare runs, which puts "11" before "12".
            if (text.startsWith(key))
                return 0;
        }
        if (int c = FieldValue::compare(value, keys[i], m_types[i]))
            return c;
    }
    return 0;
}

size_t DataSetIndex::lowerBound(const std::vector<DataRow *> &rows, const std::vector<QVariant> &keys,
                                bool partialLast) const
{
    // partition_point needs every row that compares less to come first; rows sorted by this index
    // give that, prefix matches included.
    auto it = std::partition_point(rows.begin(), rows.end(),
                                   [&](const DataRow *row) { return compareKeys(*row, keys, partialLast) < 0; });
    return static_cast<size_t>(it - rows.begin());
}
