#pragma once

#include <functional>

#include <QString>

#include "siops/common/DataSetGrid.h"

class ClientDataSet;

// The colours of a relating grid's cells. Rows are striped by record number;
// the code cell (the first column) is painted as missing when the record has
// no code, and also, while the page's code list is at hand, when the list
// holds no codable row of that code. The current row is bold, and its other
// cells take the selection colour.
//
// The list is looked up through its CODIGO index, and whether it is at hand
// is known from when it was loaded, so painting a page costs no more than a
// search per code cell and never touches the file system.
//
//     grid->setCellStyler(CodeColouring("CONTA_SIOPS_2016", cdsXML, [this] { return m_listLoaded; }));
class CodeColouring
{
public:
    CodeColouring(QString codeField, ClientDataSet &list, std::function<bool()> listAtHand);

    DataSetGrid::CellStyle operator()(const DataSetGrid::Cell &cell) const;

private:
    QString m_codeField;
    ClientDataSet *m_list;
    std::function<bool()> m_listAtHand;
};
