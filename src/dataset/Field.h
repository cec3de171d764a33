#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

#include "dataset/FieldDef.h"

class ClientDataSet;

// One field of a dataset, reading and writing the dataset's current record.
// Reading a field of an empty dataset gives null (AsString() ""); writing needs
// the dataset in edit or insert mode. A dataset makes its fields anew when it
// opens, so a Field reference is good until the next Open or Close.
class Field
{
public:
    Field(ClientDataSet &dataSet, int index);

    const QString &FieldName() const;
    FieldType DataType() const;
    FieldKind Kind() const;
    int Size() const;
    int Index() const { return m_index; }
    bool Required() const;
    void setRequired(bool required);
    bool ReadOnly() const;
    void setReadOnly(bool readOnly);

    QVariant Value() const;
    void setValue(const QVariant &value);
    bool IsNull() const;
    void Clear() { setValue(QVariant()); }

    QString AsString() const;
    void setAsString(const QString &text) { setValue(text); }
    int AsInteger() const;
    void setAsInteger(int value) { setValue(value); }
    double AsFloat() const;
    void setAsFloat(double value) { setValue(value); }
    QDateTime AsDateTime() const;
    void setAsDateTime(const QDateTime &value) { setValue(value); }
    bool AsBoolean() const;
    void setAsBoolean(bool value) { setValue(value); }

private:
    QVariant converted(FieldType type) const;

    ClientDataSet &m_dataSet;
    int m_index;
};
