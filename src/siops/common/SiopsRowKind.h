#pragma once

#include <QString>

class ClientDataSet;

// What marks a row of a SIOPS code list as a title (a heading that cannot be
// related to accounting codes) or as a codable row. Each reader has its own
// rule; they agree on a list whose title rows have the marker "N" and an empty
// TAG and whose codable rows have a marker beginning with "#" and a TAG. The
// marker is LINHA in a 2018 list and CHAVE in an older one.
class SiopsRowKind
{
public:
    // The picker refuses a double click on this row.
    static bool refusedOnDoubleClick(const QString &marker) { return marker == QLatin1String("N"); }
    // The picker paints this row as a title.
    static bool paintedAsTitle(const QString &marker) { return marker.isEmpty() || marker == QLatin1String("N"); }
    // The relating screen refuses a chosen row with this TAG.
    static bool refusedAsTitle(const QString &tag) { return tag.isEmpty(); }
    // The automatic relating may fill an empty code from this row.
    static bool mayFillEmptyCode(const QString &marker) { return marker != QLatin1String("N"); }
    static bool isCodable(const QString &marker) { return marker.startsWith(QLatin1Char('#')); }

    // A stored code is valid when the list holds a row with exactly that CODIGO
    // whose marker begins with "#". Moves the list's cursor to that row when
    // there is one; false for a closed list or one without a marker column.
    static bool listsCodableCode(ClientDataSet &list, const QString &code);
};
