#pragma once

// The value kinds a dataset field can hold. Values are kept in a QVariant of
// one fixed type per kind: QString (String, Memo), int (Integer), qlonglong
// (LargeInt), double (Float), QDate, QTime, QDateTime, bool, QByteArray (Blob).
// A null value is an invalid QVariant.
enum class FieldType { String, Integer, LargeInt, Float, Date, Time, DateTime, Boolean, Memo, Blob };

// Data fields come from the source (a statement or a file); calculated fields
// are filled by the dataset's OnCalcFields hook and never saved or applied.
enum class FieldKind { Data, Calculated };
