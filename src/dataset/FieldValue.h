#pragma once

#include <QString>
#include <QVariant>

#include "dataset/FieldType.h"

// Conversion and comparison of field values, shared by fields, filters,
// indexes and the data-packet files.
class FieldValue
{
public:
    // The value in the QVariant type of the field type (see FieldType.h); a
    // null or invalid value gives the null value. Texts are read strictly;
    // a text that is not a number or a date raises a DatasetError with the
    // platform's text ("'abc' is not a valid integer value").
    static QVariant convert(const QVariant &value, FieldType type);

    // Orders two values already converted to type; null comes first.
    static int compare(const QVariant &a, const QVariant &b, FieldType type, bool caseInsensitive = false);

    // The value as text: numbers in the C form ("1234.5"), dates as dd/MM/yyyy.
    static QString toText(const QVariant &value, FieldType type);

    static bool isText(FieldType type) { return type == FieldType::String || type == FieldType::Memo; }
    static bool isNumeric(FieldType type)
    {
        return type == FieldType::Integer || type == FieldType::LargeInt || type == FieldType::Float;
    }

    static double parseFloat(const QString &text, bool *ok);
};
