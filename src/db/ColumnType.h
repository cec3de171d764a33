#pragma once

#include <QString>

namespace db {

enum class ColumnType { Text, Integer, BigInt, Double, Date, Time, Timestamp, Boolean, TextBlob, BinaryBlob };

// A column of a result as the server describes it.
struct Column
{
    QString name;     // alias as written in the statement, else the field name
    QString relation; // table the column comes from, empty for expressions
    QString field;    // field name in that table
    ColumnType type = ColumnType::Text;
    int size = 0;  // characters for texts
    int scale = 0; // negative for NUMERIC/DECIMAL
    bool nullable = true;
};

}
