#pragma once

#include <memory>
#include <vector>
#include <QString>

#include "dataset/DataRow.h"
#include "dataset/FieldDef.h"

// A filter text parsed once against a dataset's fields and then tested on
// each row. The language: field names, 'quoted' texts, numbers, = <> < > <= >=,
// [NOT] LIKE with % and _, AND, OR, NOT, parentheses and Upper(...)/Lower(...);
// keywords and field names in any letter case. A comparison with a null value
// is false. With caseInsensitive, texts compare and match without regard to case.
//
//     FilterExpression f("(FONTE_RECURSO_STN LIKE '1.001%') AND (TIPO_MSC = 'N')", fields, false);
//     if (f.matches(row)) ...
//
// A syntax error or an unknown field raises a DatasetError saying where.
class FilterExpression
{
public:
    struct Node;

    FilterExpression(const QString &text, const std::vector<FieldDef> &fields, bool caseInsensitive);

    bool matches(const DataRow &row) const;

private:
    std::shared_ptr<const Node> m_root;
};
