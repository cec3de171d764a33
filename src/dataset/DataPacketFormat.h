#pragma once

#include <optional>
#include <QString>
#include <QVariant>

#include "dataset/FieldType.h"

// The field types and value texts of the XML data packet: "string" with its
// WIDTH, "i4", "i8", "r8", "date" (20190131), "time" (10:20:30000),
// "dateTime" (20190131T10:20:30000), "boolean" (TRUE/FALSE) and "bin.hex"
// (SUBTYPE "Text" for memos, written as plain text; else base64 bytes).
class DataPacketFormat
{
public:
    struct TypeName
    {
        QString fieldType;
        QString subType; // empty when none
    };

    static TypeName typeName(FieldType type);
    // The field type of a packet's fieldtype/SUBTYPE; none for an unknown or unsupported one.
    static std::optional<FieldType> fieldType(const QString &fieldType, const QString &subType);

    static QString toText(const QVariant &value, FieldType type);
    // The value of a non-empty text; an invalid QVariant when the text does not fit the type.
    static QVariant fromText(const QString &text, FieldType type);
};
