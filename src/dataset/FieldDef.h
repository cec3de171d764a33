/*
 * Holds a field's name, type, size and flags. The factories fill the aggregate in member order:
 * text sets a size, of leaves it 0, and calculated sets FieldKind::Calculated with required false.
 */
#pragma once

#include <QString>

#include "dataset/FieldType.h"

// The definition of one dataset field.
struct FieldDef
{
    QString name;
    FieldType type = FieldType::String;
    int size = 0; // characters, for String fields
    bool required = false;
    bool readOnly = false;
    FieldKind kind = FieldKind::Data;

    static FieldDef text(const QString &name, int size, bool required = false)
    {
        return {name, FieldType::String, size, required, false, FieldKind::Data};
    }
    static FieldDef of(const QString &name, FieldType type, bool required = false)
    {
        return {name, type, 0, required, false, FieldKind::Data};
    }
    static FieldDef calculated(const QString &name, FieldType type, int size = 0)
    {
        return {name, type, size, false, false, FieldKind::Calculated};
    }
};
