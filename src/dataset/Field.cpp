/*
 * Gives access to one column of a ClientDataSet's current record, by position. Every definition
 * read or write goes to the dataset's FieldDefs, so setRequired and setReadOnly change the dataset
 * itself. Values pass through the dataset's currentValue and setCurrentValue, and the As getters
 * convert through FieldValue.
 */
#include "dataset/Field.h"

#include "dataset/ClientDataSet.h"
#include "dataset/FieldValue.h"

Field::Field(ClientDataSet &dataSet, int index)
    : m_dataSet(dataSet)
    , m_index(index)
{}

const QString &Field::FieldName() const
{
    return m_dataSet.FieldDefs()[m_index].name;
}

FieldType Field::DataType() const
{
    return m_dataSet.FieldDefs()[m_index].type;
}

FieldKind Field::Kind() const
{
    return m_dataSet.FieldDefs()[m_index].kind;
}

int Field::Size() const
{
    return m_dataSet.FieldDefs()[m_index].size;
}

bool Field::Required() const
{
    return m_dataSet.FieldDefs()[m_index].required;
}

void Field::setRequired(bool required)
{
    // Writes into the dataset's definition, not into a copy held by this field.
    m_dataSet.FieldDefs()[m_index].required = required;
}

bool Field::ReadOnly() const
{
    return m_dataSet.FieldDefs()[m_index].readOnly;
}

void Field::setReadOnly(bool readOnly)
{
    m_dataSet.FieldDefs()[m_index].readOnly = readOnly;
}

QVariant Field::Value() const
{
    return m_dataSet.currentValue(m_index);
}

void Field::setValue(const QVariant &value)
{
    m_dataSet.setCurrentValue(m_index, value);
}

bool Field::IsNull() const
{
    return !Value().isValid();
}

QString Field::AsString() const
{
    return FieldValue::toText(Value(), DataType());
}

QVariant Field::converted(FieldType type) const
{
    QVariant value = Value();
    // A null stays null here instead of being converted, so AsInteger gives 0, AsFloat 0.0 and
    // AsBoolean false for a null.
    if (!value.isValid())
        return {};
    return FieldValue::convert(value, type);
}

int Field::AsInteger() const
{
    // A Float is rounded first, because converting a double that is not whole to Integer raises;
    // 2.6 gives 3.
    if (DataType() == FieldType::Float)
        return qRound(AsFloat());
    return converted(FieldType::Integer).toInt();
}

double Field::AsFloat() const
{
    return converted(FieldType::Float).toDouble();
}

QDateTime Field::AsDateTime() const
{
    return converted(FieldType::DateTime).toDateTime();
}

bool Field::AsBoolean() const
{
    return converted(FieldType::Boolean).toBool();
}
